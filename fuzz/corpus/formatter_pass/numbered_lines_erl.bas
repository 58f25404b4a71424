Attribute VB_Name = "modErl"
Option Explicit
Public Sub Export()
10  On Error GoTo Failed
20  For i = 1 To 3
30    If i > 1 Then
40      Debug.Print i
50    ElseIf i = 0 Then
60      End
70    End If
80  Next i
90  Exit Sub
Failed:
100 MsgBox Erl
End Sub
