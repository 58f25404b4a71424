Attribute VB_Name = "modPlatform"
' modPlatform.bas - the calls that differ between the 16- and 32-bit builds
Option Explicit

#Const DEBUG_TRACE = 1
#If Win32 Then
Private Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare Function GetShortPathName Lib "kernel32" Alias "GetShortPathNameA" _
    (ByVal lpszLongPath As String, ByVal lpszShortPath As String, ByVal cchBuffer As Long) As Long
#Else
Private Declare Function GetTickCount Lib "User" () As Long
#End If

#If Win32 Then
Public Function ShortPath(ByVal LongPath As String) As String
	Dim Buffer As String, Size As Long
	Buffer = String$(260, 0)
	Size = GetShortPathName(LongPath, Buffer, Len(Buffer))
	If Size > 0 Then
		ShortPath = Left$(Buffer, Size)
	Else
		ShortPath = LongPath
	End If
End Function
#Else
Public Function ShortPath(ByVal LongPath As String) As String
    ShortPath = LongPath
End Function
#End If

Public Sub Trace(ByVal Message As String)
#If DEBUG_TRACE Then
  Debug.Print GetTickCount(); Message
  #If Win32 Then
    Select Case Len(Message)
    Case 0
      #If DEBUG_TRACE > 1 Then
      Debug.Print "(empty)"
      #Else
      Exit Sub
      #End If
    Case Is > 200
      Debug.Print "(long)"
    End Select
  #End If
#End If
End Sub
