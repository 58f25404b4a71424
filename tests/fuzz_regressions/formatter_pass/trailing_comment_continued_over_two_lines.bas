äA
Public Fu) As Long ' n _   dEn