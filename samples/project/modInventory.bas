Attribute VB_Name = "modInventory"
Option Explicit

' Totals and checks over a collection of items.
Public Const MAX_QTY As Long = 100000

Public Function TotalQuantity(Items As Collection) As Long
Dim it As clsItem
Dim total As Long
For Each it In Items
If it.Quantity > 0 Then
total = total + it.Quantity
ElseIf it.Quantity < 0 Then
Debug.Print "negative quantity: " & it.Name
Else
' nothing to add
End If
Next it
TotalQuantity = total
End Function

Public Function FindItem(Items As Collection, ByVal Name As String) As clsItem
    Dim i As Long
        For i = 1 To Items.Count
    If StrComp(Items(i).Name, Name, vbTextCompare) = 0 Then
Set FindItem = Items(i)
            Exit Function
      End If
Next
End Function

Public Sub CheckLimits(Items As Collection)
Dim it As clsItem
Do While False
Loop
For Each it In Items
Select Case it.Quantity
Case Is > MAX_QTY
    MsgBox "Too many: " & it.Name, vbExclamation
    Case Else
End Select
Next
End Sub
