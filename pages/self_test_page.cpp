// The self-test page: moving between its fields, editing the date and time,
// stepping the zone and barometer digits, and approving.
#include "pages/self_test_page.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "shell/database_status_page.h"
#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/month_names.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

SelfTestPageState selfTestPage;

namespace {

struct SelfTestField {
  int row;
  int column;
  int width;
  uint32_t attr;     // highlight while the cursor is on the field
  int asksEnt;       // the field asks for ENT
  uint32_t entAttr;  // attribute of the ENT prompt for this field
};

enum { FIELD_DATE, FIELD_TIME, FIELD_ZONE, FIELD_INCHES, FIELD_TENTHS, FIELD_HUNDREDTHS, FIELD_APPROVE };

constexpr SelfTestField FIELDS[] = {
    {1, 14, 9, ATTR_INVERSE, 0, 0},
    {2, 12, 5, ATTR_INVERSE, 0, 0},
    {2, 20, 3, ATTR_INVERSE, 0, 0},
    {4, 17, 2, ATTR_INVERSE, 0, 0},
    {4, 20, 1, ATTR_INVERSE, 0, 0},
    {4, 21, 1, ATTR_INVERSE, 0, 0},
    {5, 14, 8, ATTR_FLASH | ATTR_INVERSE, 1, ATTR_FLASH},
};
static_assert(sizeof FIELDS / sizeof FIELDS[0] == SELF_TEST_FIELD_COUNT, "one row per self-test field");

// One sub-field of the date or the time: its cells, the value it sets and
// that value's range.
struct SubField {
  int column;
  int width;                        // cells; the value printed with as many digits
  int SelfTestPageState::*value;
  int first;                        // the value's range
  int last;
  int unset;                        // the value before the first step
  const char* const* names;         // printed by name when not null
};
constexpr int DATE_ROW = 1;
constexpr SubField DATE_SUBS[] = {{14, 2, &SelfTestPageState::day, 1, 31, 0, nullptr},
                                  {17, 3, &SelfTestPageState::month, 0, 11, -1, MONTH_NAMES},
                                  {21, 1, &SelfTestPageState::yearTens, 0, 9, -1, nullptr},
                                  {22, 1, &SelfTestPageState::yearOnes, 0, 9, -1, nullptr}};
constexpr int TIME_ROW = 2;
constexpr SubField TIME_SUBS[] = {{12, 2, &SelfTestPageState::hours, 0, 23, -1, nullptr},
                                  {15, 1, &SelfTestPageState::minuteTens, 0, 5, -1, nullptr},
                                  {16, 1, &SelfTestPageState::minuteOnes, 0, 9, -1, nullptr}};

// The date or the time as it is edited sub-field by sub-field.
struct EditedEntry {
  int row;
  const char* blank;            // the whole entry as the edit opens, from the first sub-field's column
  const SubField* subs;         // its sub-fields, left to right
  int subCount;
  int SelfTestPageState::*sub;  // the selected sub-field
};
constexpr EditedEntry DATE_EDIT = {DATE_ROW, "__ ___ __", DATE_SUBS, static_cast<int>(std::size(DATE_SUBS)),
                                   &SelfTestPageState::dateSub};
constexpr EditedEntry TIME_EDIT = {TIME_ROW, "__:__", TIME_SUBS, static_cast<int>(std::size(TIME_SUBS)),
                                   &SelfTestPageState::timeSub};

constexpr const char* TIME_ZONE_NAMES[] = {"UTC", "GST", "GDT", "ATS", "ATD", "EST", "EDT",
                                           "CST", "CDT", "MST", "MDT", "PST", "PDT", "AKS",
                                           "AKD", "HAS", "HAD", "SST", "SDT"};
static_assert(sizeof TIME_ZONE_NAMES / sizeof TIME_ZONE_NAMES[0] == TIME_ZONE_COUNT, "19 zone names");

constexpr int ENT_ROW = 6;
constexpr int ENT_COLUMN = 14;
constexpr int BARO_ROW = 4;
constexpr uint32_t SELECTED = ATTR_INVERSE | ATTR_FLASH;

// One wrapping step of a value in first..last; an unset value starts at
// first going up and at last going down.
int Step(int value, bool next, int first, int last, bool set) {
  if (!set) return next ? first : last;
  if (next) return value >= last ? first : value + 1;
  return value <= first ? last : value - 1;
}

bool IsNext(int key) { return key == KEY_RIGHT_OUTER_NEXT || key == KEY_RIGHT_INNER_NEXT; }
bool IsOuter(int key) { return key == KEY_RIGHT_OUTER_NEXT || key == KEY_RIGHT_OUTER_PREV; }
bool IsInner(int key) { return key == KEY_RIGHT_INNER_NEXT || key == KEY_RIGHT_INNER_PREV; }

// A barometer cell's digit; a cell holding no digit counts as 0.
int DigitAt(int row, int column) {
  char ch = TextScreen::GetChar(row, column);
  return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

// Every sub-field of the entry has a value.
bool Complete(const EditedEntry& e) {
  for (int i = 0; i < e.subCount; ++i)
    if (selfTestPage.*e.subs[i].value == e.subs[i].unset) return false;
  return true;
}

void PromptEntWhen(bool complete) {
  if (!complete) return;
  TextScreen::Print(ENT_ROW, ENT_COLUMN, ATTR_FLASH, "ENT");
  TextScreen::Present();
}

void SelectSub(int row, const SubField* subs, int first, int width, int sub) {
  TextScreen::SetAttr(row, first, width, ATTR_INVERSE);
  TextScreen::SetAttr(row, subs[sub].column, subs[sub].width, SELECTED);
  TextScreen::Present();
}

void MoveCursor(int key) {
  int old = selfTestPage.cursor;
  int next = key == KEY_RIGHT_OUTER_NEXT ? (old + 1) % SELF_TEST_FIELD_COUNT
                                         : (old + SELF_TEST_FIELD_COUNT - 1) % SELF_TEST_FIELD_COUNT;
  const SelfTestField& from = FIELDS[old];
  const SelfTestField& to = FIELDS[next];
  TextScreen::SetAttr(from.row, from.column, from.width, ATTR_NONE);
  if (from.asksEnt) TextScreen::Print(ENT_ROW, ENT_COLUMN, ATTR_NONE, "   ");
  TextScreen::SetAttr(to.row, to.column, to.width, to.attr);
  if (to.asksEnt) TextScreen::Print(ENT_ROW, ENT_COLUMN, to.entAttr, "ENT");
  TextScreen::Present();
  selfTestPage.cursor = next;
}

void StepZone(int key) {
  selfTestPage.zoneIndex = Step(selfTestPage.zoneIndex, IsNext(key), 0, TIME_ZONE_COUNT - 1, true);
  TextScreen::Print(2, 20, ATTR_INVERSE, "%s", TIME_ZONE_NAMES[selfTestPage.zoneIndex]);
  TextScreen::Present();
}

void StepInches(int key) {
  int value = 10 * DigitAt(BARO_ROW, 17) + DigitAt(BARO_ROW, 18);
  TextScreen::Print(BARO_ROW, 17, ATTR_INVERSE, "%.2d", Step(value, IsNext(key), 0, 99, true));
  TextScreen::Present();
}

void StepDigit(int key, int column) {
  TextScreen::Print(BARO_ROW, column, ATTR_INVERSE, "%.1d", Step(DigitAt(BARO_ROW, column), IsNext(key), 0, 9, true));
  TextScreen::Present();
}

void InnerKnob(int key) {
  switch (selfTestPage.cursor) {
    case FIELD_DATE:
    case FIELD_TIME: {
      void (*edit)(int) = selfTestPage.cursor == FIELD_DATE ? SelfTestPage::EditDate : SelfTestPage::EditTime;
      if (selfTestPage.editing) {
        edit(key);
      } else {
        edit(PAGE_INIT);
        selfTestPage.editing = 1;
      }
      break;
    }
    case FIELD_ZONE: StepZone(key); break;
    case FIELD_INCHES: StepInches(key); break;
    case FIELD_TENTHS: StepDigit(key, 20); break;
    case FIELD_HUNDREDTHS: StepDigit(key, 21); break;
    default: break;
  }
}

void CommitEdit(bool complete) {
  if (!selfTestPage.editing || !complete) return;
  const SelfTestField& field = FIELDS[selfTestPage.cursor];
  selfTestPage.editing = 0;
  TextScreen::SetAttr(field.row, field.column, field.width, ATTR_INVERSE);
  TextScreen::Print(ENT_ROW, ENT_COLUMN, ATTR_NONE, "   ");
  TextScreen::Present();
}

void Approve() {
  device.selfTestCdi = 0;
  int next = DatabaseStatusPage::HandleEvent(PAGE_INIT);
  deviceState = next == -1 ? DEVICE_DB_STATUS : next;
}

void Enter() {
  switch (selfTestPage.cursor) {
    case FIELD_DATE: CommitEdit(Complete(DATE_EDIT)); break;
    case FIELD_TIME: CommitEdit(Complete(TIME_EDIT)); break;
    case FIELD_APPROVE: Approve(); break;
    default: break;
  }
}

// One step of the selected sub-field's value, printed selected.
void StepValue(const EditedEntry& e, bool next) {
  const SubField& f = e.subs[selfTestPage.*e.sub];
  int& v = selfTestPage.*f.value;
  v = Step(v, next, f.first, f.last, v != f.unset);
  if (f.names) TextScreen::Print(e.row, f.column, SELECTED, "%s", f.names[v]);
  else TextScreen::Print(e.row, f.column, SELECTED, "%.*d", f.width, v);
}

void Edit(const EditedEntry& e, int event) {
  int& sub = selfTestPage.*e.sub;
  const int column = e.subs[0].column;
  if (event == PAGE_INIT) {
    for (int i = 0; i < e.subCount; ++i) selfTestPage.*e.subs[i].value = e.subs[i].unset;
    sub = 0;
    TextScreen::Print(e.row, column, ATTR_INVERSE, "%s", e.blank);
    TextScreen::SetAttr(e.row, column, e.subs[0].width, SELECTED);
    TextScreen::Present();
  } else if (IsOuter(event)) {
    sub = Step(sub, IsNext(event), 0, e.subCount - 1, true);
    SelectSub(e.row, e.subs, column, static_cast<int>(std::strlen(e.blank)), sub);
  } else if (IsInner(event)) {
    StepValue(e, IsNext(event));
    TextScreen::Present();
    PromptEntWhen(Complete(e));
  }
}

}  // namespace

namespace SelfTestPage {

void HandleEvent(int event) {
  if (event == PAGE_INIT) {
    selfTestPage.editing = 0;
    selfTestPage.cursor = device.kohlsman ? FIELD_APPROVE : FIELD_INCHES;
  } else if (IsOuter(event)) {
    if (selfTestPage.editing && selfTestPage.cursor == FIELD_DATE) EditDate(event);
    else if (selfTestPage.editing && selfTestPage.cursor == FIELD_TIME) EditTime(event);
    else MoveCursor(event);
  } else if (IsInner(event)) {
    InnerKnob(event);
  } else if (event == KEY_ENT) {
    Enter();
  }
}

void EditDate(int event) { Edit(DATE_EDIT, event); }

void EditTime(int event) { Edit(TIME_EDIT, event); }

}  // namespace SelfTestPage
