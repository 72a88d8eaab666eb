// The walk over items in the writer's order, held against the item-by-item
// search it stands in for: wherever it answers, it finds what that finds.
#include "database/db_item_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace db_scan;

namespace {

constexpr const char* KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "REG_ID=", "TYPE=", "NAME="};
constexpr const char* WRITTEN[] = {"Lon=", "Lat=", "ICAO_ID=", "SKIP=", "REG_ID=", "NAME=", "TYPE="};
constexpr KeySet SET = KeySetOf(KEYS);
constexpr WriterOrder ORDER = WriterOrderOf(SET, WRITTEN, '[');

const std::string WRITER_LINE =
    "Lon=[-122.309306] Lat=[47.449000] ICAO_ID=[KSEA] SKIP=[x] REG_ID=[K1] NAME=[SEATTLE TACOMA] "
    "TYPE=[3] MORE=[y]";

struct Walk {
  bool answered;
  std::vector<long> places;   // each key's place in the line, -1 when absent
  std::vector<std::string> values;   // each key's value as read from what was found
  bool operator==(const Walk& o) const { return places == o.places && values == o.values; }
};

Walk Search(const std::string& line, bool walk) {
  ItemsFound found;
  const char* end = line.data() + line.size();
  Walk w{true, {}, {}};
  if (walk)
    w.answered = FindItemsInWriterOrder(line.data(), end, SET, ORDER, ']', &found);
  else
    FindItems(line.data(), end, SET, &found);
  for (int k = 0; k < SET.count; ++k) {
    w.places.push_back(found.at[k] ? static_cast<long>(found.at[k] - line.data()) : -1);
    char value[256] = "(absent)";
    FoundText(found, k, value, sizeof value);
    w.values.push_back(value);
  }
  return w;
}

void ExpectSameFinds(const std::string& line) {
  const Walk walk = Search(line, true);
  if (walk.answered) {
    EXPECT_TRUE(walk == Search(line, false)) << line;
  }
}

TEST(WriterOrder, AnswersForTheWritersLayoutOnlyAndThenFindsTheSame) {
  const struct {
    const char* what;
    std::string line;
    bool answered;
  } rows[] = {
      {"the writer's line", WRITER_LINE, true},
      {"cut after a whole item", WRITER_LINE.substr(0, WRITER_LINE.find(" NAME=")), true},
      {"a name without blanks", "Lon=[1] Lat=[2] ICAO_ID=[A] SKIP=[] REG_ID=[] NAME=[X] TYPE=[1]", true},
      {"a key behind a blank in a name",
       "Lon=[1] Lat=[2] ICAO_ID=[A] SKIP=[] REG_ID=[] NAME=[X TYPE=9] TYPE=[1]", false},
      {"a found key behind a blank in a name",
       "Lon=[1] Lat=[2] ICAO_ID=[A] SKIP=[] REG_ID=[] NAME=[X Lon=9] TYPE=[1]", true},
      {"a key behind a blank in a skipped item",
       "Lon=[1] Lat=[2] ICAO_ID=[A] SKIP=[ NAME=Q] REG_ID=[] NAME=[X] TYPE=[1]", false},
      {"two blanks between items", "Lon=[1]  Lat=[2] ICAO_ID=[A]", false},
      {"a tab between items", "Lon=[1]\tLat=[2] ICAO_ID=[A]", false},
      {"another order", "Lat=[2] Lon=[1] ICAO_ID=[A]", false},
      {"an item left out", "Lon=[1] Lat=[2] SKIP=[] REG_ID=[] NAME=[X] TYPE=[1]", false},
      {"a value without its close", "Lon=[1] Lat=[2", false},
      {"a key without its open", "Lon=1 Lat=[2] ICAO_ID=[A]", false},
      {"a blank at the start", " Lon=[1] Lat=[2] ICAO_ID=[A]", false},
      {"a blank at the end", "Lon=[1] Lat=[2] ICAO_ID=[A] ", false},
      {"nothing", "", false},
  };
  for (const auto& row : rows) {
    const Walk walk = Search(row.line, true);
    EXPECT_EQ(walk.answered, row.answered) << row.what;
    if (walk.answered) {
      EXPECT_TRUE(walk == Search(row.line, false)) << row.what;
    }
  }
}

// Lines one, two or three edits away from the writer's, each edit a byte of
// the layout's own (a blank, a tab, brackets, a key's first letters) put in,
// taken out or put in place of another.
TEST(WriterOrder, EditedLinesFindTheSameWhereverTheWalkAnswers) {
  const std::string pieces[] = {" ", "\t", "[", "]", "L", "N", "T", "TYPE=", "Lon=[", " R", "="};
  uint64_t state = 88172645463325252u;
  auto next = [&state](uint64_t n) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state % n;
  };
  int answered = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string line = WRITER_LINE;
    const int edits = 1 + static_cast<int>(next(3));
    for (int e = 0; e < edits && !line.empty(); ++e) {
      const size_t at = next(line.size());
      const std::string& piece = pieces[next(sizeof pieces / sizeof pieces[0])];
      switch (next(3)) {
        case 0: line.insert(at, piece); break;
        case 1: line.erase(at, 1 + next(3)); break;
        default: line.replace(at, 1, piece); break;
      }
    }
    answered += Search(line, true).answered ? 1 : 0;
    ExpectSameFinds(line);
  }
  // Edits after the last key read, or inside values, leave many lines to the walk.
  EXPECT_GT(answered, 1000);
}

}  // namespace

namespace {

// An item's end found within the line's known length, beside the search that
// stops at the terminator: its ']', the line's end, or the item room.
TEST(ItemEndInALine, EndsWhereTheTerminatedSearchEnds) {
  const std::string room(DB_ITEM_BYTES - 1, 'x');
  const std::string cases[] = {
      "SRF={HRD} LEN={1}] RNW2=[x]", "SRF={HRD} LEN={1}", "", "]", room, room + "]", room + "x]",
      room.substr(1) + "]", room.substr(2) + "]y", room.substr(9) + "]"};
  for (const std::string& text : cases) {
    const char* lineEnd = text.c_str() + text.size();
    EXPECT_EQ(ItemEnd(text.c_str(), lineEnd), ItemEnd(text.c_str())) << text.size();
  }
}

}  // namespace
