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

struct SubField {
  int column;
  int width;
};
constexpr int DATE_ROW = 1;
constexpr SubField DATE_SUBS[] = {{14, 2}, {17, 3}, {21, 1}, {22, 1}};
constexpr int TIME_ROW = 2;
constexpr SubField TIME_SUBS[] = {{12, 2}, {15, 1}, {16, 1}};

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

bool DateComplete() {
  const SelfTestPageState& s = selfTestPage;
  return s.day != 0 && s.month != -1 && s.yearTens != -1 && s.yearOnes != -1;
}

bool TimeComplete() {
  const SelfTestPageState& s = selfTestPage;
  return s.hours != -1 && s.minuteTens != -1 && s.minuteOnes != -1;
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
    case FIELD_DATE: CommitEdit(DateComplete()); break;
    case FIELD_TIME: CommitEdit(TimeComplete()); break;
    case FIELD_APPROVE: Approve(); break;
    default: break;
  }
}

void StepDateValue(bool next) {
  SelfTestPageState& s = selfTestPage;
  switch (s.dateSub) {
    case 0:
      s.day = Step(s.day, next, 1, 31, s.day != 0);
      TextScreen::Print(DATE_ROW, 14, SELECTED, "%.2d", s.day);
      break;
    case 1:
      s.month = Step(s.month, next, 0, 11, s.month != -1);
      TextScreen::Print(DATE_ROW, 17, SELECTED, "%s", MONTH_NAMES[s.month]);
      break;
    case 2:
      s.yearTens = Step(s.yearTens, next, 0, 9, s.yearTens != -1);
      TextScreen::Print(DATE_ROW, 21, SELECTED, "%.1d", s.yearTens);
      break;
    default:
      s.yearOnes = Step(s.yearOnes, next, 0, 9, s.yearOnes != -1);
      TextScreen::Print(DATE_ROW, 22, SELECTED, "%.1d", s.yearOnes);
      break;
  }
}

void StepTimeValue(bool next) {
  SelfTestPageState& s = selfTestPage;
  switch (s.timeSub) {
    case 0:
      s.hours = Step(s.hours, next, 0, 23, s.hours != -1);
      TextScreen::Print(TIME_ROW, 12, SELECTED, "%.2d", s.hours);
      break;
    case 1:
      s.minuteTens = Step(s.minuteTens, next, 0, 5, s.minuteTens != -1);
      TextScreen::Print(TIME_ROW, 15, SELECTED, "%.1d", s.minuteTens);
      break;
    default:
      s.minuteOnes = Step(s.minuteOnes, next, 0, 9, s.minuteOnes != -1);
      TextScreen::Print(TIME_ROW, 16, SELECTED, "%.1d", s.minuteOnes);
      break;
  }
}

void ClearDate() {
  SelfTestPageState& s = selfTestPage;
  s.day = 0;
  s.month = s.yearTens = s.yearOnes = -1;
}

void ClearTime() {
  SelfTestPageState& s = selfTestPage;
  s.hours = s.minuteTens = s.minuteOnes = -1;
}

// The date or the time as it is edited sub-field by sub-field.
struct EditedEntry {
  int row;
  int column;                   // its first cell
  const char* blank;            // the whole entry as the edit opens
  const SubField* subs;         // its sub-fields, left to right
  int subCount;
  int SelfTestPageState::*sub;  // the selected sub-field
  void (*clear)();              // every sub-field unset
  void (*stepValue)(bool next);
  bool (*complete)();
};
constexpr int DATE_SUB_COUNT = static_cast<int>(std::size(DATE_SUBS));
constexpr int TIME_SUB_COUNT = static_cast<int>(std::size(TIME_SUBS));
constexpr EditedEntry DATE_EDIT = {DATE_ROW, DATE_SUBS[0].column, "__ ___ __", DATE_SUBS, DATE_SUB_COUNT,
                                   &SelfTestPageState::dateSub, ClearDate, StepDateValue, DateComplete};
constexpr EditedEntry TIME_EDIT = {TIME_ROW, TIME_SUBS[0].column, "__:__", TIME_SUBS, TIME_SUB_COUNT,
                                   &SelfTestPageState::timeSub, ClearTime, StepTimeValue, TimeComplete};

void Edit(const EditedEntry& e, int event) {
  int& sub = selfTestPage.*e.sub;
  if (event == PAGE_INIT) {
    e.clear();
    sub = 0;
    TextScreen::Print(e.row, e.column, ATTR_INVERSE, "%s", e.blank);
    TextScreen::SetAttr(e.row, e.subs[0].column, e.subs[0].width, SELECTED);
    TextScreen::Present();
  } else if (IsOuter(event)) {
    sub = Step(sub, IsNext(event), 0, e.subCount - 1, true);
    SelectSub(e.row, e.subs, e.column, static_cast<int>(std::strlen(e.blank)), sub);
  } else if (IsInner(event)) {
    e.stepValue(IsNext(event));
    TextScreen::Present();
    PromptEntWhen(e.complete());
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
