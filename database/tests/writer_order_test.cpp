// The walk over items in the writer's order, held against the item-by-item
// search it stands in for: wherever it answers, it finds what that finds.
#include "database/db_item_scan.h"

#include "database/db_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace db_scan;

namespace {

// The keys both searches look for; Search reports each one by its index k below SET.count, so a
// key's place and value land in the same slot of a Walk whichever search ran.
constexpr const char* KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "REG_ID=", "TYPE=", "NAME="};
// The items in the writer's order, which WRITER_LINE follows; SKIP= is written but not searched
// for, so the walk must step over an item that matches no key of SET.
constexpr const char* WRITTEN[] = {"Lon=", "Lat=", "ICAO_ID=", "SKIP=", "REG_ID=", "NAME=", "TYPE="};
constexpr KeySet SET = KeySetOf(KEYS);
// '[' is the open that starts each written value; the matching close, ']', is passed to the walk
// itself in Search.
constexpr WriterOrder ORDER = WriterOrderOf(SET, WRITTEN, '[');

// One line in exactly the WRITTEN order, with a blank inside the name's value and MORE=, an item
// neither list names, after the last key read.
const std::string WRITER_LINE =
    "Lon=[-122.309306] Lat=[47.449000] ICAO_ID=[KSEA] SKIP=[x] REG_ID=[K1] NAME=[SEATTLE TACOMA] "
    "TYPE=[3] MORE=[y]";

// operator== leaves out answered, so a walk that answered can be held against the general search,
// which has no answer to give.
struct Walk {
  bool answered;
  std::vector<long> places;   // each key's place in the line, -1 when absent
  std::vector<std::string> values;   // each key's value as read from what was found
  bool operator==(const Walk& o) const { return places == o.places && values == o.values; }
};

// With walk set, runs the writer-order walk and keeps whether it answered; otherwise runs
// FindItems and answered stays true. Both read each key's place and text from their own ItemsFound
// in the same way, so two Walks differ only where the searches found different things.
Walk Search(const std::string& line, bool walk) {
  ItemsFound found;
  const char* end = line.data() + line.size();
  Walk w{true, {}, {}};
  if (walk)
    w.answered = FindItemsInWriterOrder(line.data(), end, SET, ORDER, ']', &found);
  else
    FindItems(line.data(), end, SET, &found);
  for (int k = 0; k < SET.count; ++k) {
    // The place is the offset of what found.at[k] points to, so equal places mean both searches
    // point at the same byte.
    w.places.push_back(found.at[k] ? static_cast<long>(found.at[k] - line.data()) : -1);
    // Each key's buffer starts from the same text in both searches, so whatever FoundText writes
    // or leaves there is compared like for like.
    char value[256] = "(absent)";
    FoundText(found, k, value, sizeof value);
    w.values.push_back(value);
  }
  return w;
}

// A walk that declines makes no claim, so only an answering walk is compared with the general
// search.
void ExpectSameFinds(const std::string& line) {
  const Walk walk = Search(line, true);
  if (walk.answered) {
    EXPECT_TRUE(walk == Search(line, false)) << line;
  }
}

