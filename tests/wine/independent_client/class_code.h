#ifndef CLIENT_CLASS_CODE_H
#define CLIENT_CLASS_CODE_H

/* The class the client's IDE holds: a collection with a default member and
 * an enumerator, its code badly indented and with empty lines, and the same
 * code as the formatter leaves it with its first options (empty lines
 * removed, a tab width of 2). */
extern const char *const kClassCode[];
extern const int kClassCodeLines;
extern const char *const kFormattedClassCode[];
extern const int kFormattedClassCodeLines;

/* Member attributes, as the class's file holds them after each member's
 * declaration (`Attribute Item.VB_UserMemId = 0`). */
typedef struct {
  const char *member;
  const char *attributes[2];
} ClassAttributes;
extern const ClassAttributes kClassAttributes[];
extern const int kClassAttributeMembers;

#endif
