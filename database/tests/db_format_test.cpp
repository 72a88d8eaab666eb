// Database text files: item parsing, line and count reading, round trips of
// every line kind, and damaged lines against what is kept.
#include "database/db_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/db_item_scan.h"
#include "database/fixed_number.h"

namespace {

// A scratch file in the test's folder, removed afterwards.
class TempFile {
 public:
  // The name is used as given, so a bare name opens the file relative to the process's working
  // folder.
  explicit TempFile(const char* name) : path_(name) {}
  // Removal runs even if the test failed or never created the file; a failed std::remove is
  // ignored.
  ~TempFile() { std::remove(path_.c_str()); }
  // Binary modes keep CR LF and NUL bytes exactly as the tests write them, with no newline
  // translation by the library.
  std::FILE* Write() { return std::fopen(path_.c_str(), "wb"); }
  std::FILE* Read() { return std::fopen(path_.c_str(), "rb"); }
  // Put replaces the whole file. An empty string leaves a file of zero bytes, because fopen with
  // "wb" truncates and fwrite is skipped.
  void Put(const std::string& bytes) {
    std::FILE* f = Write();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
 private:
  std::string path_;
};

// All record lines of a file, as ReadDbLine gives them, and the count.
std::vector<std::string> RecordLines(TempFile& file, uint32_t* count) {
  std::vector<std::string> lines;
  std::FILE* f = file.Read();
  EXPECT_TRUE(ReadRecordCount(f, count));
  std::vector<char> buffer(DB_LINE_BYTES * 8);
  DbLineReader reader;
  StartDbLines(&reader, f);
  while (ReadDbLine(&reader, buffer.data(), buffer.size()) == LINE_OK)
    if (!IsCountLine(buffer.data())) lines.push_back(buffer.data());
  std::fclose(f);
  return lines;
}

// Field by field: records have padding that memcmp would see.
void ExpectSameHead(const PointRecord& a, const PointRecord& b) {
  EXPECT_STREQ(a.ident, b.ident);
  EXPECT_EQ(a.lon, b.lon) << a.ident;
  EXPECT_EQ(a.lat, b.lat) << a.ident;
}
void ExpectSame(const NdbRecord& a, const NdbRecord& b) {
  ExpectSameHead(a.head, b.head);
  EXPECT_STREQ(a.region, b.region);
  EXPECT_STREQ(a.airport, b.airport);
  EXPECT_EQ(a.freqHz, b.freqHz);
  EXPECT_STREQ(a.name, b.name);
}
void ExpectSame(const VorRecord& a, const VorRecord& b) {
  ExpectSameHead(a.head, b.head);
  EXPECT_EQ(a.freqHz, b.freqHz);
  EXPECT_EQ(a.vorClass, b.vorClass);
  EXPECT_STREQ(a.region, b.region);
  EXPECT_STREQ(a.airport, b.airport);
  EXPECT_STREQ(a.name, b.name);
  EXPECT_EQ(a.hasDme, b.hasDme);
  EXPECT_EQ(a.magVar, b.magVar);
}
void ExpectSame(const WaypointRecord& a, const WaypointRecord& b) {
  ExpectSameHead(a.head, b.head);
  EXPECT_STREQ(a.region, b.region);
  EXPECT_STREQ(a.airport, b.airport);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.routes, b.routes);
}
// Runway items have no shared head, so every field, both ILS texts included, is compared on its
// own.
void ExpectSame(const RunwayItem& a, const RunwayItem& b) {
  EXPECT_STREQ(a.surface, b.surface);
  EXPECT_EQ(a.centreLat, b.centreLat);
  EXPECT_EQ(a.centreLon, b.centreLon);
  EXPECT_EQ(a.primaryNumber, b.primaryNumber);
  EXPECT_EQ(a.primarySide, b.primarySide);
  EXPECT_EQ(a.secondaryNumber, b.secondaryNumber);
  EXPECT_EQ(a.secondarySide, b.secondarySide);
  EXPECT_EQ(a.lengthM, b.lengthM);
  EXPECT_EQ(a.widthM, b.widthM);
  EXPECT_EQ(a.headingDeg, b.headingDeg);
  EXPECT_EQ(a.pattern, b.pattern);
  EXPECT_EQ(a.lighting, b.lighting);
  EXPECT_STREQ(a.primaryIls, b.primaryIls);
  EXPECT_STREQ(a.secondaryIls, b.secondaryIls);
}

// One line holds several items, and each call picks one key out of it. FIELD_SET, FIELD_CUT and
// FIELD_ABSENT show whether the destination was filled whole, filled and shortened, or left alone.
TEST(ParseBracketField, KindsAndRoom) {
  const char* line = "Lon=[-122.309722] ICAO_ID=[KSEA] FREQ=[00350000] NAME=[SEA TAC";
  double lon = 0;
  EXPECT_EQ(ParseBracketField(line, "Lon=", FIELD_DOUBLE, &lon, sizeof lon, '[', ']'), FIELD_SET);
  EXPECT_EQ(lon, -122.309722);
  int32_t freq = 0;
  // The leading zeros of "00350000" do not make the value octal; it reads as 350000.
  ParseBracketField(line, "FREQ=", FIELD_INT, &freq, sizeof freq, '[', ']');
  EXPECT_EQ(freq, 350000);
  char name[40] = "unchanged";
  EXPECT_EQ(ParseBracketField(line, "NAME=", FIELD_TEXT, name, sizeof name, '[', ']'), FIELD_SET);
  EXPECT_STREQ(name, "SEA TAC");   // no closing bracket: to the end
  // "ABCDEFGH" comes back as "ABCDE" with FIELD_CUT, so the room of IDENT_BYTES takes five
  // characters and the terminator.
  char ident[IDENT_BYTES];
  EXPECT_EQ(ParseBracketField("ICAO_ID=[ABCDEFGH]", "ICAO_ID=", FIELD_TEXT, ident, sizeof ident,
                              '[', ']'), FIELD_CUT);
  EXPECT_STREQ(ident, "ABCDE");
  // The three absent cases are a missing key, a blank between key and bracket, and the wrong
  // bracket kind. None of them may write to the destination, so "same" must survive all three.
  char untouched[8] = "same";
  EXPECT_EQ(ParseBracketField(line, "CITY=", FIELD_TEXT, untouched, sizeof untouched, '[', ']'),
            FIELD_ABSENT);
  EXPECT_EQ(ParseBracketField("CITY= [X]", "CITY=", FIELD_TEXT, untouched, sizeof untouched, '[',
                              ']'), FIELD_ABSENT);
  EXPECT_EQ(ParseBracketField("CITY={X}", "CITY=", FIELD_TEXT, untouched, sizeof untouched, '[',
                              ']'), FIELD_ABSENT);
  EXPECT_STREQ(untouched, "same");
  int32_t small = 7;
  // A room of 2 bytes is too small for an int32_t, and kind 9 is no known kind. Both are refused
  // as FIELD_ABSENT, and small keeps its 7.
  EXPECT_EQ(ParseBracketField(line, "FREQ=", FIELD_INT, &small, 2, '[', ']'), FIELD_ABSENT);
  EXPECT_EQ(ParseBracketField(line, "FREQ=", static_cast<FieldKind>(9), &small, 4, '[', ']'),
            FIELD_ABSENT);
  EXPECT_EQ(small, 7);
}

// A key matches only where an item starts: at the line's start or after a blank or tab. So "TYPE="
// is not found inside "USRTYPE=" or "MYTYPE=", and "RNW1=" is not found inside "RNW11=". The first
// item that does start with the key is taken, wherever it stands in the line.
TEST(ParseBracketField, KeysStartAnItem) {
  const struct { const char* line; const char* key; FieldResult result; int32_t value; } cases[] = {
      {"USRTYPE=[4] TYPE=[2]", "TYPE=", FIELD_SET, 2},
      {"USRTYPE=[4]", "TYPE=", FIELD_ABSENT, -1},
      {"SUB_TYPE=[1] TYPE=[3]", "TYPE=", FIELD_SET, 3},
      {"TYPE=[9] USRTYPE=[4]", "TYPE=", FIELD_SET, 9},
      {"A=[1]\tTYPE=[7]", "TYPE=", FIELD_SET, 7},
      {"RNW11=[5] RNW1=[6]", "RNW1=", FIELD_SET, 6},
      {"rLon={5} Lon={8}", "Lon=", FIELD_SET, 8},
      {"NAME=[X] MYTYPE=[1]", "TYPE=", FIELD_ABSENT, -1},
  };
  for (const auto& c : cases) {
    int32_t v = -1;
    // Cases written with braces use '{' and '}' as the bracket pair; all others use '[' and ']'. v
    // starts at -1, so an absent key shows as -1.
    const char open = std::strchr(c.line, '{') ? '{' : '[';
    const char close = open == '{' ? '}' : ']';
    EXPECT_EQ(ParseBracketField(c.line, c.key, FIELD_INT, &v, sizeof v, open, close), c.result)
        << c.line;
    EXPECT_EQ(v, c.value) << c.line;
  }
}

// Both kinds read the same texts. The int kind truncates toward zero ("[-12.9]" gives -12, "[.5]"
// gives 0) and saturates at the int32 bounds ("[1e20]" gives 2147483647). Reading stops at the
// first character that cannot continue a number, so "[7x]" gives 7 and "[1-2]" gives 1. A dangling
// exponent is dropped, so "[1e]" gives 1. Hex prefixes, inf, nan and an overflowing "[1e999]" all
// give 0. Leading blanks are skipped.
TEST(ParseBracketField, Numbers) {
  const struct { const char* value; double asDouble; int32_t asInt; } cases[] = {
      {"[12.5]", 12.5, 12},       {"[-12.9]", -12.9, -12},     {"[  3]", 3, 3},
      {"[+4.25e2]", 425, 425},    {"[1e]", 1, 1},              {"[.5]", 0.5, 0},
      {"[abc]", 0, 0},            {"[]", 0, 0},                {"[-]", 0, 0},
      {"[7x]", 7, 7},             {"[0x10]", 0, 0},            {"[inf]", 0, 0},
      {"[nan]", 0, 0},            {"[1e999]", 0, 0},           {"[1e20]", 1e20, 2147483647},
      {"[-1e20]", -1e20, -2147483647 - 1}, {"[00350000]", 350000, 350000},
      {"[-0]", 0, 0},             {"[007]", 7, 7},             {"[999999999]", 999999999, 999999999},
      {"[-999999999]", -999999999, -999999999}, {"[1234567890]", 1234567890, 1234567890},
      {"[2147483648]", 2147483648.0, 2147483647}, {"[-2147483649]", -2147483649.0, -2147483647 - 1},
      {"[12 ]", 12, 12},          {"[1-2]", 1, 1},             {"[--1]", 0, 0},
  };
  // Both outputs start at -1, and every expected value is different from -1. So the cases prove
  // that even a text that reads as nothing writes a zero rather than leaving the destination
  // untouched.
  for (const auto& c : cases) {
    const std::string line = std::string("V=") + c.value;
    double d = -1;
    int32_t i = -1;
    ParseBracketField(line.c_str(), "V=", FIELD_DOUBLE, &d, sizeof d, '[', ']');
    ParseBracketField(line.c_str(), "V=", FIELD_INT, &i, sizeof i, '[', ']');
    EXPECT_EQ(d, c.asDouble) << c.value;
    EXPECT_EQ(i, c.asInt) << c.value;
  }
}

// Decimal texts read to the nearest double (the compiler's reading of the
// same literal), on the short way for plain numbers and the full one beside.
TEST(FixedNumbers, DecimalsReadToTheNearestDouble) {
  // Each case has an expected double taken from the compiler's reading of the same literal. The
  // plain flag says whether ParsePlainDecimal is expected to accept the text.
  const struct {
    const char* text;
    double value;
    bool plain;   // read on the short way
  } cases[] = {
      {"22.314607", 22.314607, true},
      {"-103.697127", -103.697127, true},
      {"3396.108094", 3396.108094, true},
      {"0.1", 0.1, true},
      {"0.00000000000000001", 1e-17, true},
      {"0.000000000000000000001", 1e-21, false},   // more digits than the short way takes
      {"9007199254740992", 9007199254740992.0, true},
      {"9007199254740993", 9007199254740992.0, false},   // halfway: to the even neighbour
      {"9007199254740995", 9007199254740996.0, false},
      {"123456789012.345678", 123456789012.345678, false},
      {"123456789.123456789", 123456789.123456789, false},   // nine and nine digits, beyond 2^53
      {"123456.123456789", 123456.123456789, true},
      {"1234567890", 1234567890.0, true},
      {"1.00000000000000000001", 1.00000000000000000001, false},
      {"0.0000000000000000000001", 1e-22, false},
      {"5.", 5.0, true},
      {"-.25", -0.25, true},
      {"1e5", 1e5, false},
      {"+2.5", 2.5, false},
      // A fraction of one to eight digits in the last eight characters, and around it.
      {"1.234567", 1.234567, true},
      {"-1.234567", -1.234567, true},
      {"1.2345678", 1.2345678, true},
      {"12.34567891", 12.34567891, true},
      {"12.345678912", 12.345678912, true},
      {"-.12345678", -0.12345678, true},
      {"1234567.8", 1234567.8, true},
      {"-0.1234", -0.1234, true},
      {"99999999.99999999", 99999999.99999999, false},   // 16 digits, beyond 2^53
      {"9999999.99999999", 9999999.99999999, true},
      {"9007199254.740993", 9007199254.740993, false},
      // A whole part that ends in the first eight characters, and one that does not.
      {"12345678.5", 12345678.5, true},
      {"-1234567.25", -1234567.25, true},
      {"123456789012345", 123456789012345.0, true},
  };
  // ParseDecimal must accept every case and match to the bit under EXPECT_EQ. ParsePlainDecimal
  // must accept exactly the cases marked plain, and where it accepts, it must give the same value.
  // Texts it refuses, such as exponents, a leading '+' or too many significant digits, are left to
  // the full reader.
  for (const auto& c : cases) {
    const size_t length = std::strlen(c.text);
    double full = -1, plain = -1;
    EXPECT_TRUE(ParseDecimal(c.text, length, &full)) << c.text;
    EXPECT_EQ(full, c.value) << c.text;
    EXPECT_EQ(ParsePlainDecimal(c.text, length, &plain), c.plain) << c.text;
    if (c.plain) {
      EXPECT_EQ(plain, c.value) << c.text;
    }
  }
  // "-0.000000" must come back as a zero with its sign bit set. An == test alone cannot tell -0.0
  // from 0.0, so signbit checks the sign.
  double zero = 1;
  ASSERT_TRUE(ParseDecimal("-0.000000", 9, &zero));
  EXPECT_TRUE(zero == 0.0 && std::signbit(zero));
  // ParsePlainDecimal must refuse all of these. They include empty and sign-only texts, blanks at
  // either end, doubled signs or points, and a sign that is not at the front. Others carry '/' or
  // ':', the characters just beside '0' and '9', or bytes above 0x7F, placed at several positions
  // inside the eight-character blocks.
  for (const char* text : {"", "-", ".", "-.", "1.2.3", " 1", "1 ", "--1", "0x10", "1-", "12.3a5678",
                           "12.34567:", "12.3456/8", "1.234567 ", "-1.23456-8", "1.2345.67",
                           "12.345\xFA" "78", "12.3456\xFF", "0.1234567e", "1.23456789x", "12x45678",
                           "1234567-", "\x80" "1234567", "12/45678.5", "12:45678.5", "-1234567:", "1:3.5678",
                           "-1/3.5678"}) {
    double v = -1;
    EXPECT_FALSE(ParsePlainDecimal(text, std::strlen(text), &v)) << text;
  }
}

// Plain numbers of every length of whole part and fraction up to the exact
// limit, with and without a sign, each as the library reads it; a NUL among
// the digits is no digit.
TEST(FixedNumbers, PlainDecimalsOfEveryShapeAsTheLibraryReadsThem) {
  // The generator has a fixed seed, so every run builds the same texts. Each digit comes from the
  // state's higher bits, reduced modulo 10.
  uint32_t seed = 12345;
  auto digit = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>('0' + (seed >> 16) % 10);
  };
  // The shapes run from 0 to 7 whole digits and 0 to 10 decimals. A shape with no digits at all,
  // or with more than 15 digits, is skipped. Odd rounds put a minus sign in front. When a shape
  // has no decimals, rounds where round % 4 == 1 still add a point, which gives texts such as
  // "123.". A shape with no whole digits gives texts such as ".25".
  for (int wholeDigits = 0; wholeDigits <= 7; ++wholeDigits)
    for (int decimals = 0; decimals <= 10; ++decimals)
      for (int round = 0; round < 20; ++round) {
        if (wholeDigits + decimals == 0 || wholeDigits + decimals > 15) continue;
        std::string text = round % 2 ? "-" : "";
        for (int i = 0; i < wholeDigits; ++i) text += digit();
        if (decimals > 0 || round % 4 == 1) text += '.';
        for (int i = 0; i < decimals; ++i) text += digit();
        double want = 0, got = -1;
        // std::from_chars is the reference reading. It must take the whole text, so every
        // generated text is a complete number to the library as well.
        const auto read = std::from_chars(text.data(), text.data() + text.size(), want);
        ASSERT_TRUE(read.ec == std::errc() && read.ptr == text.data() + text.size()) << text;
        ASSERT_TRUE(ParsePlainDecimal(text.data(), text.size(), &got)) << text;
        // memcmp compares the bits of the two doubles. It fails on a -0.0 against 0.0, where ==
        // would not.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text;   // to the bit, the sign of a zero too
      }
  // The length passed stops before the final NUL but covers the NUL at index 5. A NUL inside the
  // given length is not a digit, so the text must be refused.
  const char withNul[] = {'1', '2', '.', '3', '4', '\0', '6', '7', '8', '\0'};
  double v = -1;
  EXPECT_FALSE(ParsePlainDecimal(withNul, sizeof withNul - 1, &v));
}

