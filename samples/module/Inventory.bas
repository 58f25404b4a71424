Attribute VB_Name = "Inventory"
' Inventory.bas - stock keeping for the warehouse screens
' Keeps the item table in memory and answers stock questions.
Option Explicit

Private Const MAX_ITEMS As Integer = 500
Private Const REORDER_MARK As Long = 10

Public Enum StockLevel
slEmpty = 0
    slLow = 1
		slNormal = 2
  slFull = 3
End Enum

Private Type InventoryItem
Code As String * 8
	Name As String
    Quantity As Long
  UnitPrice As Currency
End Type

Private Items(1 To MAX_ITEMS) As InventoryItem
Private ItemCount As Integer

' Adds an item, or raises the quantity of one already listed.
Public Function AddItem(ByVal Code As String, ByVal Name As String, _
ByVal Quantity As Long, ByVal UnitPrice As Currency) As Boolean
Dim i As Integer
	For i = 1 To ItemCount
If Items(i).Code = Code Then
Items(i).Quantity = Items(i).Quantity + Quantity
AddItem = True
Exit Function
End If
	Next i
If ItemCount >= MAX_ITEMS Then
    MsgBox "The inventory is full, can't add " & Name, vbExclamation
  AddItem = False
	Exit Function
End If
ItemCount = ItemCount + 1
With Items(ItemCount)
.Code = Code
.Name = Name
	.Quantity = Quantity
	.UnitPrice = UnitPrice
End With
AddItem = True
End Function

Public Function LevelOf(ByVal Quantity As Long) As StockLevel
If Quantity <= 0 Then
LevelOf = slEmpty
ElseIf Quantity < REORDER_MARK Then
LevelOf = slLow
ElseIf Quantity < REORDER_MARK * 10 Then
    LevelOf = slNormal
Else
    LevelOf = slFull
End If
End Function

Public Function LevelName(ByVal Level As StockLevel) As String
	Select Case Level
	Case slEmpty
	LevelName = "empty"
	Case slLow
	LevelName = "low"
	Case slNormal, slFull
	LevelName = "in stock"
	Case Else
	LevelName = "unknown"
	End Select
End Function

' Total value of the stock; items without a price are skipped.
Public Function StockValue() As Currency
Dim i As Integer
Dim Total As Currency
i = 1
Do While i <= ItemCount
  If Items(i).UnitPrice > 0 Then Total = Total + Items(i).UnitPrice * Items(i).Quantity
  i = i + 1
Loop
StockValue = Total
End Function

Public Sub ReportLowStock()
Dim i As Integer
Dim Message As String
On Error GoTo ErrHandler
For i = 1 To ItemCount
    If LevelOf(Items(i).Quantity) = slLow Then
        Message = Message & Items(i).Code & " " & Items(i).Name & _
            " (" & Items(i).Quantity & " left)" & vbCrLf
    End If
Next i
If Len(Message) = 0 Then
MsgBox "Nothing to reorder, the shelves are full.", vbInformation
Else
MsgBox "Reorder these items:" & vbCrLf & Message, vbExclamation ' the buyer's list
End If
Exit Sub
ErrHandler:
MsgBox "Couldn't build the report: " & Err.Description, vbCritical
End Sub

Private Sub RemoveEmpty()
Dim i As Integer, j As Integer
    j = 0
    For i = 1 To ItemCount
        If Items(i).Quantity > 0 Then
j = j + 1
Items(j) = Items(i)
        End If
    Next i
    ItemCount = j
End Sub
