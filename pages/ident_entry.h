// Identifier entry in a left page's field with the inner knob: the character
// under the entry column stepped, the typed text looked up over the whole
// database with completion, and the field redrawn with the completion. The
// FPL and direct-to pages type their identifiers with it.
#pragma once

#include <vector>

#include "database/nav_records.h"

// Where a page types: one row, the field's first and last columns.
struct IdentField {
  int row;
  int firstColumn;
  int lastColumn;
};

// The look-up's answer as the page keeps it: its own copy, since the next
// look-up overwrites the look-up's list.
struct IdentCandidates {
  std::vector<DatabaseId> ids;
};

// One inner-knob step at the column: NEXT (key KEY_*_INNER_NEXT) or PREV
// steps the character, except that with keepLetter a letter or digit already
// there stays (a first step onto a field that holds one). Then the text from
// the field's first column to the column is looked up into out; the first
// candidate's identifier (or the typed text) is printed "%-7s" from the
// first column, the field inverse and the column's cell inverse flashing.
// Presents nothing.
void StepIdentChar(const IdentField& field, int column, bool next, bool keepLetter, IdentCandidates* out);

// The text typed so far: the field's first column to the column, without blanks.
void TypedIdent(const IdentField& field, int column, char* out, size_t outBytes);

// The entry column moved one cell right (only onto a cell after a non-blank
// one, up to the field's last column) or left (down to its first); the old
// cell inverse, the new one inverse flashing. Answers the column.
int MoveEntryColumn(const IdentField& field, int column, int step);
