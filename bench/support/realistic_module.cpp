/*
 * Generates a VB module with a requested number of lines from two string tables. The header table
 * goes out once, then the procedure group repeats under a new number until the count is reached.
 * One lambda writes the lines of both, so limit, indentation and line ending are handled in one
 * place. The seed is fixed, so equal counts give equal bytes.
 */
#include "bench/support/realistic_module.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kelmora::bench {

namespace {

constexpr std::string_view kHeader[] = {
    "Attribute VB_Name = \"Orders\"",
    "' Orders.bas - order entry, pricing and the daily export",
    "Option Explicit",
    "#Const DEBUG_BUILD = 0",
    "Private Const MAX_LINES As Integer = 500",
    "Public Enum OrderState",
    "osOpen = 0",
    "osShipped = 1",
    "End Enum",
    "Private Enum Rounding",
    "rdNone",
    "rdCents",
    "End Enum",
    "Public Type OrderLine",
    "Sku As String * 12",
    "Qty As Long",
    "Price As Currency",
    "End Type",
    "Private Type Totals",
    "Net As Currency",
    "Tax As Currency",
    "End Type",
    "Private mLines() As OrderLine",
    "",
};

// One group of procedures; "@" becomes a running number.
constexpr std::string_view kGroup[] = {
    "' Prices order @ line by line; returns the total.",
    "Public Function PriceOrder@(ByVal OrderNo As Long, _",
    "Optional ByVal Mode As Rounding = rdCents) As Currency",
    "Dim i As Long, Total As Currency ' running total",
    "On Error GoTo Failed",
    "For i = LBound(mLines) To UBound(mLines)",
    "With mLines(i)",
    "If .Qty <= 0 Then",
    "Debug.Print \"Line \" & i & \" isn't priced\"",
    "ElseIf .Price = 0 Then",
    "Select Case Mode",
    "Case rdNone",
    "Total = Total + .Qty",
    "Case rdCents, 2",
    "Do While Total > 1000000",
    "Total = Total / 10",
    "Loop",
    "Case Else",
    "Err.Raise 5",
    "End Select",
    "Else",
    "Total = Total + .Qty * .Price",
    "End If",
    "If Total < 0 Then Total = 0",
    "End With",
    "Next i",
    "#If DEBUG_BUILD Then",
    "Debug.Print \"Order #: \" & Total",
    "#End If",
    "PriceOrder@ = Total",
    "Exit Function",
    "Failed:",
    "MsgBox \"Order \" & OrderNo & \" wasn't priced: \" & Err.Description, vbExclamation",
    "PriceOrder@ = -1",
    "End Function",
    "",
    "Private Sub Export@(ByVal Path As String)",
    "Dim f As Integer, n As Long",
    "f = FreeFile",
    "Open Path For Output As #f",
    "Do",
    "n = n + 1",
    "While n Mod 7 <> 0",
    "n = n + 1",
    "Wend",
    "Loop Until n > MAX_LINES",
    "Print #f, \"done\" ' it's written",
    "Close #f",
    "End Sub",
    "",
    "Friend Property Get State@() As OrderState",
    "State@ = osOpen",
    "End Property",
    "",
    "Public Property Let Note@(ByVal Text As String)",
    "If Len(Text) > 0 Then",
    "mLines(0).Sku = Left$(Text, 12)",
    "End If",
    "End Property",
    "",
    "Sub Reset@()",
    "Erase mLines",
    "End Sub",
    "",
};

// Indentation the code arrives with: mixed tabs and spaces, often none.
constexpr std::array<std::string_view, 6> kMess = {"", "\t", "    ", "", "  \t", "        "};

}  // namespace

// A count below the 24 header lines cuts the header short: 10 ends the text inside the Rounding
// enum. Zero gives an empty string.
std::string realisticModule(size_t lines) {
  std::string text;
  text.reserve(lines * 36);
  size_t written = 0;
  uint32_t seed = 2026;
  const auto emit = [&](std::string_view line, std::string_view number) {
    // Calls past the limit do nothing, so the loops below may run on to the end of their table,
    // and the last group can stop in mid-procedure.
    if (written == lines) return;
    seed = seed * 1103515245u + 12345u;
    // The high bits pick the entry because the low bits of a generator modulo 2^32 repeat in short
    // cycles. Two of the six entries are empty, so about a third of the lines start at column 1.
    text.append(kMess[(seed >> 16) % kMess.size()]);
    for (const char c : line) {
      // In group 3 PriceOrder@ becomes PriceOrder3 both in the declaration and where the result is
      // assigned, so the two keep matching.
      if (c == '@') text.append(number);
      else text.push_back(c);
    }
    text.append("\r\n");
    ++written;
  };
  for (const std::string_view line : kHeader) emit(line, "");
  size_t n = 0;
  while (written < lines) {  // `emit` counts the lines written
    const std::string number = std::to_string(++n);
    for (const std::string_view line : kGroup) emit(line, number);
  }
  return text;
}

}  // namespace kelmora::bench
