VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "Main ""window"""
   ClientHeight    =   3000
   Begin VB.Frame fra 
      Caption = "Group" ' note
      Begin VB.CommandButton cmd 
         Index = 0
         BeginProperty Font 
            Name = "Tahoma"
            Size = 8.25
         EndProperty
      End
   End
   Begin MSComctlLib.Toolbar tb 
   End
End
Attribute VB_Name = "frmMain"
Private Sub cmd_Click(Index As Integer)
End Sub