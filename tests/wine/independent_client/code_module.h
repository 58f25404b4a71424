#ifndef CLIENT_CODE_MODULE_H
#define CLIENT_CODE_MODULE_H

/* The code of one class module as the IDE holds it: the code window's lines
 * (Attribute lines are not among them: the IDE keeps a member's attributes
 * with the member, not as text) and the attributes of its members, each tied
 * to the line that declares the member. As in the IDE, deleting that line
 * deletes the member and its attributes, and a member declared by inserted
 * lines has none. */
#include <windows.h>

void codeLoad(const char *const *lines, int count);
/* Gives the member declared by one of the lines these attributes
 * ("VB_UserMemId = 0", ...). */
void codeAttach(const char *member, const char *const *attributes, int count);

int codeCountOfLines(void);
/* Lines start .. start + count - 1 joined by CR LF; FALSE when out of range. */
BOOL codeLines(int start, int count, char *out, int capacity);
BOOL codeDeleteLines(int start, int count);
/* Text of one or more lines (CR LF between them) before line `line`; past the end it appends. */
BOOL codeInsertLines(int line, const char *text);
BOOL codeReplaceLine(int line, const char *text);

/* Fails for each attribute the module no longer has. */
void checkAttributes(void);
/* How many DeleteLines calls took a line that declared a member with attributes. */
int codeDeletedDeclarations(void);
/* Fails unless the module holds exactly these lines. */
void checkCode(const char *const *lines, int count, const char *what);

#endif
