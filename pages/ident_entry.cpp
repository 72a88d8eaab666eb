// Identifier entry with the inner knob: step, look-up with completion, redraw.
#include "pages/ident_entry.h"

#include "database/ident_lookup.h"
#include "engine/flight_plans.h"
#include "shell/char_entry.h"
#include "shell/text_screen.h"

namespace {

constexpr int COMPLETION_CELLS = 7;   // "%-7s": the identifier and two blanks after it

// Counts both end columns, so a field from column 2 to column 6 holds 5 cells.
int FieldCells(const IdentField& field) { return field.lastColumn - field.firstColumn + 1; }

bool IsLetterOrDigit(char ch) { return EntryCharClass(ch) == 0; }

}  // namespace

// Reads the cells from the field's first column through the column, clamped to the last column,
// and drops every blank, inner ones too; a row "K A" gives "KA". A column left of the field gives
// an empty string, and the text is cut to outBytes - 1 characters.
void TypedIdent(const IdentField& field, int column, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return;
  if (column > field.lastColumn) column = field.lastColumn;
  char text[SCREEN_COLUMNS + 1] = {};
  // The buffer is zero-filled first, so nothing read leaves an empty string.
  if (column >= field.firstColumn) TextScreen::ReadText(field.row, field.firstColumn, column, text);
  size_t n = 0;
  for (const char* p = text; *p && n + 1 < outBytes; ++p)
    if (*p != ' ') out[n++] = *p;
  out[n] = '\0';
}

void StepIdentChar(const IdentField& field, int column, bool next, bool keepLetter, IdentCandidates* out) {
  const char before = TextScreen::GetChar(field.row, column);
  // keepLetter keeps the cell only when it already holds a letter or digit; any other cell is
  // stepped NEXT or PREV as usual.
  const char ch = keepLetter && IsLetterOrDigit(before) ? before : next ? NextEntryChar(before) : PrevEntryChar(before);
  TextScreen::SetChar(field.row, column, ch);

  char typed[IDENT_BYTES + 1] = {};
  // The look-up runs after SetChar, so it sees the character just stepped.
  TypedIdent(field, column, typed, sizeof typed);
  int count = 0;
  const DatabaseId* ids = LookupIdentCompleting(typed, &count);
  if (out) {
    // Cleared even when nothing matches, so the page never keeps candidates from an earlier
    // prefix.
    out->ids.clear();
    if (ids && count > 0) out->ids.assign(ids, ids + count);
  }
  char completion[IDENT_BYTES] = {};
  const char* shown = typed;
  if (ids && count > 0) {
    RefFromDatabaseId(ids[0], completion, sizeof completion);
    // If the first candidate yields no identifier, the typed text is shown instead.
    if (completion[0] != '\0') shown = completion;
  }
  TextScreen::Print(field.row, field.firstColumn, ATTR_NONE, "%-*s", COMPLETION_CELLS, shown);
  // The whole field is set inverse before the column is set flashing; in the other order the field
  // attribute would wipe the flash.
  TextScreen::SetAttr(field.row, field.firstColumn, FieldCells(field), ATTR_INVERSE);
  TextScreen::SetAttr(field.row, column, 1, ATTR_INVERSE | ATTR_FLASH);
}

int MoveEntryColumn(const IdentField& field, int column, int step) {
  int to = column;
  // Moving right needs a non-blank cell under the column, so the cursor cannot run past the typed
  // text. With the field at 2..6 and 'A' in column 4, step +1 gives 5; with a blank there it stays
  // 4.
  if (step > 0 && TextScreen::GetChar(field.row, column) != ' ' && column < field.lastColumn) to = column + 1;
  if (step < 0 && column > field.firstColumn) to = column - 1;
  // When the column does not move, the attributes are left alone.
  if (to != column) {
    TextScreen::SetAttr(field.row, column, 1, ATTR_INVERSE);
    TextScreen::SetAttr(field.row, to, 1, ATTR_INVERSE | ATTR_FLASH);
  }
  return to;
}
