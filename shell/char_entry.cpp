// Character entry: A-Z then 0-9 on the inner knob, and identifier cutting.
#include "shell/char_entry.h"

// Characters outside the cycle, such as 'a', just step by one character code ('a' gives 'b').
char NextEntryChar(char ch) {
  if (ch == ' ' || ch == '-' || ch == '9') return 'A';
  if (ch == 'Z') return '0';
  return static_cast<char>(ch + 1);
}

char PrevEntryChar(char ch) {
  if (ch == ' ' || ch == '-' || ch == 'A') return '9';
  if (ch == '0') return 'Z';
  return static_cast<char>(ch - 1);
}

// Lower-case letters and '-' fall through to -1.
int EntryCharClass(char ch) {
  if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) return 0;
  if (ch == ' ') return 32;
  return -1;
}

// Cuts in place, so the text must be writable and terminated. "ABC-1" becomes "ABC"; a text with
// no blank or '-' is left unchanged.
char* CutIdent(char* text) {
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == ' ' || *p == '-') {
      *p = '\0';
      break;
    }
  }
  return text;
}
