// Character entry: the knob cycle of identifier characters and the cut of an
// entered identifier.
#pragma once

// Pure; any thread. The knob cycles A..Z, 0..9 and round; a blank or '-'
// (no character yet) enters the cycle at its start or end.
char NextEntryChar(char ch);  // one step up: blank, '-' or '9' give 'A', 'Z' gives '0'
char PrevEntryChar(char ch);  // one step down: blank, '-' or 'A' give '9', '0' gives 'Z'
int EntryCharClass(char ch);  // 0 digit or capital, 32 blank, -1 other
char* CutIdent(char* text);   // ends the text at its first blank or '-'; returns text