// The walk must decline on any break in the layout: another order, a left-out item, a blank or tab
// out of place, a missing open or close, or a searched key not yet found behind a blank in a
// value. A key already found, as Lon= in the name, does not stop it.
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
  // Rows that must answer are also held against FindItems; declined rows are compared with
  // nothing.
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
  // Fragments of the layout itself, so the edits make near-miss lines: separators, brackets, key
  // starts, a whole key and a whole opened item.
  const std::string pieces[] = {" ", "\t", "[", "]", "L", "N", "T", "TYPE=", "Lon=[", " R", "="};
  // A fixed seed makes the 20000 trials the same on every run, so a failing line comes back each
  // time.
  uint64_t state = 88172645463325252u;
  // An xorshift step with shifts 13, 7 and 17; next(n) gives a value in 0..n-1.
  auto next = [&state](uint64_t n) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state % n;
  };
  int answered = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string line = WRITER_LINE;
    const int edits = 1 + static_cast<int>(next(3));
    // Stopping once the line is empty keeps next(line.size()) from taking a remainder by zero.
    for (int e = 0; e < edits && !line.empty(); ++e) {
      const size_t at = next(line.size());
      const std::string& piece = pieces[next(sizeof pieces / sizeof pieces[0])];
      switch (next(3)) {
        case 0: line.insert(at, piece); break;
        // Takes out 1 to 3 bytes; std::string::erase shortens a count that runs past the end to
        // the bytes left, so an erase at the last byte stays in range.
        case 1: line.erase(at, 1 + next(3)); break;
        // The byte at the place gives way to the whole piece, which may lengthen the line.
        default: line.replace(at, 1, piece); break;
      }
    }
    // The answers are counted here; ExpectSameFinds runs the walk again and compares only where it
    // answers.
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
  // room is one character short of DB_ITEM_BYTES, so the x runs end a few bytes under, at or past
  // the item's room, some with a ']' and one with text after it.
  const std::string room(DB_ITEM_BYTES - 1, 'x');
  const std::string cases[] = {
      "SRF={HRD} LEN={1}] RNW2=[x]", "SRF={HRD} LEN={1}", "", "]", room, room + "]", room + "x]",
      room.substr(1) + "]", room.substr(2) + "]y", room.substr(9) + "]"};
  for (const std::string& text : cases) {
    const char* lineEnd = text.c_str() + text.size();
    // c_str puts a terminator exactly at lineEnd, so the search bounded by length and the one
    // stopping at the terminator see the same end.
    EXPECT_EQ(ItemEnd(text.c_str(), lineEnd), ItemEnd(text.c_str())) << text.size();
  }
}

}  // namespace

