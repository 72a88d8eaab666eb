// The create form's rows (REF, RAD, DIS, LAT, LON), their cell-by-cell
// editing, the reference's page in the right half, and the making of the
// waypoint with its hand-over to the page that asked for it.
#include "pages/create_waypoint_form.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "database/ident_lookup.h"
#include "database/user_waypoints.h"
#include "engine/flight_plans.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "pages/sup_page.h"
#include "pages/waypoint_rows.h"
#include "pages/waypoint_show.h"
#include "shell/char_entry.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/status_line.h"

CreateFormState createForm;

namespace {

// Both coordinates start at this value, and FormPosition reports a position only when both were
// replaced.
constexpr double NO_POSITION = -100000000.0;
constexpr const char* LAT_LON_TEXT = "ENT LAT/LON";
// The right half starts at column 12, where the placeholders and the hemisphere cell sit. On the
// status row only columns 18 onward are saved.
constexpr int HALF_FIRST_COLUMN = 12;
constexpr int NAME_FIRST_COLUMN = 18;
constexpr char DEGREE_MARK = '*';   // stands for the degree sign in the placeholders

// One row of the form: its placeholder and its editable columns in order.
struct FormRow {
  const char* placeholder;   // at column 12; '*' is the degree sign
  int columns[7];
  int columnCount;
  int pairColumn;            // first column of the two-digit field, -1 none
  int pairHighest;           // its largest value
};

// Indexed by screen row, and row 0 has no form. RAD's pair (00-35) is the hundreds and tens, then
// units and tenths, up to 359.9. LON's pair at 13-14 has a largest value of 17, so with column 15
// the longitude reaches 179. LAT's column 14 takes at most 8 (see HighestDigit).
constexpr FormRow ROWS[FORM_LAST_ROW + 1] = {
    {"", {}, 0, -1, 0},
    {"REF:  -----", {18, 19, 20, 21, 22}, 5, -1, 0},
    {"RAD: ---.-*", {17, 19, 21}, 3, 17, 35},
    {"DIS:---.-NM", {16, 17, 18, 20}, 4, -1, 0},
    {"- --*--.--'", {12, 14, 15, 17, 18, 20, 21}, 7, -1, 0},
    {"----*--.--'", {12, 13, 15, 17, 18, 20, 21}, 7, 13, 17},
};

// Six rows of the 11 columns 12-22, plus status-row columns 18-22, make 71 cells.
static_assert(6 * 11 + 5 == FORM_SAVED_CELLS, "rows 0-5 of the right half and the page name");

bool FormRowNumber(int row) { return row >= FORM_FIRST_ROW && row <= FORM_LAST_ROW; }

int& CursorRow() { return supPage.page.cursorRow; }
int& CursorColumn() { return supPage.page.cursorColumn; }

// Cells of an editable column: two for the two-digit field.
int CellsAt(int row, int column) { return ROWS[row].pairColumn == column ? 2 : 1; }

// Includes the pair's second cell when the last column is the pair, so RAD ends at 21 and LON at
// 21.
int LastCell(int row) {
  const FormRow& r = ROWS[row];
  const int last = r.columns[r.columnCount - 1];
  return last + CellsAt(row, last) - 1;
}

int PositionOfColumn(int row, int column) {
  for (int i = 0; i < ROWS[row].columnCount; ++i)
    if (ROWS[row].columns[i] == column) return i;
  return -1;
}

// The largest digit a column takes.
char HighestDigit(int row, int column) {
  // The latitude's tens of degrees stop at 8, so at most 89, and the tens of minutes stop at 5 on
  // both rows.
  if (row == FORM_LAT_ROW && column == 14) return '8';
  if ((row == FORM_LAT_ROW || row == FORM_LON_ROW) && column == 17) return '5';
  return '9';
}

// The edit state lives only in the screen's attributes: a row is being edited when the cursor cell
// carries exactly FORM_EDIT_MARK.
bool Editing() {
  return TextScreen::GetAttr(CursorRow(), CursorColumn()) == FORM_EDIT_MARK;
}

void MarkCell(int row, int column) { TextScreen::SetAttr(row, column, CellsAt(row, column), FORM_EDIT_MARK); }

// The number written in columns first..last, read as decimal text.
int NumberAt(int row, int first, int last) {
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(row, first, last, text);
  return std::atoi(text);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cell outside lowest..highest, such as a dash, becomes lowest whichever way the knob turns.
// Otherwise the digit wraps: highest then next gives lowest, and lowest then previous gives
// highest.
void StepDigit(int row, int column, bool next, char lowest, char highest) {
  const char c = TextScreen::GetChar(row, column);
  char stepped = lowest;
  if (c >= lowest && c <= highest) {
    if (next) stepped = c >= highest ? lowest : static_cast<char>(c + 1);
    else stepped = c <= lowest ? highest : static_cast<char>(c - 1);
  }
  TextScreen::SetChar(row, column, stepped);
  MarkCell(row, column);
}

// Non-digits restart the pair at 00. On RAD, 35 then next gives 36, which is too large, so 00. 00
// then previous gives 35. Both cells are rewritten with the edit mark.
void StepPair(int row, int column, bool next, int highest) {
  const char a = TextScreen::GetChar(row, column);
  const char b = TextScreen::GetChar(row, column + 1);
  int value = 0;
  if (IsDigit(a) && IsDigit(b)) {
    value = (a - '0') * 10 + (b - '0') + (next ? 1 : -1);
    if (value > highest) value = 0;
    if (value < 0) value = highest;
  }
  TextScreen::Print(row, column, FORM_EDIT_MARK, "%02d", value);
}

// The knob direction is ignored. A dash or the second letter gives the first, so the first turn
// shows N or W and later turns alternate.
void StepHemisphere(int row, int column, char first, char second) {
  const char c = TextScreen::GetChar(row, column);
  TextScreen::SetChar(row, column, c == '-' || c == second ? first : second);
  MarkCell(row, column);
}

// The REF field completes to the first identifier of the typed text.
void EditReference(bool next) {
  const int column = CursorColumn();
  const char c = TextScreen::GetChar(FORM_REF_ROW, column);
  TextScreen::SetChar(FORM_REF_ROW, column, next ? NextEntryChar(c) : PrevEntryChar(c));
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(FORM_REF_ROW, ROWS[FORM_REF_ROW].columns[0], column, text);
  int count = 0;
  createForm.refCandidates = LookupIdentCompleting(text, &count);
  createForm.refCount = createForm.refCandidates ? count : 0;
  const int first = ROWS[FORM_REF_ROW].columns[0];
  if (createForm.refCount > 0) {
    char ident[IDENT_BYTES] = {};
    RefFromDatabaseId(createForm.refCandidates[0], ident, sizeof ident);
    TextScreen::Print(FORM_REF_ROW, first, ATTR_INVERSE, "%-5s", ident);
  } else {
    TextScreen::Print(FORM_REF_ROW, first, ATTR_INVERSE, "%-5s", text);
  }
  MarkCell(FORM_REF_ROW, column);
}

// The first turn on a RAD pair, DIS, LAT or LON row that is not yet in edit fills it with dashes.
// The step then turns the dash under the cursor into a digit, and the rest stay dashes until ENT.
void EditField(int row, int key) {
  const bool next = key == KEY_RIGHT_INNER_NEXT;
  const int column = CursorColumn();
  const bool editing = Editing();
  switch (row) {
    case FORM_REF_ROW:
      EditReference(next);
      break;
    case FORM_RAD_ROW:
      if (column == ROWS[row].pairColumn) {
        if (!editing) CreateWaypointForm::FillDashes(row);
        StepPair(row, column, next, ROWS[row].pairHighest);
      } else {
        StepDigit(row, column, next, '0', '9');
      }
      break;
    case FORM_DIS_ROW:
      if (!editing) CreateWaypointForm::FillDashes(row);
      StepDigit(row, column, next, '0', '9');
      break;
    case FORM_LAT_ROW:
    case FORM_LON_ROW:
      if (!editing) CreateWaypointForm::FillDashes(row);
      if (column == HALF_FIRST_COLUMN) {
        if (row == FORM_LAT_ROW) StepHemisphere(row, column, 'N', 'S');
        else StepHemisphere(row, column, 'W', 'E');
      } else if (column == ROWS[row].pairColumn) {
        StepPair(row, column, next, ROWS[row].pairHighest);
      } else {
        StepDigit(row, column, next, '0', HighestDigit(row, column));
      }
      break;
    default:
      break;
  }
}

// The cursor to the next or previous editable column of its row, wrapping.
void StepColumn(bool next) {
  const int row = CursorRow();
  const FormRow& r = ROWS[row];
  int i = PositionOfColumn(row, CursorColumn());
  if (next) i = i < 0 || i >= r.columnCount - 1 ? 0 : i + 1;
  else i = i <= 0 ? r.columnCount - 1 : i - 1;
  CursorColumn() = r.columns[i];
  CreateWaypointForm::HighlightRow(row, ATTR_INVERSE);
  MarkCell(row, CursorColumn());
}

// Row 6 wraps to 1 and row 0 to 5.
int WrappedRow(int row) {
  if (row > FORM_LAST_ROW) return FORM_FIRST_ROW;
  if (row < FORM_FIRST_ROW) return FORM_LAST_ROW;
  return row;
}

void MoveRow(int row) {
  CreateWaypointForm::HighlightRow(CursorRow(), ATTR_NONE);
  CursorRow() = WrappedRow(row);
  CreateWaypointForm::HighlightRow(CursorRow(), ATTR_INVERSE);
  CursorColumn() = CreateWaypointForm::FirstColumn(CursorRow());
}

// ENT is offered while editing, on DIS once REF, RAD and DIS form a valid reference, on LON once
// both coordinates are complete, and on REF when candidates exist.
void UpdateEntPrompt() {
  bool on = false;
  if (Editing()) on = true;
  else if (CursorRow() == FORM_DIS_ROW) on = CreateWaypointForm::RefValid();
  else if (CursorRow() == FORM_LON_ROW) on = CreateWaypointForm::LatLonComplete();
  else if (CursorRow() == FORM_REF_ROW) on = createForm.refCount > 0;
  StatusLine::Command(on ? STATUS_ENT2_ON : STATUS_ENT2_OFF, nullptr);
}

// ENT on a complete REF row: the candidate nearest the aircraft becomes the
// reference, and its page is shown in the right half.
void TakeReference() {
  if (!CreateWaypointForm::RowComplete(FORM_REF_ROW) || createForm.refCount <= 0) return;
  const int nearest = NearestOfList(createForm.refCandidates, createForm.refCount);
  if (nearest < 0) return;
  createForm.reference = RefFromDatabaseId(createForm.refCandidates[nearest], nullptr, 0);
  if (!createForm.reference.record) return;
  SaveRightHalf(1);
  createForm.referenceView = 1;
  ShowWaypointPage(&createForm.reference, 0);
}

// ENT on USER POS? or PRES POS?: the identifier typed on row 0 is read.
bool PromptEnt() {
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(0, WPT_IDENT_COLUMN, SUP_LAST_IDENT_COLUMN, text);
  CopyText(createForm.ident, sizeof createForm.ident, text);
  if (UserWaypointTotal() >= USER_SLOT_COUNT) {
    StatusLine::Command(STATUS_SHOW_TEXT, FORM_FULL_TEXT);
    return false;
  }
  char cut[IDENT_BYTES];
  CopyText(cut, sizeof cut, createForm.ident);
  if (CutIdent(cut)[0] == '\0') {  // a waypoint without identifier would load as a free slot
    StatusLine::Command(STATUS_SHOW_TEXT, FORM_NO_IDENT_TEXT);
    return false;
  }
  if (CursorRow() == SUP_PRES_POS_ROW) {
    CreateWaypointForm::Create();
    return false;
  }
  StatusLine::Command(STATUS_SHOW_TEXT, LAT_LON_TEXT);
  supPage.formOpen = 1;
  CursorColumn() = HALF_FIRST_COLUMN;
  CreateWaypointForm::DrawPlaceholders(0);
  createForm.refCandidates = nullptr;
  createForm.refCount = 0;
  CreateWaypointForm::HighlightRow(FORM_LAT_ROW, ATTR_INVERSE);
  createForm.referenceView = 0;
  return true;
}

// The last row of a way of entry: the waypoint made when the rows are ready
// (false: the form is gone), else the cursor moved to nextRow.
bool CreateOrMove(bool ready, int nextRow) {
  if (!ready) MoveRow(nextRow);
  else if (CreateWaypointForm::Create()) return false;
  return true;
}

// ENT with the form open; false when a waypoint was made.
bool FormEnt() {
  const int row = CursorRow();
  if (createForm.referenceView) {
    SaveRightHalf(0);
    createForm.referenceView = 0;
    MoveRow(row + 1);
    return true;
  }
  const bool numberRow = row >= FORM_RAD_ROW && row <= FORM_LON_ROW;   // every row but REF
  // A row in edit that still has dashes is zero-filled, so a DIS of 2--.- becomes 200.0 before it
  // is judged.
  if (numberRow && Editing() && !CreateWaypointForm::RowComplete(row)) CreateWaypointForm::DashesToZeros(row);
  switch (row) {
    case FORM_LAT_ROW:
      if (CreateWaypointForm::RowComplete(row)) MoveRow(FORM_LON_ROW);
      break;
    case FORM_REF_ROW:
      TakeReference();
      break;
    case FORM_RAD_ROW:
      MoveRow(FORM_DIS_ROW);
      break;
    case FORM_DIS_ROW:
      return CreateOrMove(CreateWaypointForm::RefValid(), FORM_LAT_ROW);
    case FORM_LON_ROW:
      // An incomplete LON moves to row 6, which wraps to REF.
      return CreateOrMove(CreateWaypointForm::LatLonComplete(), FORM_LON_ROW + 1);
    default:
      break;
  }
  return true;
}

void Ent() {
  if (!supPage.formOpen) {
    if (!PromptEnt()) return;
  }
  if (!FormEnt()) return;
  UpdateEntPrompt();
  TextScreen::Present();
}

// In reference view, CLR drops the reference as well as restoring the half, so RefValid fails
// until one is taken again. Otherwise an edited or complete row reverts to its placeholder, with
// the cursor on its first column.
void Clr() {
  const int row = CursorRow();
  if (createForm.referenceView) {
    SaveRightHalf(0);
    createForm.referenceView = 0;
    createForm.reference.record = nullptr;
  } else if (Editing() || CreateWaypointForm::RowComplete(row)) {
    CreateWaypointForm::DrawPlaceholders(row);
    CreateWaypointForm::HighlightRow(row, ATTR_INVERSE);
    CursorColumn() = CreateWaypointForm::FirstColumn(row);
  }
}

// While a row is being edited the outer knob moves between its cells; otherwise it moves between
// rows. It does nothing in reference view.
void OuterKnob(int key) {
  if (createForm.referenceView) return;
  const bool next = key == KEY_RIGHT_OUTER_NEXT;
  if (Editing()) StepColumn(next);
  else MoveRow(CursorRow() + (next ? 1 : -1));
}

// The waypoint's position by the way it was asked for; false when there is none.
bool FormPosition(double* lat, double* lon) {
  *lat = NO_POSITION;
  *lon = NO_POSITION;
  if (supPage.formOpen && CursorRow() == FORM_LON_ROW) {
    *lat = DegreesFromDms(NumberAt(FORM_LAT_ROW, 14, 15), NumberAt(FORM_LAT_ROW, 17, 18),
                          NumberAt(FORM_LAT_ROW, 20, 21));
    if (TextScreen::GetChar(FORM_LAT_ROW, HALF_FIRST_COLUMN) == 'S') *lat = -*lat;
    *lon = DegreesFromDms(NumberAt(FORM_LON_ROW, 13, 15), NumberAt(FORM_LON_ROW, 17, 18),
                          NumberAt(FORM_LON_ROW, 20, 21));
    if (TextScreen::GetChar(FORM_LON_ROW, HALF_FIRST_COLUMN) == 'W') *lon = -*lon;
  } else if (supPage.formOpen && CursorRow() == FORM_DIS_ROW) {
    const PointRecord* ref = createForm.reference.record;
    if (!ref) return false;
    // From a pole every radial points south: no bearing names a direction there.
    if (!(std::fabs(ref->lat) < 90.0)) {
      StatusLine::Command(STATUS_SHOW_TEXT, FORM_BAD_REF_TEXT);
      return false;
    }
    // The radial is columns 17-19 plus column 21 as tenths, and the distance is columns 16-18 plus
    // column 20. The distance goes to km by NM_KM_SINGLE before the great-circle step.
    const double radial = NumberAt(FORM_RAD_ROW, 17, 19) + NumberAt(FORM_RAD_ROW, 21, 21) / 10.0;
    const double nm = NumberAt(FORM_DIS_ROW, 16, 18) + NumberAt(FORM_DIS_ROW, 20, 20) / 10.0;
    DestinationPoint(ref->lat, ref->lon, nm * NM_KM_SINGLE, radial, lat, lon);
    if (!std::isfinite(*lat) || !std::isfinite(*lon)) {
      StatusLine::Command(STATUS_SHOW_TEXT, FORM_BAD_REF_TEXT);
      return false;
    }
  } else if (!supPage.formOpen) {
    PresentPosition(lat, lon);
  }
  return *lat != NO_POSITION && *lon != NO_POSITION;
}

// The left page that asked for the waypoint hears of it.
void HandOver() {
  if (!SupPage::CurrentSup()) return;
  const int left = PageManager::LeftKind();
  if (left == LEFT_FPL) SendLeftPage(LEFT_FPL, PAGE_WAYPOINT_CREATED);
  else if (left == LEFT_DIRECT_TO) SendDirectTo(PAGE_WAYPOINT_CREATED, 0);
}

}  // namespace

namespace CreateWaypointForm {

int FirstColumn(int row) { return FormRowNumber(row) ? ROWS[row].columns[0] : -1; }

bool RowComplete(int row) {
  if (!FormRowNumber(row)) return false;
  for (int i = 0; i < ROWS[row].columnCount; ++i)
    if (TextScreen::GetChar(row, ROWS[row].columns[i]) == '-') return false;
  return true;
}

bool LatLonComplete() { return RowComplete(FORM_LAT_ROW) && RowComplete(FORM_LON_ROW); }

// The REF text, cut at its first blank, must still equal the reference's identifier. Retyping REF
// after ENT therefore invalidates it until ENT takes a new one.
bool RefValid() {
  if (!RowComplete(FORM_REF_ROW) || !RowComplete(FORM_RAD_ROW) || !RowComplete(FORM_DIS_ROW)) return false;
  if (!createForm.reference.record) return false;
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(FORM_REF_ROW, ROWS[FORM_REF_ROW].columns[0], LastCell(FORM_REF_ROW), text);
  if (char* blank = std::strchr(text, ' ')) *blank = '\0';
  return std::strncmp(text, createForm.reference.record->ident, IDENT_BYTES) == 0;
}

void FillDashes(int row) {
  if (!FormRowNumber(row)) return;
  for (int i = 0; i < ROWS[row].columnCount; ++i) {
    const int column = ROWS[row].columns[i];
    for (int c = 0; c < CellsAt(row, column); ++c) TextScreen::SetChar(row, column + c, '-');
  }
}

void DashesToZeros(int row) {
  if (!FormRowNumber(row)) return;
  for (int i = 0; i < ROWS[row].columnCount; ++i) {
    const int column = ROWS[row].columns[i];
    for (int c = 0; c < CellsAt(row, column); ++c)
      if (TextScreen::GetChar(row, column + c) == '-') TextScreen::SetChar(row, column + c, '0');
  }
}

// The whole span from the first to the last cell is set, including fixed characters between
// fields. LAT covers columns 12-21, 10 cells.
void HighlightRow(int row, uint32_t attribute) {
  if (!FormRowNumber(row)) return;
  const int first = ROWS[row].columns[0];
  TextScreen::SetAttr(row, first, LastCell(row) - first + 1, attribute);
}

// Row 0 draws rows 1-5. Each '*' becomes the degree sign before printing.
void DrawPlaceholders(int row) {
  const int first = row == 0 ? FORM_FIRST_ROW : row;
  const int last = row == 0 ? FORM_LAST_ROW : row;
  for (int r = first; r <= last && FormRowNumber(r); ++r) {
    char text[SCREEN_COLUMNS + 1];
    CopyText(text, sizeof text, ROWS[r].placeholder);
    for (char* c = text; *c != '\0'; ++c)
      if (*c == DEGREE_MARK) *c = DEGREE_SIGN;
    TextScreen::Print(r, HALF_FIRST_COLUMN, ATTR_NONE, "%s", text);
  }
  TextScreen::Present();
}

// Only ENT works while the form is closed. Keys outside the switch return before the prompt update
// and the present.
void HandleEvent(int key) {
  if (key == KEY_ENT) return Ent();
  if (!supPage.formOpen) return;   // the prompt rows take only ENT
  switch (key) {
    case KEY_CLR:
      Clr();
      break;
    case KEY_RIGHT_INNER_NEXT:
    case KEY_RIGHT_INNER_PREV:
      if (!createForm.referenceView) EditField(CursorRow(), key);
      break;
    case KEY_RIGHT_OUTER_NEXT:
    case KEY_RIGHT_OUTER_PREV:
      OuterKnob(key);
      break;
    default:
      return;
  }
  UpdateEntPrompt();
  TextScreen::Present();
}

// The new point carries only an identifier and a position. The SUP page takes the handle and
// leaves cursor mode before HandOver tells the left page.
bool Create() {
  double lat = NO_POSITION;
  double lon = NO_POSITION;
  if (!FormPosition(&lat, &lon)) return false;
  char ident[IDENT_BYTES];
  CopyText(ident, sizeof ident, createForm.ident);
  CutIdent(ident);
  if (ident[0] == '\0') {
    StatusLine::Command(STATUS_SHOW_TEXT, FORM_NO_IDENT_TEXT);
    return false;
  }
  PointRecord point = {};
  CopyText(point.ident, sizeof point.ident, ident);
  point.lat = lat;
  point.lon = lon;
  const WaypointRef ref = {WPT_SUP, &point};
  UserHandle handle = 0;
  const UserAddResult added = AddUserWaypoint(&ref, &handle);
  if (added != USER_ADDED) {  // nothing made, nothing handed on; a failed write says nothing
    if (added != USER_NOT_WRITTEN) StatusLine::Command(STATUS_SHOW_TEXT, FORM_FULL_TEXT);
    return false;
  }
  SupPage::TakeIndex(handle);
  SupPage::HandleEvent(KEY_RIGHT_CRSR);   // cursor mode ends; the next refresh draws the waypoint
  HandOver();
  return true;
}

}  // namespace CreateWaypointForm

// Both modes walk the cells in the same order, rows 0 to STATUS_ROW and left to right, so n runs
// 0..70 and a restore puts each cell back where it was saved. Only the composing buffer is
// touched.
void SaveRightHalf(int mode) {
  if (mode != 0 && mode != 1) return;
  int n = 0;
  for (int row = 0; row <= STATUS_ROW; ++row) {
    const int first = row == STATUS_ROW ? NAME_FIRST_COLUMN : HALF_FIRST_COLUMN;
    for (int column = first; column < SCREEN_COLUMNS; ++column, ++n) {
      ScreenCell& cell = textScreen.composing.cells[row * SCREEN_COLUMNS + column];
      if (mode == 1) createForm.savedHalf[n] = cell;
      else cell = createForm.savedHalf[n];
    }
  }
}

// For 47, 30 and 25 this gives 47 + 30.255 / 60 = 47.50425 degrees. The added half hundredth keeps
// a later truncation at 25.
double DegreesFromDms(int degrees, int minutes, int hundredths) {
  return degrees + (minutes + (hundredths + 0.5) / 100.0) / 60.0;
}
