#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kelmora::engine {

// Block openers. Order matters: the first row that matches wins, so "Do"
// (row 13) always takes a line before "Do While" (row 18) is tried. In every
// keyword below, a space stands for a run of blanks ("End<TAB>If" is "End If").
inline constexpr std::array<std::string_view, 28> kOpenKeys = {"Sub",
                                                               "Function",
                                                               "Property",  // 0-2
                                                               "Private Sub",
                                                               "Private Function",
                                                               "Private Property",  // 3-5
                                                               "Public Sub",
                                                               "Public Function",
                                                               "Public Property",  // 6-8
                                                               "Friend Sub",
                                                               "Friend Function",
                                                               "Friend Property",  // 9-11
                                                               "For",
                                                               "Do",
                                                               "While",
                                                               "Select",
                                                               "Case",
                                                               "With",  // 12-17
                                                               "Do While",
                                                               "Begin",
                                                               "BeginProperty",  // 18-20
                                                               "Enum",
                                                               "Private Enum",
                                                               "Public Enum",  // 21-23
                                                               "Type",
                                                               "Private Type",
                                                               "Public Type",  // 24-26
                                                               " Then"};       // 27

// Block closers, first match wins.
inline constexpr std::array<std::string_view, 13> kCloseKeys = {
    "End Sub", "End Function", "End Property",                 // 0-2
    "Else",    "Next",         "Loop",         "Wend",         // 3-6
    "End IF",  "End Select",   "End With",     "EndProperty",  // 7-10
    "End",     "ElseIF"};                                      // 11-12

// Written between the scope and the kind of a procedure ("Private Static
// Sub"): the header opens as it does without it.
inline constexpr std::string_view kStatic = "Static";

// Inside a Type or an Enum block every line is a member, whatever its first
// word ("Next As Long"), up to one of these.
inline constexpr std::array<std::string_view, 2> kMemberBlockEnds = {"End Type", "End Enum"};

// A statement that begins with kIfWord and whose last line ends with
// kThenWord is a block If, also when the "Then" stands on a continuation line.
inline constexpr std::string_view kIfWord = "If";
inline constexpr std::string_view kThenWord = "Then";

// Conditional compilation: the lines that begin, divide and end a region of
// alternative branches, in the order of Directive (from If).
enum class Directive : uint8_t { None, If, ElseIf, Else, EndIf };
inline constexpr std::array<std::string_view, 4> kDirectiveKeys = {"#If", "#ElseIf", "#Else", "#End If"};

// Characters that make an Enum/Type-like operand an expression, not a name.
inline constexpr std::array<uint16_t, 10> kOperatorChars = {32, 43, 45, 47, 92, 42, 38, 61, 40, 41};

// The prefix scan of the openers stops before the last row: " Then" is only
// the row reported for a block If.
inline constexpr int16_t kOpenScanLast = 26;

// Rows that the classification and the pass treat specially.
namespace row {
inline constexpr int16_t kProcedureLast = 11;  // "Sub" .. "Friend Property"
inline constexpr int16_t kSelect = 15;
inline constexpr int16_t kCase = 16;
inline constexpr int16_t kBareWordFirst = 18;  // "Do While" .. "Public Enum"
inline constexpr int16_t kBegin = 19;
inline constexpr int16_t kMemberBlockFirst = 21;  // "Enum" .. "Public Type"
inline constexpr int16_t kBareWordLast = 23;
inline constexpr int16_t kMemberBlockLast = 26;
inline constexpr int16_t kBlockIf = 27;

inline constexpr int16_t kProcedureEndLast = 2;  // "End Sub" .. "End Property"
inline constexpr int16_t kElse = 3;
inline constexpr int16_t kEndSelect = 8;
inline constexpr int16_t kEnd = 11;
inline constexpr int16_t kElseIf = 12;
}  // namespace row

// Results of CheckKey.
inline constexpr uint8_t kNoKey = 0;
inline constexpr uint8_t kOpener = 1;
inline constexpr uint8_t kCloser = 2;

}  // namespace kelmora::engine