namespace {

// The fast readers of the writer's lines held against the readers they stand
// in for: lines of the writer's layout changed one way at a time, and wherever
// the fast reader answers, every field as the general reader gives it.

// Every one-byte-or-piece edit of line: each piece put in at, and in place of,
// every place, and every byte taken out.
std::vector<std::string> EditsOf(const std::string& line, const std::vector<std::string>& pieces) {
  // For each place: each piece put in before the byte there, each piece in place of that byte,
  // then that byte taken out. For "ab" and the one piece "x" that gives three insertions, two
  // replacements and two deletions, seven lines.
  std::vector<std::string> lines;
  for (size_t at = 0; at <= line.size(); ++at) {
    for (const std::string& piece : pieces) {
      lines.push_back(line.substr(0, at) + piece + line.substr(at));
      if (at < line.size()) lines.push_back(line.substr(0, at) + piece + line.substr(at + 1));
    }
    if (at < line.size()) lines.push_back(line.substr(0, at) + line.substr(at + 1));
  }
  return lines;
}

// Comparing bits makes two NaNs with the same bits equal, where == would not, and tells 0.0 from
// -0.0, where == would not.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Texts are compared by strcmp, doubles by their bits and the other fields by ==.
bool SameRunway(const RunwayItem& a, const RunwayItem& b) {
  return std::strcmp(a.surface, b.surface) == 0 && SameBits(a.centreLat, b.centreLat) &&
         SameBits(a.centreLon, b.centreLon) && a.primaryNumber == b.primaryNumber &&
         a.primarySide == b.primarySide && a.secondaryNumber == b.secondaryNumber &&
         a.secondarySide == b.secondarySide && SameBits(a.lengthM, b.lengthM) &&
         SameBits(a.widthM, b.widthM) && SameBits(a.headingDeg, b.headingDeg) &&
         a.pattern == b.pattern && a.lighting == b.lighting &&
         std::strcmp(a.primaryIls, b.primaryIls) == 0 && std::strcmp(a.secondaryIls, b.secondaryIls) == 0;
}

// A facilities line as the loader reads it without the fast reader.
struct Facilities {
  bool facilities = false;   // the loader takes the line for a facilities line
  int32_t runways = 0, coms = 0;
  std::vector<RunwayItem> runwayItems;
  std::vector<ComRecord> comItems;
};

// Finds the airport-line items, decides whether the line is a facilities line, parses the counts,
// finds the RNW and COM items for those counts and parses each one found, bounded by the line's
// end.
Facilities GeneralFacilities(const std::string& line) {
  Facilities f;
  AirportLineItems items;
  FindAirportLineItems(line.c_str(), line.size(), &items);
  const char* ident = items.at[AIRPORT_KEY_IDENT];
  const char* counts = items.at[AIRPORT_KEY_RUNWAYS];
  // A facilities line has a runway-count item opened by '[' and no identifier item opened by '[';
  // FastAirportLineAgrees asks for the reverse on airport lines.
  f.facilities = counts && *counts == '[' && !(ident && *ident == '[');
  ParseFacilityCounts(items, &f.runways, &f.coms);
  FacilityItems found;
  FindFacilityItems(items, f.runways, f.coms, &found);
  const char* end = line.c_str() + line.size();
  // An item the counts promise but FindFacilityItems did not find stays zero-filled, so each
  // vector holds the counted number of entries.
  for (int32_t n = 0; n < f.runways; ++n) {
    RunwayItem item = {};
    if (found.runways[n]) ParseRunwayItemIn(found.runways[n], end, &item);
    f.runwayItems.push_back(item);
  }
  for (int32_t n = 0; n < f.coms; ++n) {
    ComRecord com = {};
    if (found.coms[n]) ParseComItemIn(found.coms[n], end, &com);
    f.comItems.push_back(com);
  }
  return f;
}

// Whether the fast reader answers; where it does, it must read what the
// general reader reads.
bool FastFacilitiesAgree(const std::string& line, WrittenFacilities* written) {
  // When the fast reader declines there is nothing to compare; the line is left to the general
  // reader.
  if (!ReadWrittenFacilities(line.c_str(), line.size(), written)) return false;
  const Facilities f = GeneralFacilities(line);
  EXPECT_TRUE(f.facilities) << line;
  EXPECT_EQ(written->runwayCount, f.runways) << line;
  EXPECT_EQ(written->comCount, f.coms) << line;
  // Both counts bound the loops, so a count mismatch, already reported above, cannot index past
  // either reader's items.
  for (int32_t n = 0; n < f.runways && n < written->runwayCount; ++n)
    EXPECT_TRUE(SameRunway(written->runways[n], f.runwayItems[n])) << "RNW" << n + 1 << " of " << line;
  for (int32_t n = 0; n < f.coms && n < written->comCount; ++n) {
    EXPECT_EQ(written->coms[n].comType, f.comItems[n].comType) << "COM" << n + 1 << " of " << line;
    EXPECT_EQ(written->coms[n].freqHz, f.comItems[n].freqHz) << "COM" << n + 1 << " of " << line;
  }
  return true;
}

// The writer's own facilities line.
std::string WrittenFacilitiesLine(int runways, int coms) {
  // The writer writes to a FILE, so the line goes through a scratch file in the working directory
  // and is read back; an empty result means the file could not be opened.
  const char* name = "writer_order_facilities.tmp";
  std::FILE* file = std::fopen(name, "w+b");
  if (!file) return "";
  for (int n = 1; n <= runways; ++n) {
    RunwayItem r = {};
    // Values vary with n so no two runways read alike: n = 1 gives HRD, numbers 4 and 22, sides 1
    // and 1, ILS IHK; n = 2 gives SFT, 5 and 23, sides 2 and 0, ILS 0.
    std::snprintf(r.surface, sizeof r.surface, "%s", n % 2 ? "HRD" : "SFT");
    r.centreLat = -23.530010 + n;
    r.centreLon = 133.687709 - n;
    r.primaryNumber = 3 + n;
    r.primarySide = n % 3;
    r.secondaryNumber = 21 + n;
    r.secondarySide = 2 - n % 3;
    r.lengthM = 662.213047 * n;
    r.widthM = 39.93;
    r.headingDeg = 34.416934 + n;
    r.pattern = n;
    r.lighting = 7;
    std::snprintf(r.primaryIls, sizeof r.primaryIls, "%s", n == 1 ? "IHK" : "0");
    std::snprintf(r.secondaryIls, sizeof r.secondaryIls, "0");
    WriteRunwayItem(file, n, r);
  }
  for (int n = 1; n <= coms; ++n) {
    ComRecord com = {};
    com.comType = n;
    // COM n gets 118100000 + 25000 × n Hz, so COM1 is 118125000, the value the layout test
    // replaces.
    com.freqHz = 118100000 + 25000 * n;
    WriteComItem(file, n, com);
  }
  // The counts close the line; for two runways and two COMs the layout test finds them as RNWS=[2]
  // and COMS=[2].
  WriteFacilitiesEnd(file, runways, coms);
  std::string line;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) line += static_cast<char>(c);
  std::fclose(file);
  std::remove(name);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// Twelve writer lines, from no items up to twelve runways and three COMs; the fast reader must
// answer each, agree with the general reader and report the counts written.
TEST(WrittenFacilities, TheWritersLineReadAsTheGeneralReaderReadsIt) {
  WrittenFacilities written;
  for (int runways : {0, 1, 2, 12})
    for (int coms : {0, 1, 3}) {
      const std::string line = WrittenFacilitiesLine(runways, coms);
      ASSERT_FALSE(line.empty());
      EXPECT_TRUE(FastFacilitiesAgree(line, &written)) << line;
      EXPECT_EQ(written.runwayCount, runways);
      EXPECT_EQ(written.comCount, coms);
    }
}

// Each row breaks the writer's layout in one way, and the fast reader must decline every row.
TEST(WrittenFacilities, AnyOtherLayoutLeftToTheGeneralReader) {
  const std::string line = WrittenFacilitiesLine(2, 2);
  // with replaces the first place where from occurs; if from is missing, that is reported and the
  // line comes back unchanged.
  auto with = [&line](const std::string& from, const std::string& to) {
    std::string l = line;
    const size_t at = l.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? l : l.replace(at, from.size(), to);
  };
  // One byte more than DB_ITEM_BYTES, enough to push a runway or COM item past its room.
  const std::string room(DB_ITEM_BYTES, 'x');
  const struct {
    const char* what;
    std::string line;
  } rows[] = {
      {"a blank in a value", with("SRF={HRD}", "SRF={H D}")},
      {"a key behind a blank in a value", with("PI={IHK}", "PI={I SI={9}")},
      {"a tab in a value", with("SRF={HRD}", "SRF={H\tD}")},
      {"a close of items in a value", with("SRF={HRD}", "SRF={H]D}")},
      {"a close of items in a COM value", with("TYPE={1}", "TYPE={1]}")},
      {"a blank in a COM value", with("TYPE={1}", "TYPE={1 }")},
      {"runway keys in another order", with("PN={4} PD={1}", "PD={1} PN={4}")},
      {"a runway key left out", with(" WID={39.930000}", "")},
      {"a runway item left out", with(line.substr(0, line.find("RNW2=")), "")},
      {"runway items in another order", with("RNW1=", "RNW3=")},
      {"a runway number with a leading zero", with("RNW1=", "RNW01=")},
      {"a COM number repeated", with("COM2=", "COM1=")},
      {"COM items before runways", with(line.substr(0, line.find("COM1=")), "") + " RNW1=[x]"},
      {"more runways counted than the line holds", with("RNWS=[2]", "RNWS=[3]")},
      {"fewer COMs counted than the line holds", with("COMS=[2]", "COMS=[1]")},
      {"a count with a sign", with("RNWS=[2]", "RNWS=[+2]")},
      {"a count with a point", with("COMS=[2]", "COMS=[2.0]")},
      {"an item after the counts", line + " RNW3=[x]"},
      {"a blank at the end", line + " "},
      {"two blanks between items", with("}] COM1=", "}]  COM1=")},
      {"an airport line's key", with("RNWS=[2]", "ICAO_ID=[X] RNWS=[2]")},
      {"a runway item beyond its room", with("SRF={HRD}", "SRF={" + room + "}")},
      {"a COM item beyond its room", with("FREQ={118125000}", "FREQ={" + room + "}")},
      {"no counts", line.substr(0, line.find("RNWS="))},
      {"nothing", ""},
  };
  WrittenFacilities written;
  for (const auto& row : rows) {
    EXPECT_FALSE(FastFacilitiesAgree(row.line, &written)) << row.what;
  }
  // A runway item of the most characters its room holds is the fast reader's;
  // one more, and the general reader cuts it.
  const size_t itemChars = line.find("}] RNW2=") + 1 - (line.find("RNW1=[") + 6);
  const size_t most = DB_ITEM_BYTES - 2;
  const std::string fits(most - itemChars + 3, 'x'), over(most - itemChars + 4, 'x');
  EXPECT_TRUE(FastFacilitiesAgree(with("SRF={HRD}", "SRF={" + fits + "}"), &written));
  EXPECT_FALSE(FastFacilitiesAgree(with("SRF={HRD}", "SRF={" + over + "}"), &written));
  // The same for COM1, whose FREQ value 118125000 has nine characters: comFits makes the item
  // exactly most characters long, comOver one more.
  const size_t comChars = line.find("}] COM2=") + 1 - (line.find("COM1=[") + 6);
  const std::string comFits(most - comChars + 9, '1'), comOver(most - comChars + 10, '1');
  EXPECT_TRUE(FastFacilitiesAgree(with("FREQ={118125000}", "FREQ={" + comFits + "}"), &written));
  EXPECT_FALSE(FastFacilitiesAgree(with("FREQ={118125000}", "FREQ={" + comOver + "}"), &written));
}

// Every one-piece edit of a writer line with two runways and two COMs; wherever the fast reader
// answers, it must read what the general reader reads.
TEST(WrittenFacilities, EditedLinesReadTheSameWhereverTheFastReaderAnswers) {
  const std::string line = WrittenFacilitiesLine(2, 2);
  const std::vector<std::string> pieces = {" ", "\t", "[", "]", "{", "}", "=", "0", "1", "-", ".",
                                           "R", "C", "RNW", "RNWS=[", "COM1=[", " RNW2=[", "x"};
  WrittenFacilities written;
  int answered = 0, lines = 0;
  for (const std::string& edited : EditsOf(line, pieces)) {
    ++lines;
    answered += FastFacilitiesAgree(edited, &written) ? 1 : 0;
  }
  // Edits inside values leave many lines to the fast reader, and many not.
  EXPECT_GT(answered, lines / 10);
  EXPECT_LT(answered, lines / 2);
}

// An airport line: the items as the loader finds them, and the record.
bool FastAirportLineAgrees(const std::string& line) {
  // Where the fast finder answers, the general finder must see an identifier item opened by '['
  // and no runway-count item opened by '['.
  ItemsFound found;
  if (!FindWrittenAirportLine(line.c_str(), line.size(), &found)) return false;
  AirportLineItems items;
  FindAirportLineItems(line.c_str(), line.size(), &items);
  const char* ident = items.at[AIRPORT_KEY_IDENT];
  const char* counts = items.at[AIRPORT_KEY_RUNWAYS];
  EXPECT_TRUE(ident && *ident == '[' && !(counts && *counts == '[')) << line;
  AirportRecord fast = {}, general = {};
  // ParseAirportLine takes either kind of item set; both calls must return the same, and
  // coordinates and elevation are compared by their bits.
  EXPECT_EQ(ParseAirportLine(found, &fast), ParseAirportLine(items, &general)) << line;
  EXPECT_STREQ(fast.head.ident, general.head.ident) << line;
  EXPECT_TRUE(SameBits(fast.head.lon, general.head.lon)) << line;
  EXPECT_TRUE(SameBits(fast.head.lat, general.head.lat)) << line;
  EXPECT_TRUE(SameBits(fast.elevationM, general.elevationM)) << line;
  EXPECT_STREQ(fast.name, general.name) << line;
  EXPECT_STREQ(fast.city, general.city) << line;
  EXPECT_STREQ(fast.country, general.country) << line;
  EXPECT_STREQ(fast.area, general.area) << line;
  return true;
}

TEST(WrittenAirportLine, EditedLinesReadTheSameWhereverTheWalkAnswers) {
  const std::string line =
      "Lon=[-103.697127] Lat=[29.874897] Alt=[1157.935200] ICAO_ID=[E46] NAME=[02 Ranch] "
      "CITY=[Fort Davis] COUNTRY=[US] MV=[0.00]";
  // The line as written must be answered; a runway count added, or the line cut before the
  // identifier, must be declined.
  EXPECT_TRUE(FastAirportLineAgrees(line));
  EXPECT_FALSE(FastAirportLineAgrees(line + " RNWS=[0]"));
  EXPECT_FALSE(FastAirportLineAgrees(line.substr(0, line.find(" ICAO_ID="))));   // no identifier
  // Besides separators and value bytes, the pieces add whole items, among them a second identifier
  // and a runway count.
  const std::vector<std::string> pieces = {" ", "\t", "[", "]", "=", "0", "-", ".",
                                           "RNWS=[1]", " COMS=[", "ICAO_ID=[X]", "Lon=", "x"};
  int answered = 0, lines = 0;
  for (const std::string& edited : EditsOf(line, pieces)) {
    ++lines;
    answered += FastAirportLineAgrees(edited) ? 1 : 0;
  }
  EXPECT_GT(answered, lines / 10);
  EXPECT_LT(answered, lines / 2);
}

// The walk over a line's marks against the item-by-item search, at lengths
// about the marks' blocks and words.
constexpr const char* WAYPOINT_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "REG_ID=", "APT_ID=", "TYPE=", "ROUTES="};
// The waypoint writer's order names the same keys as WAYPOINT_KEYS, so nothing is skipped;
// SUB_TYPE= after ROUTES= is in neither list.
constexpr const char* WAYPOINT_WRITTEN[] = {"Lon=", "Lat=", "ICAO_ID=", "REG_ID=", "APT_ID=", "TYPE=", "ROUTES="};
constexpr KeySet WAYPOINT_SET = KeySetOf(WAYPOINT_KEYS);
constexpr WriterOrder WAYPOINT_ORDER = WriterOrderOf(WAYPOINT_SET, WAYPOINT_WRITTEN, '[');

