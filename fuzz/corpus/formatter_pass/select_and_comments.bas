Attribute VB_Name = "Module1"
' a comment line
Rem another one
Public Function F(x) As Long ' trailing
	Select Case x
		Case 1
			F = 1
		Case Else
			F = "it's" ' quoted
	End Select
End Function
