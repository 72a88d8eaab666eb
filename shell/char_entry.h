// Character entry: the knob cycle of identifier characters and the cut of an
// entered identifier.
#pragma once

char NextEntryChar(char ch);
char PrevEntryChar(char ch);
int EntryCharClass(char ch);  // 0 digit or capital, 32 blank, -1 other
char* CutIdent(char* text);   // ends the text at its first blank or '-'