// When FindItemsByMarks answers, each key's place and text must equal what FindItems finds over
// the same line.
bool MarksAgree(const std::string& line) {
  ItemsFound marked, searched;
  if (!FindItemsByMarks(line.c_str(), line.size(), WAYPOINT_SET, WAYPOINT_ORDER, &marked)) return false;
  FindItems(line.c_str(), line.c_str() + line.size(), WAYPOINT_SET, &searched);
  for (int k = 0; k < WAYPOINT_SET.count; ++k) {
    EXPECT_EQ(marked.at[k], searched.at[k]) << k << " of " << line;
    char a[300] = "(absent)", b[300] = "(absent)";
    FoundText(marked, k, a, sizeof a);
    FoundText(searched, k, b, sizeof b);
    EXPECT_STREQ(a, b) << k << " of " << line;
  }
  return true;
}

TEST(MarkedLines, EditedLinesFindTheSameWhereverTheWalkAnswers) {
  const std::string line =
      "Lon=[-158.944997] Lat=[19.935017] ICAO_ID=[00HNL] REG_ID=[PH] APT_ID=[0] TYPE=[1] "
      "ROUTES=[0] SUB_TYPE=[WPT]";
  EXPECT_TRUE(MarksAgree(line));
  EXPECT_TRUE(MarksAgree(line.substr(0, line.find(" SUB_TYPE="))));   // ends at the last value read
  EXPECT_TRUE(MarksAgree(line.substr(0, line.find(" APT_ID="))));     // ends after a whole item
  const std::vector<std::string> pieces = {" ", "\t", "[", "]", "=", "0", "-", "TYPE=[", "x"};
  int answered = 0, lines = 0;
  for (const std::string& edited : EditsOf(line, pieces)) {
    ++lines;
    answered += MarksAgree(edited) ? 1 : 0;
  }
  EXPECT_GT(answered, lines / 10);
  EXPECT_LT(answered, lines / 2);
}