// Numbers up to the limit keep all their digits at every number of decimals
// (a damaged runway length of 2e14 metres took 6 decimals past 64 bits), and
// each is rounded half away from zero from its exact binary value.
TEST(FixedNumbers, LargeValuesAtEveryNumberOfDecimals) {
  // FormatFixed rounds half away from zero from the double's exact binary value, not from its
  // shortest decimal text. For example, 2.675 is stored just below 2.675, so it gives "2.67",
  // while 0.125 is exact and gives "0.13". A zero result carries no minus sign, as "-0.0000000001"
  // at 9 decimals shows. The case 1e15 at 6 decimals expects "0.000000", so values there fall
  // outside what is written.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {226866000000000.0, 6, "226866000000000.000000"},
      {999999999999999.0, 9, "999999999999999.000000000"},
      {-500000000000000.0, 2, "-500000000000000.00"},
      {1234567.125, 9, "1234567.125000000"},
      {0.0000004, 6, "0.000000"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {9.9999996, 6, "10.000000"},
      {1e15, 6, "0.000000"},
      // Rounded from the exact binary value (Python's decimal module gives these).
      {2.675, 2, "2.67"},
      {1.005, 2, "1.00"},
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {5e-324, 9, "0.000000000"},
      {47.1234565, 6, "47.123457"},
      {0.0000000005, 9, "0.000000001"},
      {123456.0000000005, 9, "123456.000000000"},
      {0.9999999995, 9, "0.999999999"},
      {-179.9999999995, 9, "-180.000000000"},
      {-0.0000000001, 9, "0.000000000"},
  };
  // The buffer has FIXED_NUMBER_BYTES of room. The widest case, "999999999999999.000000000", must
  // still fit in it with its terminator.
  for (const auto& c : cases) {
    char text[FIXED_NUMBER_BYTES];
    FormatFixed(c.value, c.decimals, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value << " with " << c.decimals;
  }
}

// The file mixes CR LF, bare LF, a bare CR inside a line and a final line with no end, plus a
// 300-character line and a line with a NUL inside. A too-long or damaged line is reported with an
// empty buffer and skipped whole, so the next read gives the following line. "\r\n\r\n" gives one
// empty line. Once the file is exhausted, LINE_END keeps coming on every further read.
TEST(DatabaseLines, LinesAndTheirEnds) {
  TempFile file("lines.dat");
  const std::string longLine(300, 'X');
  file.Put("first\r\n" + longLine + "\r\nthird\nA" + std::string(1, '\0') + "B\r\nfifth\r\n\r\n" +
           "sixth\rcut");
  std::FILE* f = file.Read();
  DbLineReader reader;
  StartDbLines(&reader, f);
  // The buffer has exactly DB_LINE_BYTES of room, the size the length limits below are measured
  // against.
  char buffer[DB_LINE_BYTES];
  const struct { LineRead read; const char* text; } expected[] = {
      {LINE_OK, "first"}, {LINE_TOO_LONG, ""}, {LINE_OK, "third"}, {LINE_DAMAGED, ""},
      {LINE_OK, "fifth"}, {LINE_OK, ""},       {LINE_OK, "sixth\rcut"}, {LINE_END, ""},
      {LINE_END, ""}};
  for (const auto& e : expected) {
    EXPECT_EQ(ReadDbLine(&reader, buffer, sizeof buffer), e.read) << e.text;
    EXPECT_STREQ(buffer, e.text);
  }
  std::fclose(f);
  // Lines of the buffer's room with their CR LF; one more is too long.
  file.Put(std::string(258, 'Y') + "\r\n" + std::string(259, 'Z') + "\r\nlast\r\n");
  f = file.Read();
  StartDbLines(&reader, f);
  EXPECT_EQ(ReadDbLine(&reader, buffer, sizeof buffer), LINE_OK);
  EXPECT_EQ(std::strlen(buffer), 258u);
  EXPECT_EQ(ReadDbLine(&reader, buffer, sizeof buffer), LINE_TOO_LONG);
  EXPECT_EQ(ReadDbLine(&reader, buffer, sizeof buffer), LINE_OK);
  EXPECT_STREQ(buffer, "last");
  std::fclose(f);
  // Lines longer than the reader's chunk of the file.
  const std::string big(200000, 'W');
  file.Put(big + "\r\n" + big + "X\nend");
  f = file.Read();
  StartDbLines(&reader, f);
  std::vector<char> large(big.size() + 2);
  EXPECT_EQ(ReadDbLine(&reader, large.data(), large.size()), LINE_OK);
  EXPECT_EQ(std::string(large.data()), big);
  EXPECT_EQ(ReadDbLine(&reader, large.data(), large.size()), LINE_OK);
  EXPECT_EQ(std::string(large.data()), big + "X");
  EXPECT_EQ(ReadDbLine(&reader, large.data(), large.size()), LINE_OK);
  EXPECT_STREQ(large.data(), "end");
  std::fclose(f);
}

// The count is the last line of the file, written as eight hex digits; "0000001A" is 26. A claimed
// count above the file's size in bytes is cut to that size. For example, 26 claimed in a 16-byte
// file gives 16, and "0FFFFFFF" in a 10-byte file gives 10. When no count line is found, the call
// returns false and sets the count to 0, replacing the 99.
TEST(DatabaseLines, CountLine) {
  const struct { const char* bytes; bool ok; uint32_t count; } cases[] = {
      {"00000000\r\n", true, 0},
      {"a\r\nb\r\nc\r\n00000003\r\n", true, 3},
      {"a\nb\nc\n00000003\n", true, 3},
      {"a\r\nb\r\n0000001A\r\n", true, 16},          // 26 records claimed, 16 bytes of file
      {"Lon=[1] ICAO_ID=[AB]\r\n", false, 0},       // no count line
      {"0FFFFFFF\r\n", true, 10},                    // cut to the file's bytes
      {"a\r\n00000001", true, 1},                    // without its line end
      {"a00000001\r\n", false, 0},                  // not a line of its own
      {"1234", false, 0},                           // shorter than a count line
      {"", false, 0},
  };
  // A fresh TempFile per case truncates the file and removes it at the end of each loop pass.
  for (const auto& c : cases) {
    TempFile file("count.dat");
    file.Put(c.bytes);
    std::FILE* f = file.Read();
    uint32_t count = 99;
    EXPECT_EQ(ReadRecordCount(f, &count), c.ok) << c.bytes;
    EXPECT_EQ(count, c.count) << c.bytes;
    std::fclose(f);
  }
  // IsCountLine wants exactly eight hex digits and nothing else. Seven digits, or a trailing
  // blank, do not count.
  EXPECT_TRUE(IsCountLine("0000001A"));
  EXPECT_FALSE(IsCountLine("0000001"));
  EXPECT_FALSE(IsCountLine("0000001A "));
}

// A written file is closed as written only when every byte reached it: a
// stream that refused its bytes, and natively a device that is always full
// (whose bytes fail only at the flush).
TEST(DatabaseLines, ClosingAWrittenFile) {
  TempFile file("closed.dat");
  std::FILE* written = file.Write();
  ASSERT_NE(written, nullptr);
  WriteCountLine(written, 3);
  EXPECT_TRUE(CloseWrittenFile(written));
  // The stream is opened with "rb", so the count line's bytes cannot be written. CloseWrittenFile
  // must report that as a failure.
  std::FILE* refusing = file.Read();   // open for reading only: each write fails
  ASSERT_NE(refusing, nullptr);
  WriteCountLine(refusing, 3);
  EXPECT_FALSE(CloseWrittenFile(refusing));
  // A null stream is reported as not written, not dereferenced.
  EXPECT_FALSE(CloseWrittenFile(nullptr));
#ifndef _WIN32
  // On "/dev/full" each write fails only when the buffer is flushed, so the failure can only be
  // seen at close. If the device cannot be opened, the case is skipped.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full) {
    WriteCountLine(full, 3);
    EXPECT_FALSE(CloseWrittenFile(full));
  }
#endif
}

