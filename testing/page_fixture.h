// The page-test fixture: the navigator's state as the module has it at load,
// keys sent the road the navigator thread takes them (or straight into the
// dispatcher or one page), a settable clock, settings and simulator figures,
// and the presented screen read back as rows of characters and of looks.
// Natively it runs under the sanitizers; the same tests run again under wine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/key_codes.h"
#include "shell/tick_clock.h"
#include "testing/module_links.h"

namespace page_test {

// A cell's look, one letter for its attribute bits:
//   '.' none, 'I' inverse, 'F' flash, 'X' flash and inverse, 'S' small,
//   's' small right, 't' small right and transparent, '?' anything else.
char LookOf(uint32_t attr);

// The presented screen (what the drawing copies): a row's 23 characters, its
// 23 looks, one cell's attribute, the whole screen one row a line.
std::string Row(int row);
std::string Looks(int row);
uint32_t AttrAt(int row, int column);
std::string Screen();
// The composing buffer's row, before it is presented.
std::string ComposedRow(int row);

// One step of a table: an event in, then one row checked (text and looks from
// the given column on; a null text or looks is not checked).
struct Step {
  int event;          // a KeyCode or a PageEvent
  int row;            // the row read back after the event
  int column;         // the first column compared
  const char* text;   // expected characters from column on, or null
  const char* looks = nullptr;  // expected looks from column on, or null
};

// A key that Press and Dispatch do not send: another row of the screen as it stands.
constexpr int LOOK = -1000;   // no key code and no page event

// The left side's keys under the short names of the left pages' step tables.
namespace left_keys {
constexpr int CRSR = KEY_LEFT_CRSR;
constexpr int NEXT = KEY_LEFT_OUTER_NEXT;   // outer knob
constexpr int PREV = KEY_LEFT_OUTER_PREV;
constexpr int UP = KEY_LEFT_INNER_NEXT;     // inner knob
constexpr int DOWN = KEY_LEFT_INNER_PREV;
}  // namespace left_keys

using Sender = void (*)(int event);

// The key as the navigator thread handles a key taken from the queue: its
// sound, the page of the device state, then the device tick.
void Press(int key);
// Straight into the dispatcher.
void Dispatch(int event);
// Runs the steps in order through send, each failure naming its step.
void RunSteps(Sender send, const std::vector<Step>& steps);
// The same, each row compared over width cells from the step's column (one half of the screen).
void RunSteps(Sender send, const std::vector<Step>& steps, int width);

// The tick count every module call sees.
void SetClockMs(uint32_t ms);
// The simulator's indicated altitude and altimeter setting.
void SetSimFigures(double altitudeFt, double kohlsmanInHg);
// A key of the settings as the module would read it; "" removes it.
void SetSetting(const char* section, const char* key, const std::string& text);
// What the module last wrote into a key; "" when nothing.
std::string WrittenSetting(const char* section, const char* key);
// The local date every module call sees: 5 March 2024, "05 MAR 24" on the screens.
constexpr LocalDate FIXTURE_DATE = {5, 3, 2024};

// Puts placeholder rows in the page table for the NDB, VOR, APT, INT and SUP
// kinds and the left OTH kind, for tests of the dispatcher that want its
// routing without those pages' own rows; the fixture puts the module's rows back.
void PlaceholderWaypointRows();
// The NAV rows of both sides by the same placeholder.
void PlaceholderNavRows();

// Each test starts from the module's state at load with the device off, the
// navigator's own wiring (no database files, builder, sounds or menu: those
// links keep their defaults in every build), a clock at 1000 ms, no
// settings and no simulator flight plan (a test publishes one with
// testing/gps_plan.h, for "AFP->FPL0"); links a test changes are
// put back afterwards.
class PageFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Power on and pass the start-up screen: its stamp at 1000, the self test at 6000.
  void PowerOnToSelfTest();
  // On to operation with a database reported present.
  void PowerOnToOperating();

 private:
  ModuleLinks saved{};
};

}  // namespace page_test
