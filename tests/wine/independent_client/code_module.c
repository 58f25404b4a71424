/*
 * Holds a class module as a fixed array of lines plus a table of members whose attributes must
 * survive editing. codeLoad has to come before codeAttach, which scans the loaded lines and marks
 * those declaring the member with its table index. Edits move whole Line records, so a mark
 * travels with its text, while deleting or rewriting a marked line can clear the member's present
 * flag. checkAttributes and checkCode then report the final state through check.
 */
#include "code_module.h"

#include <stdio.h>
#include <string.h>

#include "check.h"

enum { kMaxLines = 256, kLineLength = 256, kMaxMembers = 8, kMaxAttributes = 4 };

typedef struct {
  char text[kLineLength];
  int member; /* the attributed member this line declares, or -1 */
} Line;

typedef struct {
  /* Only pointers are kept, so the caller's strings must outlive the later checks that print them. */
  const char *name;
  const char *attributes[kMaxAttributes];
  int count;
  BOOL present;
} AttributedMember;

static Line lines[kMaxLines];
static int lineCount;
static AttributedMember members[kMaxMembers];
static int memberCount;
static int deletedDeclarations;

/* Ignores case and moves *text past the word and one space on a match. On a mismatch *text stays
   put, which lets callers try alternatives in a row. */
static BOOL startsWithWord(const char **text, const char *word) {
  const size_t length = strlen(word);
  if (_strnicmp(*text, word, length) != 0 || (*text)[length] != ' ') return FALSE;
  *text += length + 1;
  return TRUE;
}

/* Whether the line declares `name`: [Public|Private|Friend] [Static]
 * Property Get|Let|Set / Function / Sub, the name, then its arguments. */
static BOOL declares(const char *text, const char *name) {
  while (*text == ' ' || *text == '\t') ++text;
  if (!startsWithWord(&text, "Public") && !startsWithWord(&text, "Private")) startsWithWord(&text, "Friend");
  startsWithWord(&text, "Static");
  if (startsWithWord(&text, "Property")) {
    if (!startsWithWord(&text, "Get") && !startsWithWord(&text, "Let") && !startsWithWord(&text, "Set")) return FALSE;
  } else if (!startsWithWord(&text, "Function") && !startsWithWord(&text, "Sub")) {
    return FALSE;
  }
  /* The bracket must follow at once, so the name Item matches "Item(" but not "ItemCount(", where
     text[4] is 'C'. */
  const size_t length = strlen(name);
  return _strnicmp(text, name, length) == 0 && text[length] == '(';
}

static void setLine(Line *line, const char *text, size_t length) {
  if (length >= kLineLength) {
    fail("a line of %u characters is longer than the client's module holds", (unsigned)length);
    length = kLineLength - 1;
  }
  memcpy(line->text, text, length);
  line->text[length] = '\0';
  line->member = -1;
}

void codeLoad(const char *const *text, int count) {
  lineCount = 0;
  for (int i = 0; i < count && i < kMaxLines; ++i) setLine(&lines[lineCount++], text[i], strlen(text[i]));
}

void codeAttach(const char *member, const char *const *attributes, int count) {
  if (memberCount == kMaxMembers || count > kMaxAttributes) return;
  AttributedMember *m = &members[memberCount];
  m->name = member;
  for (int i = 0; i < count; ++i) m->attributes[i] = attributes[i];
  m->count = count;
  m->present = FALSE;
  /* There is no early exit: a Property Get and Let pair both carry the same index, and losing
     either line marks the member gone. */
  for (int i = 0; i < lineCount; ++i)
    if (declares(lines[i].text, member)) {
      lines[i].member = memberCount;
      m->present = TRUE;
    }
  if (!check(m->present, "no line declares %s", member)) return;
  ++memberCount;
}

int codeCountOfLines(void) { return lineCount; }