// Every byte value at every place of texts of every length up to three words,
// among neighbours of the letters' bounds: upper-cased as one character at a
// time does it, and nothing after the terminator touched.
TEST(UpperCasing, EveryByteAtEveryPlaceAsOneCharacterAtATime) {
  // The 14-byte pattern repeats across all 32 bytes, so the bytes past the terminator are known
  // and must come back unchanged. Byte 0 is left out of the loop because it would end the text
  // early. The reference changes only 'a' to 'z', by subtracting 32, and leaves every other byte,
  // bytes above 0x7F included, as it was. memcmp over all 32 bytes catches any write past the
  // terminator.
  const char pattern[] = "a`z{A@Z[\xE1\xFAm0 q";
  for (size_t length = 1; length <= 24; ++length)
    for (size_t at = 0; at < length; ++at)
      for (int byte = 1; byte < 256; ++byte) {
        char text[32];
        for (size_t i = 0; i < sizeof text; ++i) text[i] = pattern[i % (sizeof pattern - 1)];
        text[at] = static_cast<char>(byte);
        text[length] = '\0';
        char expected[32];
        std::memcpy(expected, text, sizeof text);
        for (size_t i = 0; i < length; ++i) {
          const unsigned char c = static_cast<unsigned char>(expected[i]);
          if (c >= 'a' && c <= 'z') expected[i] = static_cast<char>(c - 32);
        }
        ToUpperInPlace(text);
        ASSERT_EQ(std::memcmp(text, expected, sizeof text), 0) << length << " " << at << " " << byte;
      }
  // The test calls ToUpperInPlace with null and expects it to return without touching memory.
  ToUpperInPlace(nullptr);
}

