// SET 0-3: the database update on the ground, the present position, the
// simulator's date and time, and the nearest-airport criteria.
#pragma once

enum Set0UpdateState : int {
  SET0_IDLE = 0,         // nothing offered
  SET0_PROMPT = 1,       // "UPDATE PUBLISHED DB" and the ENT annunciator
  SET0_ACKNOWLEDGE = 2,  // the build has run: "ACKNOWLEDGE?"
};

constexpr int SET_MASK_IDLE = 0x18380;     // CRSR, CLR, inner knob, ENT
constexpr int SET_MASK_CURSOR = 0x1B380;   // and the outer knob, while SET 3 edits
constexpr int SET_PAGE_COUNT = 4;
// SET 3's MIN LENGTH: its range and its step, ft.
constexpr int MIN_RUNWAY_LOWEST_FT = 1000;
constexpr int MIN_RUNWAY_HIGHEST_FT = 5000;
constexpr int MIN_RUNWAY_STEP_FT = 100;

// Navigator thread only; PAGE_INIT at power-on gives these values again.
struct SetPagesState {
  int page = 1;                          // SET page shown, 0..3
  int cursor = 0;                        // SET 0 update prompt or SET 3 editing
  int set0State = SET0_IDLE;             // Set0UpdateState
  int criteriaField = 0;                 // SET 3 field under the cursor: 0 MIN LENGTH, 1 SURFACE
  int minRunwayFt = MIN_RUNWAY_HIGHEST_FT;  // shortest longest runway of a nearest airport, ft
  int surfaceIndex = 0;                  // always 0: the SURFACE row reads "HRD"
  int keyMask = SET_MASK_IDLE;           // KeyCode bits the pages take now
};
extern SetPagesState setPages;

// Navigator thread, as the page's events.
namespace SetPages {
// The page table's pair: HandleEvent takes a PageEvent or a KeyCode and
// answers 0; Accepts is non-zero when the pages take the key now.
int HandleEvent(int event);
int Accepts(int key);
// 1 while SET 0 is the SET page shown, else 0.
int IsSet0Current();
// CRSR on SET 0, only at rest on the ground: the cursor on offers the update
// (the ENT annunciator on), off withdraws an offer not yet taken.
void ToggleUpdateCursor();
// SET 3: CRSR toggles the cursor; with it on the outer knob switches the
// field and the inner knob steps MIN LENGTH by 100 ft within 1000..5000.
void EditCriteria(int key);
// The next or previous SET page, 0..3 round, shown at once.
void NextPage();
void PrevPage();
// SET 0 to SET 3 drawn in full on the left half and presented.
void RenderSet0();
void RenderSet1();
void RenderSet2();
void RenderSet3();
}  // namespace SetPages

// The nearest-airport criterion of SET 3 in ft, 1000..5000, read by the
// nearest lists.
int NearestAirportMinRunwayFt();
