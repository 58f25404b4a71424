/*
 * Produces a module text of a given number of lines by writing a header and then one procedure
 * over and over, numbered from 1. A helper shared by both steps adds the indentation, the number
 * and the line break, and ignores what comes after the limit. The indentation comes from a fixed
 * seed, so runs of the benchmarks work on identical text.
 */
#include "bench/engine/synthetic_module.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelmora::bench {

namespace {

// None of these 17 lines may contain "#": they are written with an empty number, which would
// simply remove it.
constexpr std::string_view kHeader[] = {
    "Attribute VB_Name = \"Ledger\"",
    "' Ledger.bas - postings, balances and the month-end report",
    "' Keep the order of the procedures: the report calls them top down.",
    "Option Explicit",
    "",
    "Private Const MAX_ACCOUNTS As Integer = 2000",
    "Public Enum PostingKind",
    "pkDebit = 1",
    "pkCredit = 2",
    "End Enum",
    "Private Type Posting",
    "Account As Long",
    "Amount As Currency",
    "Memo As String",
    "End Type",
    "Private Postings() As Posting",
    "",
};

// One procedure; "#" is replaced by a running number.
constexpr std::string_view kProcedure[] = {
    "' Posts the batch # and returns the number of rejected lines.",
    "Public Function PostBatch#(ByVal BatchNo As Long, _",
    "ByVal Kind As PostingKind) As Long",
    "Dim i As Long, Rejected As Long",
    "Dim Memo As String ' the user's note",
    "On Error GoTo Failed",
    "For i = LBound(Postings) To UBound(Postings)",
    "With Postings(i)",
    "If .Account = 0 Then",
    "Rejected = Rejected + 1",
    "ElseIf .Amount < 0 And Kind = pkDebit Then",
    "Memo = \"Can't debit a negative amount on \" & .Account",
    "Debug.Print Memo",
    "Else",
    "Select Case Kind",
    "Case pkDebit",
    "Balance(.Account) = Balance(.Account) - .Amount",
    "Case pkCredit",
    "Balance(.Account) = Balance(.Account) + .Amount ' it's a credit",
    "Case Else",
    "Err.Raise 5",
    "End Select",
    "End If",
    "End With",
    "Next i",
    "Do While Pending > 0",
    "Pending = Pending - 1",
    "If Pending Mod 100 = 0 Then DoEvents",
    "Loop",
    "PostBatch# = Rejected",
    "Exit Function",
    "Failed:",
    "MsgBox \"Batch \" & BatchNo & \" wasn't posted: \" & Err.Description, vbExclamation",
    "PostBatch# = -1",
    "End Function",
    "",
};

// Indentation the code arrives with: mixed tabs and spaces, often none.
constexpr std::array<std::string_view, 6> kMess = {"", "\t", "    ", "", "  \t", "        "};

}  // namespace

std::string syntheticModule(size_t lines) {
  std::string text;
  text.reserve(lines * 40);
  size_t written = 0;
  uint32_t seed = 12345;
  const auto emit = [&](std::string_view line, std::string_view number) {
    if (written == lines) return;
    // Taken for blank lines too, so some of them consist of white space only. The first step turns
    // 12345 into 3554416254, whose upper half is 54236; 54236 % 6 is 2, so the first line starts
    // with four spaces.
    seed = seed * 1103515245u + 12345u;
    text.append(kMess[(seed >> 16) % kMess.size()]);
    for (const char c : line) {
      if (c == '#')
        text.append(number);
      else
        text.push_back(c);
    }
    text.append("\r\n");
    ++written;
  };
  for (const std::string_view line : kHeader) emit(line, "");
  size_t n = 0;
  // The length is checked between procedures here and between lines in emit. For 65,534 lines, 17
  // come from the header and 65,484 from 1,819 whole procedures of 36 lines; procedure 1,820 stops
  // after 33 lines.
  while (written < lines) {  // `emit` counts the lines written
    const std::string number = std::to_string(++n);
    for (const std::string_view line : kProcedure) emit(line, number);
  }
  return text;
}

}  // namespace kelmora::bench