// The copy that upper-cases: every byte value (NUL among them) at every place
// of texts of every length up to three words, as a copy and then one
// character at a time up to the first NUL leave them; nothing written past.
TEST(UpperCasing, CopiedAsACopyThenOneCharacterAtATime) {
  // Unlike the in-place test, byte 0 is included here, and length 0 runs once with no byte placed.
  // The reference copies all length bytes and upper-cases only up to the first NUL. Bytes after
  // that NUL are copied raw. Every byte past length must keep the '#' fill.
  const char pattern[] = "a`z{A@Z[\xE1\xFAm0 q";
  for (size_t length = 0; length <= 24; ++length)
    for (size_t at = 0; at < (length > 0 ? length : 1); ++at)
      for (int byte = 0; byte < 256; ++byte) {
        char source[32];
        for (size_t i = 0; i < sizeof source; ++i) source[i] = pattern[(i * 7) % (sizeof pattern - 1)];
        if (length > 0) source[at] = static_cast<char>(byte);
        char expected[32];
        std::memset(expected, '#', sizeof expected);
        std::memcpy(expected, source, length);
        for (size_t i = 0; i < length && expected[i] != '\0'; ++i) {
          const unsigned char c = static_cast<unsigned char>(expected[i]);
          if (c >= 'a' && c <= 'z') expected[i] = static_cast<char>(c - 32);
        }
        char copied[32];
        std::memset(copied, '#', sizeof copied);
        db_scan::CopyUpper(copied, source, length);
        ASSERT_EQ(std::memcmp(copied, expected, sizeof copied), 0) << length << " " << at << " " << byte;
      }
}

