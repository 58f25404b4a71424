VERSION 5.00
Begin VB.UserControl Dial 
   ScaleHeight = 100
End
Attribute VB_Name = "Dial"
Public Event Turned()
