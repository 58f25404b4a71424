
VERSION 5.00Begin VB.Form Form1   Caption = "F"   BeginProperty Font      Name = "Arial"   EndPropertyEndSub B()If a Then bIf c Then _   dElseIF e ThenEnd IFEnd SubEnd SubNext