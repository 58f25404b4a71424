VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "Inventory"
   ClientHeight    =   4215
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6015
   LinkTopic       =   "Form1"
   ScaleHeight     =   4215
   ScaleWidth      =   6015
   StartUpPosition =   3  'Windows Default
   Begin VB.Frame fraItem 
      Caption         =   "Item"
      Height          =   1695
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   3735
      Begin VB.TextBox txtName 
         Height          =   315
         Left            =   1080
         TabIndex        =   2
         Top             =   360
         Width           =   2415
      End
      Begin VB.TextBox txtQty 
         Height          =   315
         Left            =   1080
         TabIndex        =   4
         Top             =   840
         Width           =   975
      End
      Begin VB.Label lblName 
         Caption         =   "&Name:"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   390
         Width           =   855
      End
      Begin VB.Label lblQty 
         Caption         =   "&Quantity:"
         Height          =   255
         Left            =   120
         TabIndex        =   3
         Top             =   870
         Width           =   855
      End
   End
   Begin VB.ListBox lstItems 
      Height          =   1815
      Left            =   120
      TabIndex        =   5
      Top             =   1920
      Width           =   3735
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Add"
      Height          =   375
      Index           =   0
      Left            =   4080
      TabIndex        =   6
      Top             =   240
      Width           =   1695
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Remove"
      Height          =   375
      Index           =   1
      Left            =   4080
      TabIndex        =   7
      Top             =   720
      Width           =   1695
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Options..."
      Height          =   375
      Index           =   2
      Left            =   4080
      TabIndex        =   8
      Top             =   1200
      Width           =   1695
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Help"
      Begin VB.Menu mnuHelpAbout 
         Caption         =   "&About..."
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Items As Collection

Private Sub Form_Load()
Set Items = New Collection
    RefreshList
End Sub

Private Sub cmdAction_Click(Index As Integer)
Select Case Index
Case 0
If Len(txtName.Text) = 0 Then
MsgBox "Enter a name first.", vbExclamation
Exit Sub
End If
        Dim it As clsItem
  Set it = New clsItem
it.Name = txtName.Text
   it.Quantity = Val(txtQty.Text)
Items.Add it
Case 1
    If lstItems.ListIndex >= 0 Then
  Items.Remove lstItems.ListIndex + 1
      End If
Case 2
frmOptions.Show vbModal
End Select
RefreshList
End Sub

Private Sub RefreshList()
Dim i As Integer
lstItems.Clear
For i = 1 To Items.Count
      With Items(i)
lstItems.AddItem .Name & " (" & .Quantity & ")"   ' one line per item
  End With
    Next i
End Sub

Private Sub mnuFileExit_Click()
Unload Me
End Sub

Private Sub mnuHelpAbout_Click()
MsgBox "Sample inventory " & App.Major & "." & App.Minor, vbInformation
End Sub