// The short copy: texts of every length up to beyond its moves, from every
// place of a source word, as memcpy leaves them; nothing written past.
TEST(ShortCopy, CopiedAsMemcpyCopies) {
  // Source offsets 0 to 7 cover every alignment of the source within an eight-byte word. The
  // destination starts at offset 1, so it is misaligned too. The '#' bytes on both sides catch any
  // write outside the copied span. The source has 56 bytes, so the largest offset, 7, plus 40
  // stays inside it.
  for (size_t length = 0; length <= 40; ++length)
    for (size_t from = 0; from < 8; ++from) {
      char source[56];
      for (size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<char>('A' + (i * 5) % 26);
      char expected[48], copied[48];
      std::memset(expected, '#', sizeof expected);
      std::memset(copied, '#', sizeof copied);
      std::memcpy(expected + 1, source + from, length);
      db_scan::CopyChars(copied + 1, source + from, length);
      ASSERT_EQ(std::memcmp(copied, expected, sizeof copied), 0) << length << " " << from;
    }
}

// The close searches sixteen and eight characters at a time: a close and a
// blank, tab or ']' at every place of texts of every length up to three
// blocks, against a plain loop over the same characters.
TEST(CloseSearch, FindsTheCloseAndMarksAsAPlainLoop) {
  // The plain loop gives the reference. The result is the first '}' or, with none, the end. gap is
  // true if a blank or tab comes before that close, and foul is true if a blank, tab or ']' does.
  // A mark placed after the close does not count. 'x' is the control mark that sets neither flag.
  // Lengths up to 48 cover three sixteen-character blocks with every remainder.
  for (size_t length = 0; length <= 48; ++length)
    for (size_t close = 0; close <= length; ++close)   // at length: none
      for (const char mark : {' ', '\t', ']', 'x'})
        for (size_t at = 0; at < (length > 0 ? length : 1); ++at) {
          std::string text(length, 'v');
          if (length > 0) text[at] = mark;
          if (close < length) text[close] = '}';
          const char* begin = text.data();
          const char* end = begin + length;
          size_t plain = 0;
          bool gap = false, foul = false;
          for (; plain < length && text[plain] != '}'; ++plain) {
            gap = gap || text[plain] == ' ' || text[plain] == '\t';
            foul = foul || text[plain] == ' ' || text[plain] == '\t' || text[plain] == ']';
          }
          bool foundGap = false, foundFoul = false;
          SCOPED_TRACE(testing::Message() << length << " " << close << " " << int(mark) << " " << at);
          EXPECT_EQ(db_scan::FindClose(begin, end, '}', &foundGap), begin + plain);
          EXPECT_EQ(foundGap, gap);
          EXPECT_EQ(db_scan::FindBareClose(begin, end, '}', &foundFoul), begin + plain);
          EXPECT_EQ(foundFoul, foul);
        }
}

TEST(DatabaseFiles, NdbRoundTrip) {
  // The records are zero-initialised, so unset text fields are empty and the second NDB has a
  // position of 0,0.
  NdbRecord ndbs[2] = {};
  std::strcpy(ndbs[0].head.ident, "SEA");
  ndbs[0].head.lon = -122.5;
  ndbs[0].head.lat = 47.25;
  std::strcpy(ndbs[0].region, "K1");
  std::strcpy(ndbs[0].airport, "KSEA");
  ndbs[0].freqHz = 350000;
  std::strcpy(ndbs[0].name, "SEATTLE NDB");
  std::strcpy(ndbs[1].head.ident, "XY");   // without a name
  ndbs[1].freqHz = 1700000;
  TempFile file("NVD_NDB.DAT");
  std::FILE* f = file.Write();
  // The third argument is written as Type=[3]; it is no record field, so the round trip cannot
  // check it. The count line goes after the records.
  for (const NdbRecord& n : ndbs) WriteNdbLine(f, n, 3);
  WriteCountLine(f, 2);
  std::fclose(f);
  uint32_t count = 0;
  const std::vector<std::string> lines = RecordLines(file, &count);
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(lines.size(), 2u);
  // The expected text shows the written format: positions with six decimals and FREQ as eight
  // digits padded with zeros. An empty region or airport is still written as "[]", but an empty
  // NAME is left out entirely.
  EXPECT_EQ(lines[0],
            "Lon=[-122.500000] Lat=[47.250000] ICAO_ID=[SEA] Type=[3] REGION_ID=[K1] "
            "APT_ID=[KSEA] FREQ=[00350000] NAME=[SEATTLE NDB]");
  EXPECT_EQ(lines[1], "Lon=[0.000000] Lat=[0.000000] ICAO_ID=[XY] Type=[3] REGION_ID=[] "
                      "APT_ID=[] FREQ=[01700000]");
  for (int i = 0; i < 2; ++i) {
    NdbRecord back;
    ASSERT_TRUE(ParseNdbLine(lines[i].c_str(), &back));
    ExpectSame(back, ndbs[i]);
  }
}

TEST(DatabaseFiles, VorIlsAndOlderVorRoundTrip) {
  VorRecord vor = {};
  std::strcpy(vor.head.ident, "SEA");
  vor.head.lon = -122.309444;
  vor.head.lat = 47.435278;
  vor.freqHz = 116800000;
  vor.vorClass = 3;
  std::strcpy(vor.region, "K1");
  std::strcpy(vor.airport, "0");
  std::strcpy(vor.name, "SEATTLE");
  vor.hasDme = 1;
  vor.magVar = -19.25;
  VorRecord ils = {};
  std::strcpy(ils.head.ident, "ISNQ");
  ils.freqHz = 110300000;
  std::strcpy(ils.airport, "KSEA");
  VorRecord old = {};
  std::strcpy(old.head.ident, "OLD");
  old.freqHz = 112000000;
  old.vorClass = 2;
  std::strcpy(old.name, "OLDER");
  TempFile file("NVD_VOR.DAT");
  std::FILE* f = file.Write();
  // The second argument is written as Alt=[120.500000]. MV is written with two decimals, so -19.25
  // survives the round trip exactly.
  WriteVorLine(f, vor, 120.5);
  WriteIlsLine(f, ils, 10.0);
  WriteOldVorLine(f, old);
  WriteCountLine(f, 3);
  std::fclose(f);
  uint32_t count = 0;
  const std::vector<std::string> lines = RecordLines(file, &count);
  ASSERT_EQ(count, 3u);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "Lon=[-122.309444] Lat=[47.435278] FREQ=[116800000] TYPE=[3] ICAO_ID=[SEA] "
            "Alt=[120.500000] REG_ID=[K1] APT_ID=[0] NAME=[SEATTLE] DME=[YES] MV=[-19.25]");
  VorRecord back;
  ASSERT_EQ(ParseVorLine(lines[0].c_str(), &back), VOR_LINE_VOR);
  ExpectSame(back, vor);
  // An ILS line comes back as VOR_LINE_ILS with its class 0; only the ident, airport and frequency
  // are checked.
  ASSERT_EQ(ParseVorLine(lines[1].c_str(), &back), VOR_LINE_ILS);
  EXPECT_STREQ(back.head.ident, "ISNQ");
  EXPECT_STREQ(back.airport, "KSEA");
  EXPECT_EQ(back.freqHz, 110300000);
  EXPECT_EQ(back.vorClass, 0);
  // The older VOR line reads back as a plain VOR. Its region and airport come back as "0", so old
  // is changed to match before the comparison.
  ASSERT_EQ(ParseVorLine(lines[2].c_str(), &back), VOR_LINE_VOR);
  std::strcpy(old.region, "0");
  std::strcpy(old.airport, "0");
  ExpectSame(back, old);   // no MV: magVar 0
}

TEST(DatabaseFiles, WaypointMarkerAndSupplementaryRoundTrip) {
  WaypointRecord wpt = {};
  std::strcpy(wpt.head.ident, "ALPSE");
  wpt.head.lon = 8.123456;
  wpt.head.lat = 46.5;
  std::strcpy(wpt.region, "LS");
  std::strcpy(wpt.airport, "0");
  wpt.type = 2;
  wpt.routes = 4;
  WaypointRecord marker = wpt;
  std::strcpy(marker.head.ident, "OM");
  marker.type = 1;
  WaypointRecord sup = wpt;
  std::strcpy(sup.head.ident, "RW27");
  std::strcpy(sup.airport, "LSZH");
  TempFile wptFile("NVD_WPT.DAT"), supFile("NVD_SUP.DAT");
  std::FILE* f = wptFile.Write();
  WriteWaypointLine(f, wpt);
  WriteMarkerLine(f, marker);
  WriteCountLine(f, 2);
  std::fclose(f);
  f = supFile.Write();
  WriteSupLine(f, sup);
  WriteCountLine(f, 1);
  std::fclose(f);
  uint32_t count = 0;
  const std::vector<std::string> lines = RecordLines(wptFile, &count);
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(lines.size(), 2u);
  // The marker line uses REGION_ID and SUB_TYPE=[MRK] and has no APT_ID or ROUTES.
  EXPECT_EQ(lines[1], "Lon=[8.123456] Lat=[46.500000] ICAO_ID=[OM] REGION_ID=[LS] TYPE=[1] "
                      "SUB_TYPE=[MRK]");
  WaypointRecord back;
  ASSERT_TRUE(ParseWaypointLine(lines[0].c_str(), &back));
  ExpectSame(back, wpt);
  ASSERT_TRUE(ParseWaypointLine(lines[1].c_str(), &back));
  // ParseWaypointLine reads the region from REG_ID, so a marker line reads back with an empty
  // region and airport and 0 routes. The comparison record is cleared to match.
  WaypointRecord markerLoaded = marker;   // REGION_ID is not REG_ID; no APT_ID, no ROUTES
  std::memset(markerLoaded.region, 0, sizeof markerLoaded.region);
  std::memset(markerLoaded.airport, 0, sizeof markerLoaded.airport);
  markerLoaded.routes = 0;
  ExpectSame(back, markerLoaded);
  // The supplementary file is read with the same waypoint parser and must give back every field,
  // the airport "LSZH" included.
  const std::vector<std::string> supLines = RecordLines(supFile, &count);
  ASSERT_EQ(supLines.size(), 1u);
  ASSERT_TRUE(ParseWaypointLine(supLines[0].c_str(), &back));
  ExpectSame(back, sup);
}

