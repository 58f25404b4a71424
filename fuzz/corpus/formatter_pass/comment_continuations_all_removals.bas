Attribute VB_Name = "modImport"
' modImport.bas - imports the supplier's price list _
  (the CSV export of their system) _
  Sub-totals are recomputed, End-of-line markers dropped.
Option Explicit
Rem it's the only entry point
Public Sub ImportPrices(ByVal Path As String)
Dim f As Integer, Line As String   ' the current record _
                                   For each line we keep the last one
f = FreeFile
Open Path For Input As #f
Do Until EOF(f)
Line Input #f, Line
<<<<<<< HEAD
If Left$(Line, 1) = "'" Then GoTo NextLine
=======If Left$(Line, 1) = "#" Then GoTo NextLine ' comment rows
>>>>>>> supplier-csv
Call AddPrice(Line)
NextLine:
Loop
Close #f
' Done. _
End Sub is below
End Sub

Private Sub AddPrice(ByVal Line As String)    Dim Fields() As String
    Fields = Split(Line, ",") ' "a,b" stays one field _
        only when quoted
    With Prices
        .Add Fields(0), Fields(1)   ' code, price
    End With
    Exit Sub
Failed:    
    Err.Clear
End Sub
