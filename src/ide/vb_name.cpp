/*
 * Decides whether a text can name a component and, if not, explains why in a message that quotes
 * it. The checks run in a fixed order and the first failure is returned, so a name with several
 * faults reports just one. The reserved-word test is a case-insensitive comparison against a fixed
 * table.
 */
#include "ide/vb_name.h"

#include <algorithm>
#include <array>

#include "platform/core/ascii.h"

namespace kelmora::ide {

namespace {

// Words the language reserves; none of them can name a module.
constexpr std::array<std::string_view, 125> kReservedWords = {
    "AddressOf",  "And",      "Any",     "As",         "Boolean",  "ByRef",      "Byte",       "ByVal",    "Call",
    "Case",       "CBool",    "CByte",   "CCur",       "CDate",    "CDbl",       "CDec",       "CInt",     "CLng",
    "Close",      "Const",    "CSng",    "CStr",       "Currency", "CVar",       "CVErr",      "Date",     "Debug",
    "Decimal",    "Declare",  "DefBool", "DefByte",    "DefCur",   "DefDate",    "DefDbl",     "DefDec",   "DefInt",
    "DefLng",     "DefObj",   "DefSng",  "DefStr",     "DefVar",   "Dim",        "Do",         "Double",   "Each",
    "Else",       "ElseIf",   "Empty",   "End",        "EndIf",    "Enum",       "Eqv",        "Erase",    "Error",
    "Event",      "Exit",     "False",   "For",        "Friend",   "Function",   "Get",        "Global",   "GoSub",
    "GoTo",       "If",       "Imp",     "Implements", "In",       "Input",      "Integer",    "Is",       "LBound",
    "Let",        "Like",     "Lock",    "Long",       "Loop",     "LSet",       "Me",         "Mod",      "New",
    "Next",       "Not",      "Nothing", "Null",       "On",       "Open",       "Option",     "Optional", "Or",
    "ParamArray", "Preserve", "Print",   "Private",    "Public",   "Put",        "RaiseEvent", "ReDim",    "Rem",
    "Resume",     "Return",   "RSet",    "Seek",       "Select",   "Set",        "Single",     "Static",   "Stop",
    "String",     "Sub",      "Then",    "To",         "True",     "Type",       "TypeOf",     "UBound",   "Unlock",
    "Until",      "Variant",  "Wend",    "While",      "With",     "WithEvents", "Write",      "Xor",
};

// Compares character ranges directly instead of asking the C library, so the answer does not
// depend on the locale and a byte outside ASCII is no letter.
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Scans the table from the front, so the order of its words carries no meaning. Its declared size
// must match the number of words: a larger size would leave empty entries at the end, and an empty
// word would match them.
bool isReservedWord(std::string_view word) {
  return std::any_of(kReservedWords.begin(), kReservedWords.end(),
                     [&](std::string_view w) { return core::equalsNoCase(w, word); });
}

std::string whyInvalidName(std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  // Must come first, because front() on an empty view is undefined.
  if (name.empty()) return "a name cannot be empty";
  if (!isAsciiLetter(name.front())) return quoted + " does not begin with a letter";
  for (char c : name)
    if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_')
      return quoted + " may hold only letters, digits and underscores";
  // Counts bytes, which equal characters here since the loop above let only ASCII through. A name
  // of 40 passes, one of 41 does not.
  if (name.size() > kMaxNameLength) return quoted + " is longer than " + std::to_string(kMaxNameLength) + " characters";
  if (isReservedWord(name)) return quoted + " is a reserved word";
  return {};
}

}  // namespace kelmora::ide
