/*
 * Holds the class text loaded into the client's code module, the text expected after the
 * formatter's write-back, and the attributes attached to two members. The raw text is also what
 * the backup is compared with, so a change to it needs the same change in the formatted lines.
 */
#include "class_code.h"

const char *const kClassCode[] = {
    "Option Explicit",
    "' Values with For Each and a default member.",
    "Private mItems As Collection",
    "",
    "Private Sub Class_Initialize()",
    "Set mItems = New Collection",
    "End Sub",
    "",
    "Public Property Get Item(ByVal Index As Variant) As Variant",
    "        Item = mItems(Index)",
    "End Property",
    "",
    "Public Function NewEnum() As IUnknown",
    "Set NewEnum = mItems.[_NewEnum]",
    "End Function",
    "   ",
    "Public Sub Add(ByVal Value As Variant)",
    "If IsEmpty(Value) Then",
    "Exit Sub",
    "      End If",
    "mItems.Add Value",
    "End Sub",
};
const int kClassCodeLines = sizeof kClassCode / sizeof *kClassCode;

/* The 22 raw lines less the 4 blank ones, one of which holds only spaces, leave 18. Exit Sub is
   two levels deep and so has 4 spaces. */
const char *const kFormattedClassCode[] = {
    "Option Explicit",
    "' Values with For Each and a default member.",
    "Private mItems As Collection",
    "Private Sub Class_Initialize()",
    "  Set mItems = New Collection",
    "End Sub",
    "Public Property Get Item(ByVal Index As Variant) As Variant",
    "  Item = mItems(Index)",
    "End Property",
    "Public Function NewEnum() As IUnknown",
    "  Set NewEnum = mItems.[_NewEnum]",
    "End Function",
    "Public Sub Add(ByVal Value As Variant)",
    "  If IsEmpty(Value) Then",
    "    Exit Sub",
    "  End If",
    "  mItems.Add Value",
    "End Sub",
};
const int kFormattedClassCodeLines = sizeof kFormattedClassCode / sizeof *kFormattedClassCode;

/* Each entry fills both attributes, because main() attaches 2 for every member. */
const ClassAttributes kClassAttributes[] = {
    {"Item", {"VB_UserMemId = 0", "VB_Description = \"The value at Index.\""}},
    {"NewEnum", {"VB_UserMemId = -4", "VB_MemberFlags = \"40\""}},
};
const int kClassAttributeMembers = sizeof kClassAttributes / sizeof *kClassAttributes;
