// The self-test page's input: the field cursor, the date, time, zone and
// barometer entries, and APPROVE?.
#pragma once

constexpr int SELF_TEST_FIELD_COUNT = 7;   // the fields the cursor steps through
constexpr int TIME_ZONE_COUNT = 19;        // the entries of TIME_ZONE_NAMES

// Navigator thread only; lives until the module is unloaded.
struct SelfTestPageState {
  int cursor = 0;       // the current field, 0..6
  int editing = 0;      // a date or time edit is open on the current field
  int zoneIndex = 0;    // into TIME_ZONE_NAMES; kept across power cycles
  int day = 0;          // 0 not set, else 1..31
  int month = -1;       // -1 not set, else 0..11
  int yearTens = -1;    // -1 not set, else 0..9
  int yearOnes = -1;    // -1 not set, else 0..9
  int dateSub = 0;      // selected date sub-field, 0..3
  int hours = -1;       // -1 not set, else 0..23
  int minuteTens = -1;  // -1 not set, else 0..5
  int minuteOnes = -1;  // -1 not set, else 0..9
  int timeSub = 0;      // selected time sub-field, 0..2
};
extern SelfTestPageState selfTestPage;

// Navigator thread, during the self-test only.
namespace SelfTestPage {
// PAGE_INIT (the cursor to its first field, no edit open) or a key: the outer
// knob moves the cursor or a date or time sub-field, the inner knob changes
// the field, ENT enters or approves.
void HandleEvent(int event);
// The date or time edit: PAGE_INIT opens it blank on its first sub-field; the
// outer knob selects a sub-field, the inner knob steps its value and ENT is
// offered once every sub-field is set. Other events change nothing.
void EditDate(int event);
void EditTime(int event);
}  // namespace SelfTestPage
