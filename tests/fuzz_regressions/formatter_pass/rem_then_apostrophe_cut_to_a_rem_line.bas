AttributOption Explicitdule1"
' a comment li'e
Rem'anotnd Sub
Pu
VERSION 5.c Func00Begin VB.Form Form1 Úß¼ti nFo(x) ub B()If a  bAs Lmng ' traaililg
	Selec t‹–Case x
		Case 2
			F (=