TEST(MarkedLines, EveryLengthUpToTheMarksRoom) {
  // A region of every length moves each later close, blank and key over
  // every place of the blocks and words; blanks and closes put at each place.
  int answered = 0;
  // The line is 76 + pad characters long, so the last line is MARKED_LINE_CHARS + 24 long, past
  // the marks' room.
  for (size_t pad = 0; pad + 60 <= MARKED_LINE_CHARS + 8; ++pad) {
    const std::string line = "Lon=[1.5] Lat=[-2.25] ICAO_ID=[AB] REG_ID=[" + std::string(pad, 'r') +
                             "] APT_ID=[0] TYPE=[1] ROUTES=[12]";
    const bool walked = MarksAgree(line);
    // The marks walk must answer exactly the lines of at most MARKED_LINE_CHARS characters.
    EXPECT_EQ(walked, line.size() <= MARKED_LINE_CHARS) << line.size();
    answered += walked ? 1 : 0;
    for (size_t at = 0; at < line.size(); ++at)
      for (char c : {' ', '\t', ']'}) {
        std::string edited = line;
        edited[at] = c;
        // Each byte in turn becomes a blank, tab or ']'; MarksAgree checks the finds itself
        // wherever the walk still answers, so its result is dropped.
        MarksAgree(edited);
      }
  }
  EXPECT_GT(answered, 150);
  EXPECT_FALSE(MarksAgree("Lon=[1] Lat=[2]"));   // shorter than a block: left to the walk
}