// One airport record plus its facilities make two record lines: the airport line, then a line with
// the runway and COM items and the RNWS and COMS counts.
TEST(DatabaseFiles, AirportAndFacilitiesRoundTrip) {
  AirportRecord apt = {};
  std::strcpy(apt.head.ident, "KSEA");
  apt.head.lon = -122.309722;
  apt.head.lat = 47.448889;
  apt.elevationM = 131.5;
  // The name reads back upper-cased and cut to 22 characters, "SEATTLE-TACOMA INTERNA". City and
  // country are upper-cased as well.
  std::strcpy(apt.name, "Seattle-Tacoma International Airport");   // 36 characters
  std::strcpy(apt.city, "Seattle");
  std::strcpy(apt.country, "United States");
  RunwayItem rwy = {};
  std::strcpy(rwy.surface, "HRD");
  rwy.centreLat = 47.45;
  rwy.centreLon = -122.3;
  rwy.primaryNumber = 16;
  rwy.primarySide = 1;
  rwy.secondaryNumber = 34;
  rwy.secondarySide = 2;
  rwy.lengthM = 3627.0;
  rwy.widthM = 46.0;
  rwy.headingDeg = 180.25;
  rwy.pattern = 3;
  rwy.lighting = 0x3F;
  std::strcpy(rwy.primaryIls, "ISNQ");
  std::strcpy(rwy.secondaryIls, "0");
  RunwayItem rwy2 = rwy;
  rwy2.primaryNumber = 9;
  rwy2.primarySide = 3;
  rwy2.secondaryNumber = 27;
  rwy2.secondarySide = 0;
  const ComRecord com = {118300000, COM_TWR};
  TempFile file("NVD_APT.DAT");
  std::FILE* f = file.Write();
  // 15.5 is passed to the writer but is not checked on read-back.
  WriteAirportLine(f, apt, 15.5);
  WriteRunwayItem(f, 1, rwy);
  WriteComItem(f, 1, com);
  WriteRunwayItem(f, 2, rwy2);
  WriteRunwayItem(f, 3, rwy2);   // beyond RNWS: ignored
  WriteFacilitiesEnd(f, 2, 1);
  WriteCountLine(f, 1);
  std::fclose(f);
  uint32_t count = 0;
  const std::vector<std::string> lines = RecordLines(file, &count);
  ASSERT_EQ(count, 1u);
  ASSERT_EQ(lines.size(), 2u);
  AirportRecord back;
  // back is not zero-initialised, so its two facility pointers are set to null before
  // ParseAirportLine runs.
  back.runways = nullptr;
  back.coms = nullptr;
  ASSERT_TRUE(ParseAirportLine(lines[0].c_str(), &back));
  EXPECT_STREQ(back.head.ident, "KSEA");
  EXPECT_EQ(back.head.lon, -122.309722);
  EXPECT_EQ(back.head.lat, 47.448889);
  EXPECT_EQ(back.elevationM, 131.5);
  EXPECT_STREQ(back.name, "SEATTLE-TACOMA INTERNA");
  EXPECT_STREQ(back.city, "SEATTLE");
  EXPECT_STREQ(back.country, "UNITED STATES");
  // The area is checked as "KS" although the test never sets it.
  EXPECT_STREQ(back.area, "KS");
  int32_t runways = -1, coms = -1;
  ParseFacilityCounts(lines[1].c_str(), &runways, &coms);
  EXPECT_EQ(runways, 2);
  EXPECT_EQ(coms, 1);
  RunwayItem item;
  // Items are looked up by number on the facilities line. The item numbers, 1 for each kind here,
  // are the numbers given to WriteRunwayItem and WriteComItem.
  ASSERT_TRUE(ParseRunwayItem(lines[1].c_str(), 1, &item));
  ExpectSame(item, rwy);
  RunwayRecord runway = {};
  RunwayFieldsFromItem(item, &runway);
  // Side code 1 adds "L" and code 2 adds "R" after the two-digit number. lighting 0x3F comes out
  // as 0x1F in the record.
  EXPECT_STREQ(runway.primaryName, "16L");
  EXPECT_STREQ(runway.secondaryName, "34R");
  EXPECT_STREQ(runway.surface, "HRD");
  EXPECT_EQ(runway.lengthM, 3627.0f);
  EXPECT_EQ(runway.headingDeg, 180.25f);
  EXPECT_EQ(runway.lighting, 0x1F);
  EXPECT_EQ(runway.pattern, 3);
  EXPECT_STREQ(runway.primaryIls, "ISNQ");
  ASSERT_TRUE(ParseRunwayItem(lines[1].c_str(), 2, &item));
  RunwayFieldsFromItem(item, &runway);
  EXPECT_STREQ(runway.primaryName, "09");   // side code 3: no letter
  EXPECT_STREQ(runway.secondaryName, "27");
  ComRecord comBack;
  ASSERT_TRUE(ParseComItem(lines[1].c_str(), 1, &comBack));
  EXPECT_EQ(comBack.freqHz, 118300000);
  EXPECT_EQ(comBack.comType, COM_TWR);
  // COMS is 1, so COM item 2 is not found.
  EXPECT_FALSE(ParseComItem(lines[1].c_str(), 2, &comBack));
}