/* Lines count from 1. With 3 lines, start 4 and count 0 still passes (3 + 0 <= 3), but start 4 and
   count 1 does not. */
static BOOL inRange(int start, int count) { return start >= 1 && count >= 0 && start - 1 + count <= lineCount; }

BOOL codeLines(int start, int count, char *out, int capacity) {
  if (!inRange(start, count) || count < 1) return FALSE;
  int at = 0;
  out[0] = '\0';
  for (int i = start - 1; i < start - 1 + count; ++i) {
    const int written = snprintf(out + at, (size_t)(capacity - at), "%s%s", i > start - 1 ? "\r\n" : "", lines[i].text);
    /* snprintf returns the length it wanted, so a result that reaches the remaining space means
       the text was cut. */
    if (written < 0 || written >= capacity - at) return FALSE;
    at += written;
  }
  return TRUE;
}

BOOL codeDeleteLines(int start, int count) {
  if (!inRange(start, count)) return FALSE;
  BOOL tookDeclaration = FALSE;
  for (int i = start - 1; i < start - 1 + count; ++i)
    if (lines[i].member >= 0) {
      members[lines[i].member].present = FALSE;
      tookDeclaration = TRUE;
      logCall("  (the IDE drops the attributes of %s)", members[lines[i].member].name);
    }
  if (tookDeclaration) ++deletedDeclarations;
  /* With 5 lines, start 2 and count 2, the two records from index 3 move to index 1 and 3 lines
     remain. */
  memmove(&lines[start - 1], &lines[start - 1 + count], (size_t)(lineCount - (start - 1 + count)) * sizeof(Line));
  lineCount -= count;
  return TRUE;
}

BOOL codeInsertLines(int line, const char *text) {
  if (line < 1) return FALSE;
  int at = line - 1 < lineCount ? line - 1 : lineCount;
  for (const char *part = text;;) {
    /* Text ending in CR LF leaves an empty last part, so "a\r\n" inserts "a" and then an empty
       line. */
    const char *end = strstr(part, "\r\n");
    const size_t length = end ? (size_t)(end - part) : strlen(part);
    if (lineCount == kMaxLines) {
      fail("the module grew past %d lines", kMaxLines);
      return FALSE;
    }
    /* Records below shift with their marks. The new line gets -1 from setLine, even if it declares
       a known member. */
    memmove(&lines[at + 1], &lines[at], (size_t)(lineCount - at) * sizeof(Line));
    setLine(&lines[at], part, length);
    ++lineCount;
    ++at;
    if (!end) break;
    part = end + 2;
  }
  return TRUE;
}

BOOL codeReplaceLine(int line, const char *text) {
  if (!inRange(line, 1) || strstr(text, "\r\n")) return FALSE;
  /* Saved first because setLine resets the mark to -1. */
  const int member = lines[line - 1].member;
  setLine(&lines[line - 1], text, strlen(text));
  /* Taken as the IDE does it: the member stays while its line still declares it. */
  if (member >= 0 && declares(text, members[member].name)) lines[line - 1].member = member;
  else if (member >= 0) members[member].present = FALSE;
  return TRUE;
}

void checkAttributes(void) {
  for (int m = 0; m < memberCount; ++m)
    for (int a = 0; a < members[m].count; ++a)
      check(members[m].present, "Attribute %s.%s is gone", members[m].name, members[m].attributes[a]);
}

int codeDeletedDeclarations(void) { return deletedDeclarations; }

void checkCode(const char *const *expected, int count, const char *what) {
  if (!check(lineCount == count, "%s: %d lines where %d were expected", what, lineCount, count)) {
    for (int i = 0; i < lineCount; ++i) printf("  %3d |%s|\n", i + 1, lines[i].text);
    return;
  }
  for (int i = 0; i < count; ++i)
    check(strcmp(lines[i].text, expected[i]) == 0, "%s: line %d is |%s| where |%s| was expected", what, i + 1,
          lines[i].text, expected[i]);
}