// The point-line readers against each of their keys read alone by the
// key-by-key search, over lines edited at every place from the writer's:
// where the walk knows every value's close, the values are read from there.
bool KeyAlone(const std::string& line, const char* key, FieldKind kind, void* target, size_t bytes) {
  // Reads one key of a terminated line on its own, with '[' and ']' as brackets; any result but
  // FIELD_ABSENT counts as present.
  return ParseBracketField(line.c_str(), key, kind, target, bytes, '[', ']') != FIELD_ABSENT;
}

// The head as the readers take it: an identifier of its room and a place on
// the globe, its longitude and latitude items both there.
bool HeadAlone(const std::string& line, PointRecord* head) {
  // The identifier must be FIELD_SET, not merely present. Both coordinates must be present and in
  // range and the identifier not empty, so Lat=[91] gives no head.
  const bool ident = ParseBracketField(line.c_str(), "ICAO_ID=", FIELD_TEXT, head->ident,
                                       sizeof head->ident, '[', ']') == FIELD_SET;
  const bool lon = KeyAlone(line, "Lon=", FIELD_DOUBLE, &head->lon, sizeof head->lon);
  const bool lat = KeyAlone(line, "Lat=", FIELD_DOUBLE, &head->lat, sizeof head->lat);
  return ident && lon && lat && head->ident[0] != '\0' && head->lon >= -180.0 && head->lon <= 180.0 &&
         head->lat >= -90.0 && head->lat <= 90.0;
}