// A key counts where it first starts an item (the line's start or after a
// blank or tab), whether or not its bracket follows; elsewhere it is text.
TEST(DatabaseFiles, KeysCountWhereTheyFirstStartAnItem) {
  // The kept lines show that the first item starting with a key wins. A key with no bracket after
  // it still takes that place and gives no value. So "TYPE=x TYPE=[5]" gives type 0, and "TYPE=
  // [5]" does the same. A key inside another item's value counts if a blank comes before it, as
  // the TYPE=[8] inside REG_ID shows. "Lat=[5]ICAO_ID" has no blank before ICAO_ID, so the line
  // has no ident and is dropped.
  const struct { const char* line; bool kept; double lat; int32_t type; int32_t routes; } waypoints[] = {
      {"Lon=[1] ICAO_ID=[AB] Lat=[2] TYPE=[3] TYPE=[4]", true, 2, 3, 0},
      {"Lon=[1] ICAO_ID=[AB] Lat=[2] Lat=[3] SUB_TYPE=[5] TYPE=[6]", true, 2, 6, 0},
      {"Lon=[1] ICAO_ID=[AB] XLat=[2] MYTYPE=[5] Lat=[7]", true, 7, 0, 0},
      {"Lon=[1] ICAO_ID=[AB]\tLat=[2]\t\tTYPE=[7]", true, 2, 7, 0},
      {"Lon=[1] ICAO_ID=[AB]  Lat=[2]", true, 2, 0, 0},
      {"Lon=[1] Lat=[4] ICAO_ID=[AB] REG_ID=[K TYPE=[8]] TYPE=[9]", true, 4, 8, 0},
      {"Lon=[1] Lat=[4] ICAO_ID=[AB] TYPE=x TYPE=[5] ROUTES=[2]", true, 4, 0, 2},
      {"Lon=[1] Lat=[4] ICAO_ID=[AB] TYPE= [5] ROUTES=[2]", true, 4, 0, 2},
      {"Lon=[1] Lat=[4] ICAO_ID=[AB] ROUTES=", true, 4, 0, 0},
      {"Lon=[1] Lat=[4] ICAO_ID=[AB] ROUTES", true, 4, 0, 0},
      {"Lon=[1] Lat=[5]ICAO_ID=[AB]", false, 0, 0, 0},
      {"Lon=[1] Lat=[4] ICAO_ID=AB ICAO_ID=[CD]", false, 0, 0, 0},
      // A line without its longitude or latitude item is a damaged one.
      {"ICAO_ID=[AB] Lat=[2] TYPE=[3]", false, 0, 0, 0},
      {"Lon=[1] ICAO_ID=[AB] XLat=[2] TYPE=[3]", false, 0, 0, 0},
      {"Lon= [1] Lat=[2] ICAO_ID=[AB] TYPE=[3]", false, 0, 0, 0},
      {"Lon=[] Lat=[2] ICAO_ID=[AB] TYPE=[3]", true, 2, 3, 0},
  };
  // wpt is not initialised, yet dropped lines are expected to give lat 0, type 0 and routes 0. So
  // the parser sets those fields even when it rejects the line.
  for (const auto& c : waypoints) {
    WaypointRecord wpt;
    EXPECT_EQ(ParseWaypointLine(c.line, &wpt), c.kept) << c.line;
    EXPECT_EQ(wpt.head.lat, c.lat) << c.line;
    EXPECT_EQ(wpt.type, c.type) << c.line;
    EXPECT_EQ(wpt.routes, c.routes) << c.line;
  }
  // The airport line read alone and from the items of one pass over it.
  const struct { const char* line; bool kept; double lat; const char* city; bool counts; } airports[] = {
      {"Lon=[1] Lat=[3] ICAO_ID=[KX] CITY=[A] CITY=[B] Lat=[4]", true, 3, "A", false},
      {"Lon=[1] ICAO_ID=[KX] NAME=[ON CITY=[C] Lat=[6]] CITY=[D]", true, 6, "C", false},
      {"Lon=[1] Lat=[5] ICAO_ID=[KX]\tCITY=[E] RNWS=[1]", true, 5, "E", true},
      {"Lon=[1] Lat=[5] ICAO_ID=[KX] RNWS= RNWS=[1] XCITY=[F]", true, 5, "", false},
      {"RNW1=[PN={1}] RNWS=[1] COMS=[0]", false, 0, "", true},
      {"Lat=[3] ICAO_ID=[KX] CITY=[A]", false, 0, "", false},
      {"Lon=[1] ICAO_ID=[KX] CITY=[A]", false, 0, "", false},
  };
  for (const auto& c : airports) {
    AirportRecord alone = {}, once = {};
    AirportLineItems items;
    // One pass finds every item's place in items, and both ParseAirportLine forms must agree.
    // items.at[AIRPORT_KEY_RUNWAYS] points just past the key, so a '[' there means the counts can
    // be read.
    FindAirportLineItems(c.line, &items);
    EXPECT_EQ(ParseAirportLine(c.line, &alone), c.kept) << c.line;
    EXPECT_EQ(ParseAirportLine(items, &once), c.kept) << c.line;
    for (const AirportRecord* a : {&alone, &once}) {
      EXPECT_EQ(a->head.lat, c.lat) << c.line;
      EXPECT_STREQ(a->city, c.city) << c.line;
    }
    const char* counts = items.at[AIRPORT_KEY_RUNWAYS];
    EXPECT_EQ(counts && *counts == '[', c.counts) << c.line;
  }
}

// A runway item ends at its ']' and holds at most 519 characters: a key
// beyond them is not the item's, a value running past them is cut there.
TEST(DatabaseFiles, RunwayItemEndsAtItsBracketOrItsRoom) {
  // Worked numbers: "PN={4} " is characters 0 to 6, and the filler runs to a blank at lengthAt -
  // 1, so LEN= starts at lengthAt. With characters 0 to 518 kept, lengthAt 510 keeps "3000" whole
  // at 515 to 518. At 511 the value is cut to "300", and at 512 to "30". At 514 only the '{' fits,
  // and from 515 on the key itself is cut, so the length is 0. WID always lies past the room and
  // reads 0.
  const struct { size_t lengthAt; double lengthM; } cut[] = {
      {510, 3000}, {511, 300}, {512, 30}, {514, 0}, {515, 0}, {516, 0},
  };
  for (const auto& c : cut) {
    // "PN={4} " is the item's first 7 characters; the blank before LEN= ends the filler.
    const std::string line = "RNW1=[PN={4} " + std::string(c.lengthAt - 8, 'x') +
                             " LEN={3000} WID={9}] RNWS=[1]";
    RunwayItem item;
    ASSERT_TRUE(ParseRunwayItem(line.c_str(), 1, &item));
    EXPECT_EQ(item.primaryNumber, 4) << c.lengthAt;
    EXPECT_EQ(item.lengthM, c.lengthM) << c.lengthAt;
    EXPECT_EQ(item.widthM, 0.0) << c.lengthAt;
  }
  RunwayItem item;
  // LEN={30} after the item's ']' belongs to no item, so the length stays 0.
  ASSERT_TRUE(ParseRunwayItem("RNW1=[PN={4}] LEN={30} RNWS=[1]", 1, &item));
  EXPECT_EQ(item.lengthM, 0.0);
  // The unclosed "LEN={12" still gives 12, and PN={5} after the blank still counts as a key.
  ASSERT_TRUE(ParseRunwayItem("RNW1=[LEN={12 PN={5}] RNWS=[1]", 1, &item));
  EXPECT_EQ(item.lengthM, 12.0);
  EXPECT_EQ(item.primaryNumber, 5);
}

TEST(DatabaseFiles, EmptyFileHoldsOnlyTheCount) {
  TempFile file("NVD_SUP.DAT");
  std::FILE* f = file.Write();
  WriteCountLine(f, 0);
  std::fclose(f);
  uint32_t count = 7;
  // With a count of 0 and no records, the list is empty and the count replaces the 7.
  EXPECT_TRUE(RecordLines(file, &count).empty());
  EXPECT_EQ(count, 0u);
}

// The writer drops '[', ']', '{' and '}' from texts, so an ident or name holding them still reads
// back as one field: "AB]C" becomes "ABC".
TEST(DatabaseFiles, WrittenTextsStayReadable) {
  NdbRecord ndb = {};
  std::strcpy(ndb.head.ident, "AB]C");
  std::strcpy(ndb.name, "NAME [WITH] {BRACKETS}");
  TempFile file("brackets.dat");
  std::FILE* f = file.Write();
  WriteNdbLine(f, ndb, 0);
  WriteCountLine(f, 1);
  std::fclose(f);
  uint32_t count = 0;
  const std::vector<std::string> lines = RecordLines(file, &count);
  ASSERT_EQ(lines.size(), 1u);
  NdbRecord back;
  ASSERT_TRUE(ParseNdbLine(lines[0].c_str(), &back));
  EXPECT_STREQ(back.head.ident, "ABC");
  EXPECT_STREQ(back.name, "NAME WITH BRACKETS");
}

