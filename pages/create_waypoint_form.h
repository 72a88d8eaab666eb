// The create-user-waypoint form of the SUP page: a waypoint made at the
// present position at once (PRES POS?), or from a typed latitude and
// longitude or a reference, radial and distance (USER POS?), each row edited
// cell by cell; the new waypoint is written to users.dat and handed to the
// FPL or direct-to page that asked for it.
#pragma once

#include "database/nav_records.h"
#include "shell/text_screen.h"

constexpr int FORM_FIRST_ROW = 1;   // REF
constexpr int FORM_REF_ROW = 1;
constexpr int FORM_RAD_ROW = 2;
constexpr int FORM_DIS_ROW = 3;
constexpr int FORM_LAT_ROW = 4;
constexpr int FORM_LON_ROW = 5;
constexpr int FORM_LAST_ROW = 5;
constexpr int FORM_SAVED_CELLS = 71;   // rows 0-5 columns 12-22, row 6 columns 18-22

// The cell being edited carries both bits and no other.
constexpr uint32_t FORM_EDIT_MARK = ATTR_FLASH | ATTR_INVERSE;

// Texts of the form's refusals.
constexpr const char* FORM_FULL_TEXT = "USR DB FULL";
constexpr const char* FORM_NO_IDENT_TEXT = "ENTER IDENT";
constexpr const char* FORM_BAD_REF_TEXT = "INVALID REF";

// Module-level, navigator thread only; the cursor row and column and the
// form-open flag are the SUP page's.
struct CreateFormState {
  char ident[IDENT_BYTES] = {};           // row 0's identifier, read at ENT on a prompt row
  const DatabaseId* refCandidates = nullptr;   // LookupIdentCompleting of the REF text
  int refCount = 0;
  WaypointRef reference = {WPT_NDB, nullptr};  // taken by ENT on a complete REF row
  int referenceView = 0;                  // the reference's page is shown in the right half
  ScreenCell savedHalf[FORM_SAVED_CELLS] = {};
};
extern CreateFormState createForm;

namespace CreateWaypointForm {

// ENT, CLR and both knobs of the right side, from the SUP page.
void HandleEvent(int key);
// Computes the position and makes the waypoint; hands it to the left FPL or
// direct-to page. False when nothing was made (the reason on the status line).
bool Create();

// Row operations on the composing screen (rows 1-5).
int FirstColumn(int row);   // -1 for a row of no form
bool RowComplete(int row);  // no '-' in the row's editable cells
bool LatLonComplete();
bool RefValid();
void FillDashes(int row);
void DashesToZeros(int row);
void HighlightRow(int row, uint32_t attribute);
// The row's placeholder at attribute 0; row 0 draws rows 1-5. Presents.
void DrawPlaceholders(int row);

}  // namespace CreateWaypointForm

// 1 saves the right half's 71 cells, 0 writes them back; other modes nothing.
void SaveRightHalf(int mode);

// Degrees of an entered degrees, minutes and hundredths of a minute, taken at
// the middle of the hundredth so that the page's truncating display and a
// round trip through users.dat give back the hundredths entered.
double DegreesFromDms(int degrees, int minutes, int hundredths);