// The readers' names are expected in capitals, so the name read alone is put in capitals too.
void NameAlone(const std::string& line, char* name, size_t bytes) {
  KeyAlone(line, "NAME=", FIELD_TEXT, name, bytes);
  ToUpperInPlace(name);
}

bool SameHead(const PointRecord& a, const PointRecord& b) {
  return std::strcmp(a.ident, b.ident) == 0 && SameBits(a.lon, b.lon) && SameBits(a.lat, b.lat);
}

// ParseWaypointLine must make a record exactly when the head reads alone; region, airport, type
// and routes must then each equal the key read alone.
void ExpectWaypointAsAlone(const std::string& line) {
  WaypointRecord read, alone = {};
  const bool made = ParseWaypointLine(line.c_str(), line.size(), &read);
  const bool head = HeadAlone(line, &alone.head);
  ASSERT_EQ(made, head) << line;
  if (!made) return;
  KeyAlone(line, "REG_ID=", FIELD_TEXT, alone.region, sizeof alone.region);
  KeyAlone(line, "APT_ID=", FIELD_TEXT, alone.airport, sizeof alone.airport);
  KeyAlone(line, "TYPE=", FIELD_INT, &alone.type, sizeof alone.type);
  KeyAlone(line, "ROUTES=", FIELD_INT, &alone.routes, sizeof alone.routes);
  EXPECT_TRUE(SameHead(read.head, alone.head) && std::strcmp(read.region, alone.region) == 0 &&
              std::strcmp(read.airport, alone.airport) == 0 && read.type == alone.type &&
              read.routes == alone.routes)
      << line;
}

// The NDB reader must make a record exactly when the head reads alone; its region comes from
// REGION_ID=, not REG_ID=.
void ExpectNdbAsAlone(const std::string& line) {
  NdbRecord read, alone = {};
  const bool made = ParseNdbLine(line.c_str(), line.size(), &read);
  const bool head = HeadAlone(line, &alone.head);
  ASSERT_EQ(made, head) << line;
  if (!made) return;
  KeyAlone(line, "REGION_ID=", FIELD_TEXT, alone.region, sizeof alone.region);
  KeyAlone(line, "APT_ID=", FIELD_TEXT, alone.airport, sizeof alone.airport);
  KeyAlone(line, "FREQ=", FIELD_INT, &alone.freqHz, sizeof alone.freqHz);
  NameAlone(line, alone.name, sizeof alone.name);
  EXPECT_TRUE(SameHead(read.head, alone.head) && std::strcmp(read.region, alone.region) == 0 &&
              std::strcmp(read.airport, alone.airport) == 0 && read.freqHz == alone.freqHz &&
              std::strcmp(read.name, alone.name) == 0)
      << line;
}