// Damaged lines: kept or not, and what a kept line holds.
TEST(DatabaseFiles, DamagedNdbLines) {
  // Each record starts filled with 0x5A bytes. The expected values of rejected lines, an empty
  // ident and name with lat and freq 0, show that the parser writes these fields whatever the
  // outcome. A long NAME is cut to 22 characters and kept. An ident cut to its room drops the
  // line, and so does an empty ident, a latitude of 95, a longitude of -181 or a missing Lon or
  // Lat. An unreadable Lat value is kept as 0.
  const struct { const char* line; bool kept; const char* ident; double lat; int32_t freq; const char* name; } cases[] = {
      {"Lon=[1] Lat=[2] ICAO_ID=[AB] FREQ=[350000] NAME=[x]", true, "AB", 2, 350000, "X"},
      {"Lon=[1] Lat=[2] ICAO_ID=[AB] FREQ=[350000] NAME=[no closing", true, "AB", 2, 350000, "NO CLOSING"},
      {"Lon=[1] Lat=[abc] ICAO_ID=[AB] FREQ=[35x]", true, "AB", 0, 35, ""},
      {"Lon=[1] Lat=[2] ICAO_ID=[AB] NAME=[ABCDEFGHIJKLMNOPQRSTUVWXYZ]", true, "AB", 2, 0, "ABCDEFGHIJKLMNOPQRSTUV"},
      {"Lon=[1] Lat=[2] ICAO_ID=[AB", true, "AB", 2, 0, ""},
      {"Lon=[1] Lat=[2] ICAO_ID=[ABCDEFG] FREQ=[1]", false, "", 0, 0, ""},
      {"Lon=[1] Lat=[2] FREQ=[1]", false, "", 0, 0, ""},
      {"Lon=[1] Lat=[2] ICAO_ID=[]", false, "", 0, 0, ""},
      {"Lon=[1] Lat=[95] ICAO_ID=[AB]", false, "", 0, 0, ""},
      {"Lon=[-181] Lat=[2] ICAO_ID=[AB]", false, "", 0, 0, ""},
      {"Lon=[1] La", false, "", 0, 0, ""},
      {"Lat=[2] ICAO_ID=[AB] FREQ=[350000]", false, "", 0, 0, ""},
      {"Lon=[1] ICAO_ID=[AB] FREQ=[350000]", false, "", 0, 0, ""},
      {"Lon=[1] Lat=x ICAO_ID=[AB] FREQ=[350000]", false, "", 0, 0, ""},
      {"", false, "", 0, 0, ""},
      {"00000003", false, "", 0, 0, ""},
  };
  for (const auto& c : cases) {
    NdbRecord ndb;
    std::memset(&ndb, 0x5A, sizeof ndb);
    EXPECT_EQ(ParseNdbLine(c.line, &ndb), c.kept) << c.line;
    EXPECT_STREQ(ndb.head.ident, c.ident) << c.line;
    EXPECT_EQ(ndb.head.lat, c.lat) << c.line;
    EXPECT_EQ(ndb.freqHz, c.freq) << c.line;
    EXPECT_STREQ(ndb.name, c.name) << c.line;
  }
}

TEST(DatabaseFiles, DamagedVorAndFacilityLines) {
  // DME is matched without regard to case: "yes" counts, while "YESS" and an unclosed "YE" do not.
  // An ILS line with an APT_ID too long for its room is still an ILS line. A seven-character
  // ident, or a missing Lon or Lat, makes the line VOR_LINE_BAD.
  const struct { const char* line; VorLineKind kind; int32_t hasDme; } vors[] = {
      {"Lon=[1] Lat=[2] ICAO_ID=[V] APT_ID=[0] DME=[yes]", VOR_LINE_VOR, 1},
      {"Lon=[1] Lat=[2] ICAO_ID=[V] APT_ID=[0] DME=[NO]", VOR_LINE_VOR, 0},
      {"Lon=[1] Lat=[2] ICAO_ID=[V] DME=[YESS]", VOR_LINE_VOR, 0},
      {"Lon=[1] Lat=[2] ICAO_ID=[V] DME=[YE", VOR_LINE_VOR, 0},
      {"Lon=[1] Lat=[2] ICAO_ID=[IV] APT_ID=[KSEAXYZ]", VOR_LINE_ILS, 0},
      {"Lon=[1] Lat=[2] ICAO_ID=[TOOLONG] APT_ID=[0]", VOR_LINE_BAD, 0},
      {"Lat=[2] ICAO_ID=[V] APT_ID=[0] DME=[YES]", VOR_LINE_BAD, 0},
      {"Lon=[1] ICAO_ID=[V] APT_ID=[0] DME=[YES]", VOR_LINE_BAD, 0},
      {"Lat=[2] ICAO_ID=[IV] APT_ID=[KSEA]", VOR_LINE_BAD, 0},
  };
  for (const auto& c : vors) {
    VorRecord vor;
    EXPECT_EQ(ParseVorLine(c.line, &vor), c.kind) << c.line;
    EXPECT_EQ(vor.hasDme, c.hasDme) << c.line;
  }
  // A negative or unreadable count gives 0, and a missing line or count gives 0 as well.
  const struct { const char* line; int32_t runways, coms; } facilities[] = {
      {"RNWS=[2] COMS=[0]", 2, 0},
      {"RNWS=[-4] COMS=[x]", 0, 0},
      {"RNWS=[2000000000] COMS=[99999999999]", 4, 4},   // no more than the line can hold
      {"COMS=[1", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : facilities) {
    int32_t runways = -1, coms = -1;
    ParseFacilityCounts(c.line, &runways, &coms);
    EXPECT_EQ(runways, c.runways) << c.line;
    EXPECT_EQ(coms, c.coms) << c.line;
  }
  RunwayItem item;
  // The surface is cut to "HRD" and the primary ILS to "ABCDE", and the item still parses. The
  // 900-character filler runs past the item's room.
  const std::string oversized = "RNW1=[SRF={HRDXX} PN={300} PI={ABCDEFGH} LEN={1e300} " +
                                std::string(900, 'Z') + "] RNWS=[1]";
  ASSERT_TRUE(ParseRunwayItem(oversized.c_str(), 1, &item));
  EXPECT_STREQ(item.surface, "HRD");
  EXPECT_STREQ(item.primaryIls, "ABCDE");
  RunwayRecord runway = {};
  RunwayFieldsFromItem(item, &runway);
  // A PN of 300 is stored as its low byte, 300 & 0xFF, which is 44, so the name is "44".
  EXPECT_EQ(runway.primaryNumber, 300 & 0xFF);
  EXPECT_STREQ(runway.primaryName, "44");
  // "RNW10=" is not the key "RNW1=", so item 1 is not found.
  EXPECT_FALSE(ParseRunwayItem("RNW10=[PN={1}]", 1, &item));
}

// Every number and side a record holds, named as "%02d%s" cut to the name's room.
TEST(DatabaseFiles, RunwayNamesOfEveryNumberAndSide) {
  // All 256 numbers meet all four side codes. The secondary end mirrors them as 255 - number and 3
  // - side, so it covers every pair too. Numbers of three digits are cut to the room, for example
  // 100 with side 1 gives "100L" cut to RUNWAY_TEXT_BYTES - 1 characters.
  for (int number = 0; number < 256; ++number)
    for (int side = 0; side < 4; ++side) {
      RunwayItem item = {};
      item.primaryNumber = number;
      item.primarySide = side;
      item.secondaryNumber = 255 - number;
      item.secondarySide = 3 - side;
      RunwayRecord runway = {};
      RunwayFieldsFromItem(item, &runway);
      // "%02d%s" whole, then cut to the name's room.
      auto cutName = [](int n, int s) {
        char full[16];
        std::snprintf(full, sizeof full, "%02d%s", n, s == 1 ? "L" : s == 2 ? "R" : "");
        return std::string(full).substr(0, RUNWAY_TEXT_BYTES - 1);
      };
      EXPECT_EQ(runway.primaryName, cutName(number, side)) << number << " " << side;
      EXPECT_EQ(runway.secondaryName, cutName(255 - number, 3 - side)) << 255 - number << " " << 3 - side;
    }
}

}  // namespace