// The VOR reader sorts a line three ways: BAD when the head does not read alone, ILS when the
// airport read alone has two or more characters, VOR otherwise.
void ExpectVorAsAlone(const std::string& line) {
  VorRecord read, alone = {};
  const VorLineKind kind = ParseVorLine(line.c_str(), line.size(), &read);
  if (!HeadAlone(line, &alone.head)) {
    EXPECT_EQ(kind, VOR_LINE_BAD) << line;
    return;
  }
  KeyAlone(line, "APT_ID=", FIELD_TEXT, alone.airport, sizeof alone.airport);
  KeyAlone(line, "FREQ=", FIELD_INT, &alone.freqHz, sizeof alone.freqHz);
  // APT_ID=[0], one character, keeps a line a VOR; APT_ID=[EKYT] makes it an ILS.
  if (alone.airport[0] != '\0' && alone.airport[1] != '\0') {   // an ILS line: no position kept
    ASSERT_EQ(kind, VOR_LINE_ILS) << line;
    EXPECT_TRUE(std::strcmp(read.head.ident, alone.head.ident) == 0 && read.head.lon == 0.0 &&
                read.head.lat == 0.0 && std::strcmp(read.airport, alone.airport) == 0 &&
                read.freqHz == alone.freqHz && read.name[0] == '\0')
        << line;
    return;
  }
  ASSERT_EQ(kind, VOR_LINE_VOR) << line;
  KeyAlone(line, "MV=", FIELD_DOUBLE, &alone.magVar, sizeof alone.magVar);
  KeyAlone(line, "TYPE=", FIELD_INT, &alone.vorClass, sizeof alone.vorClass);
  KeyAlone(line, "REG_ID=", FIELD_TEXT, alone.region, sizeof alone.region);
  NameAlone(line, alone.name, sizeof alone.name);
  // DME= is read into a zeroed buffer, so hasDme must be true only when that value reads YES.
  char dme[8] = {};
  KeyAlone(line, "DME=", FIELD_TEXT, dme, sizeof dme);
  EXPECT_TRUE(SameHead(read.head, alone.head) && std::strcmp(read.airport, alone.airport) == 0 &&
              read.freqHz == alone.freqHz && SameBits(read.magVar, alone.magVar) &&
              read.vorClass == alone.vorClass && std::strcmp(read.region, alone.region) == 0 &&
              std::strcmp(read.name, alone.name) == 0 && read.hasDme == (std::strcmp(dme, "YES") == 0))
      << line;
}

// A waypoint, an NDB, a VOR and an ILS line, each checked as written and after every one-piece
// edit, by the check for its kind.
TEST(PointLines, EditedLinesReadAsEachKeyAlone) {
  const struct {
    std::string line;
    void (*expect)(const std::string&);
  } rows[] = {
      {"Lon=[-158.944997] Lat=[19.935017] ICAO_ID=[00HNL] REG_ID=[PH] APT_ID=[0] TYPE=[1] "
       "ROUTES=[12] SUB_TYPE=[WPT]",
       ExpectWaypointAsAlone},
      {"Lon=[-77.324917] Lat=[38.087778] ICAO_ID=[APH] Type=[1] REGION_ID=[K6] APT_ID=[0] "
       "FREQ=[00396000] NAME=[A p Hill NDB]",
       ExpectNdbAsAlone},
      {"Lon=[9.995578] Lat=[57.103719] FREQ=[116700000] TYPE=[2] ICAO_ID=[AAL] Alt=[17.373600] "
       "REG_ID=[EK] APT_ID=[0] NAME=[Aalborg VOR-DME] DME=[YES] MV=[-1.00]",
       ExpectVorAsAlone},
      {"Lon=[9.995578] Lat=[57.103719] FREQ=[110300000] TYPE=[4] ICAO_ID=[IAL] Alt=[17.373600] "
       "REG_ID=[EK] APT_ID=[EKYT] NAME=[ILS 26] DME=[NO] MV=[-1.00]",
       ExpectVorAsAlone},
  };
  // The pieces can also put a key in twice, open an item in the middle of a value, or add a
  // five-character airport that may turn a VOR line into an ILS line.
  const std::vector<std::string> pieces = {" ", "\t", "[", "]", "=", "-", ".", "9", "x", "ID=[",
                                           " NAME=[", " Lon=[", " APT_ID=[ABCDE]"};
  for (const auto& row : rows) {
    row.expect(row.line);
    for (const std::string& edited : EditsOf(row.line, pieces)) row.expect(edited);
  }
}

}  // namespace
