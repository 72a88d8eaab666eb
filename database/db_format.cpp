// Reading and writing the lines of the database text files.
#include "database/db_format.h"

#include "database/byte_scan.h"
#include "database/fixed_number.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The shortest numbered item, "RNW1=[] " or "COM1=[] ", takes eight characters, so a line of L
// characters holds at most L / 8 items; ItemsMost uses this to cap the item counts a line claims.
// For example, a 100-character line allows at most 12.
constexpr size_t MIN_ITEM_CHARS = 8;   // "RNW1=[] " or "COM1=[] "
// The count line is exactly eight hexadecimal digits. IsCountLine and ReadRecordCount check for
// that width, and Hex8 writes it.
constexpr size_t COUNT_DIGITS = 8;
// This is the size of the reader's buffer. A line longer than one chunk is put together across
// refills by ReadDbLine.
constexpr size_t LINE_CHUNK_BYTES = 65536;
// CleanText cuts NDB and VOR names to one less than this room, 199 characters, before they are
// written.
constexpr size_t WRITE_TEXT_BYTES = 200;   // longest NDB or VOR name written

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both letter cases are accepted, so ReadRecordCount has to convert 'a'..'f' as well as 'A'..'F'.
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the decimal number at the start of text (blanks, sign, digits,
// point, exponent); 0 without a digit.
size_t DecimalPrefix(const char* text, size_t length) {
  // The length returned counts the leading blanks too; DecimalValue subtracts them. For example, "
  // -1.5e3x" skips two blanks, reads the sign, two digits around the point and "e3", and returns
  // 8.
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < length && IsDigit(text[i])) ++i, ++digits;
  if (i < length && text[i] == '.') {
    ++i;
    while (i < length && IsDigit(text[i])) ++i, ++digits;
  }
  // A sign or point with no digits, such as "-" or ".", is not a number.
  if (digits == 0) return 0;
  // The exponent is taken only when a digit follows it, so "2e" and "2e+" both give a length of 1.
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < length && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < length && IsDigit(text[j])) {
      while (j < length && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The value is found in two steps. ParsePlainDecimal handles the common case. Otherwise the
// leading number is read and anything after it is ignored. The result is 0.0 when there is no
// number or ParseDecimal fails, so a value like "abc" reads as 0.
double DecimalValue(const char* text, size_t length) {
  double plain = 0.0;
  if (ParsePlainDecimal(text, length, &plain)) return plain;   // a value that is the number alone
  const size_t n = DecimalPrefix(text, length);
  if (n == 0) return 0.0;
  size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  // Read by fixed rules: the host process may have set a locale with another point.
  double v = 0.0;
  // The prefix length n was counted from the text's start, so n - start is the number's own length
  // without its blanks.
  return ParseDecimal(text + start, n - start, &v) ? v : 0.0;
}

// Values outside int32_t saturate instead of overflowing the cast; values inside are truncated
// toward zero. For example, 3e9 gives 2147483647 and -7.9 gives -7.
int32_t TruncatedInt32(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// A text value as written: cut to its room, without brackets or line ends.
void CleanText(char* dst, size_t dstBytes, const char* src) {
  // Brackets, braces and line ends are dropped so a written value cannot close its item early or
  // split its line. A null source writes an empty text. dstBytes must be at least 1, because the
  // terminator is always stored.
  size_t n = 0;
  for (const char* p = src ? src : ""; *p && n + 1 < dstBytes; ++p) {
    const char c = *p;
    if (c == '[' || c == ']' || c == '{' || c == '}' || c == '\r' || c == '\n') continue;
    dst[n++] = c;
  }
  dst[n] = '\0';
}

struct IdentText {
  char text[IDENT_BYTES];
};
// Returning the cleaned identifier by value lets it go straight into a chain of LineText::Add
// calls.
IdentText Ident(const char* src) {
  IdentText t;
  CleanText(t.text, sizeof t.text, src);
  return t;
}

// A stored number: six decimals ("%f" form) or two (MV), with a '.' whatever
// locale the process has set.
struct NumberText {
  char text[FIXED_NUMBER_BYTES];
};
// Six decimals is the default. The MV items pass 2.
NumberText Fixed(double value, int decimals = 6) {
  NumberText t;
  FormatFixed(value, decimals, t.text, sizeof t.text);
  return t;
}

// Zero or negative frequencies are written as 0.
unsigned long FreqOf(int32_t hz) { return hz > 0 ? static_cast<unsigned long>(hz) : 0ul; }

// A line or item built in memory and written with one call. Every text it
// takes is cut to its record's room, so the longest line fits.
constexpr size_t LINE_TEXT_BYTES = 1024;
// This checks the worst case: the airport line with its three cut texts, ten fixed numbers and up
// to 200 characters of keys. A line carrying two full names is checked as well.
static_assert(LINE_TEXT_BYTES > 3 * AIRPORT_TEXT_BYTES + 10 * FIXED_NUMBER_BYTES + 200 &&
                  LINE_TEXT_BYTES > 2 * WRITE_TEXT_BYTES,
              "the longest line fits");
// The text is never terminated: every append stops one byte short of the end, and WriteTo and
// RunwayName use n rather than a terminator. Appending past the room silently drops the rest.
struct LineText {
  char text[LINE_TEXT_BYTES];
  size_t n = 0;

  LineText& Add(const char* s) {
    while (*s && n + 1 < LINE_TEXT_BYTES) text[n++] = *s++;
    return *this;
  }
  // Decimal digits, at least `digits` of them ("%.Nlu").
  LineText& Unsigned(unsigned long long v, int digits = 1) {
    char d[24];
    int k = ReversedDigits(v, digits < 20 ? digits : 20, d);
    while (k > 0 && n + 1 < LINE_TEXT_BYTES) text[n++] = d[--k];
    return *this;
  }
  // A negative value is negated in unsigned arithmetic, which gives its magnitude even for the
  // smallest long long. For example, -5 writes "-" and then "5".
  LineText& Int(long long v) {
    if (v < 0) {
      Add("-");
      return Unsigned(0ull - static_cast<unsigned long long>(v));
    }
    return Unsigned(static_cast<unsigned long long>(v));
  }
  // Eight upper-case hexadecimal digits ("%.8X").
  LineText& Hex8(uint32_t v) {
    for (int shift = 28; shift >= 0 && n + 1 < LINE_TEXT_BYTES; shift -= 4)
      text[n++] = "0123456789ABCDEF"[(v >> shift) & 0xF];
    return *this;
  }
  // The fwrite result is not looked at here. A failed write shows up through ferror in
  // CloseWrittenFile.
  void WriteTo(std::FILE* file) const { std::fwrite(text, 1, n, file); }
};

// Only ASCII letters are folded. The final test makes "YE" differ from "YES".
bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
    if (x != y) return false;
  }
  return *a == *b;
}

// The first occurrence of key that starts an item: at the start of the text or
// after a blank or tab, so "TYPE=" is never found inside "USRTYPE=".
const char* FindItemKey(const char* text, const char* key) {
  // The search resumes one character past each rejected match. In "USRTYPE=[1] TYPE=[2]", the
  // match inside USRTYPE= is passed over and the second one is returned.
  for (const char* at = std::strstr(text, key); at; at = std::strstr(at + 1, key))
    if (at == text || at[-1] == ' ' || at[-1] == '\t') return at;
  return nullptr;
}

// The end of an item's text from just after its '[': its ']' or the end of
// the line, the text cut to the item room.
const char* ItemEnd(const char* value) {
  // Text after DB_ITEM_BYTES - 1 characters is not looked at, even when the ']' lies further on.
  size_t n = 0;
  while (n < DB_ITEM_BYTES - 1 && value[n] != '\0' && value[n] != ']') ++n;
  return value + n;
}

bool IsItemGap(char c) { return c == ' ' || c == '\t'; }

// Whether one of the eight characters in v is a blank or a tab.
bool HoldsItemGap(uint64_t v) {
  // This is the standard zero-byte test. XOR with the repeated character makes each matching byte
  // zero, and (x - ONES) & ~x & HIGHS is non-zero exactly when some byte of x is zero.
  constexpr uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u;
  const uint64_t blanks = v ^ (ONES * ' '), tabs = v ^ (ONES * '\t');
  return (((blanks - ONES) & ~blanks) | ((tabs - ONES) & ~tabs)) & HIGHS;
}

// The next place after p where an item may start (just past a blank or tab),
// or end when there is none before it.
const char* NextItemStart(const char* p, const char* end) {
  // Eight characters at a time while they lie before end, then one at a time.
  uint64_t eight = 0;
  while (end - p >= 8 && (std::memcpy(&eight, p, 8), !HoldsItemGap(eight))) p += 8;
  while (p < end && !IsItemGap(*p)) ++p;
  // When no blank or tab lies before end, returning end stops the scan in FindItems and
  // ScanAirportLine.
  return p < end ? p + 1 : end;
}

// Whether key, of length n, is at p and ends by end.
bool KeyAt(const char* p, const char* end, const char* key, size_t n) {
  // The comparison also stops at a terminator in p, because no key contains one. The length check
  // then rejects a key that runs past end, which can lie before the terminator when scanning
  // inside one item.
  size_t i = 0;
  while (i < n && p[i] == key[i]) ++i;   // stops at the text's terminator
  return i == n && n <= static_cast<size_t>(end - p);
}

// The value of item "<prefix><number>=[" where the key first starts an item; null when absent.
const char* NumberedItem(const char* line, const char* prefix, int number) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%d=", prefix, number);
  const char* at = FindItemKey(line, key);
  if (!at) return nullptr;
  at += std::strlen(key);
  return *at == '[' ? at + 1 : nullptr;
}

// Only the low 8 bits are kept. For example, 260 gives 4 and -1 gives 255.
uint8_t ByteOf(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Doubles are clamped to ±3.0e38, below the float maximum, so the conversion never leaves float
// range.
float FloatOf(double v) {
  constexpr double FLOAT_LIMIT = 3.0e38;
  if (v > FLOAT_LIMIT) return static_cast<float>(FLOAT_LIMIT);
  if (v < -FLOAT_LIMIT) return static_cast<float>(-FLOAT_LIMIT);
  return static_cast<float>(v);
}

}  // namespace

namespace {

// The value of an item whose key ends at `value`, in a text that ends at
// `textEnd`: up to `close` or the end.
FieldResult FieldAt(const char* value, const char* textEnd, FieldKind kind, void* target,
                    size_t targetBytes, char open, char close) {
  // A key with no opening character right after it, as in "Lon=5", counts as absent.
  if (value >= textEnd || *value != open) return FIELD_ABSENT;
  ++value;
  // An item with no closing character runs to the end of the text.
  const char* end = FindByte(value, textEnd, close);
  if (!end) end = textEnd;
  const size_t length = static_cast<size_t>(end - value);
  switch (kind) {
    // The text is cut to the target's room. FIELD_CUT tells the caller it was shortened.
    case FIELD_TEXT: {
      if (targetBytes == 0) return FIELD_ABSENT;
      char* text = static_cast<char*>(target);
      const size_t n = length < targetBytes - 1 ? length : targetBytes - 1;
      std::memcpy(text, value, n);
      text[n] = '\0';
      return n < length ? FIELD_CUT : FIELD_SET;
    }
    // Non-numeric text still gives FIELD_SET with the value 0. For example, "12.9" stores 12.
    case FIELD_INT: {
      if (targetBytes < sizeof(int32_t)) return FIELD_ABSENT;
      const int32_t v = TruncatedInt32(DecimalValue(value, length));
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
    case FIELD_DOUBLE: {
      if (targetBytes < sizeof(double)) return FIELD_ABSENT;
      const double v = DecimalValue(value, length);
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
  }
  return FIELD_ABSENT;
}

// The keys of one line kind found in one pass over the line: where each
// first starts an item, as FindItemKey finds it one key at a time.
constexpr int ITEM_KEYS_MOST = 16;
struct ItemsFound {
  const char* end;                   // the end of the text looked in
  const char* at[ITEM_KEYS_MOST];    // just past each key; null when absent
};

// The keys of one line kind, each ending in '=', with the keys that begin
// with each character.
using KeyBits = uint16_t;   // bit k: key k
static_assert(sizeof(KeyBits) * 8 >= ITEM_KEYS_MOST, "a bit for every key");
// byFirst maps a first character to the bits of the keys that begin with it, so each item start is
// compared only with keys that could match there. In WAYPOINT_KEYS, 'R' selects REG_ID= and
// ROUTES=.
struct KeySet {
  const char* const* keys;
  int count;
  size_t lengths[ITEM_KEYS_MOST];
  KeyBits byFirst[256];
};

// The set is built at compile time from the array. A set holds at most ITEM_KEYS_MOST keys, so
// each fits a KeyBits bit.
template <int N>
constexpr KeySet KeySetOf(const char* const (&keys)[N]) {
  static_assert(N <= ITEM_KEYS_MOST, "room for every key");
  KeySet set = {};
  set.keys = keys;
  set.count = N;
  for (int k = 0; k < N; ++k) {
    size_t n = 0;
    while (keys[k][n]) ++n;
    set.lengths[k] = n;
    set.byFirst[static_cast<unsigned char>(keys[k][0])] |= static_cast<KeyBits>(1u << k);
  }
  return set;
}

// bits must be non-zero; with zero the loop would never end. TakeKeysAt calls it only while
// candidates is non-zero.
int LowestBit(unsigned bits) {
  int k = 0;
  while (!(bits & 1u)) bits >>= 1, ++k;
  return k;
}

// The keys of set that start an item at p and are not yet found (bits of
// left): each recorded, and cleared from left.
void TakeKeysAt(const char* p, const char* end, const KeySet& set, unsigned* left,
                const char** at) {
  // Keys already found are masked out, so only a key's first item start is kept.
  unsigned candidates = set.byFirst[static_cast<unsigned char>(*p)] & *left;
  while (candidates) {
    const int k = LowestBit(candidates);
    // This clears the lowest set bit, which is the key being tried.
    candidates &= candidates - 1;
    // A candidate that does not match lets the next one be tried. At "ROUTES=", REG_ID= fails and
    // ROUTES= matches.
    if (!KeyAt(p, end, set.keys[k], set.lengths[k])) continue;
    at[k] = p + set.lengths[k];
    *left &= ~(1u << k);
  }
}

// The keys in the text from `text` to `end`, which lies at or before the
// text's terminator.
void FindItems(const char* text, const char* end, const KeySet& set, ItemsFound* found) {
  // Keys are matched only at the text's start or just after a blank or tab, which gives the same
  // rule as FindItemKey. The scan ends early once every key is found.
  found->end = end;
  for (int k = 0; k < set.count; ++k) found->at[k] = nullptr;
  // count is at most 16, so the mask fits an unsigned.
  unsigned left = (1u << set.count) - 1;   // keys not yet found
  for (const char* p = text; p < end && left; p = NextItemStart(p, end))
    TakeKeysAt(p, end, set, &left, found->at);
}

void FindLineItems(const char* line, size_t length, const KeySet& set, ItemsFound* found) {
  FindItems(line, line + length, set, found);
}
void FindLineItems(const char* line, const KeySet& set, ItemsFound* found) {
  FindLineItems(line, std::strlen(line), set, found);
}

FieldResult Found(const ItemsFound& found, int k, FieldKind kind, void* target, size_t targetBytes,
                  char open = '[', char close = ']') {
  // A missing key or a null target leaves the target as it was, which is why the parsers reset
  // their records first.
  if (!found.at[k] || !target) return FIELD_ABSENT;
  return FieldAt(found.at[k], found.end, kind, target, targetBytes, open, close);
}

void FoundText(const ItemsFound& found, int k, char* dst, size_t dstBytes, char open = '[',
               char close = ']') {
  Found(found, k, FIELD_TEXT, dst, dstBytes, open, close);
}
void FoundInt(const ItemsFound& found, int k, int32_t* dst, char open = '[', char close = ']') {
  Found(found, k, FIELD_INT, dst, sizeof *dst, open, close);
}
void FoundDouble(const ItemsFound& found, int k, double* dst, char open = '[', char close = ']') {
  Found(found, k, FIELD_DOUBLE, dst, sizeof *dst, open, close);
}

// Identifier and position, common to every record line; keys 0, 1 and 2 of
// every line kind below are ICAO_ID=, Lon= and Lat=.
enum HeadKey : int { KEY_IDENT = 0, KEY_LON = 1, KEY_LAT = 2, KEY_NEXT = 3 };
bool FoundHead(const ItemsFound& found, PointRecord* head) {
  // An identifier that is missing, cut to fit, or empty rejects the line. It is never truncated.
  if (Found(found, KEY_IDENT, FIELD_TEXT, head->ident, sizeof head->ident) != FIELD_SET) return false;
  if (head->ident[0] == '\0') return false;
  FoundDouble(found, KEY_LON, &head->lon);
  FoundDouble(found, KEY_LAT, &head->lat);
  // A missing Lon or Lat leaves the reset value 0, which passes the range test. For example,
  // Lon=[181] fails the test.
  return head->lon >= -180.0 && head->lon <= 180.0 && head->lat >= -90.0 && head->lat <= 90.0;
}

// A name cut to the record's room (at most maxChars) and upper-cased.
void FoundName(const ItemsFound& found, int k, char* dst, size_t dstBytes, size_t maxChars) {
  // The room is narrowed to maxChars + 1, so at most maxChars characters are kept, then
  // upper-cased.
  if (maxChars + 1 < dstBytes) dstBytes = maxChars + 1;
  FoundText(found, k, dst, dstBytes);
  ToUpperInPlace(dst);
}

}  // namespace

// This is the one-key form. It searches from the item start to the line's terminator.
FieldResult ParseBracketField(const char* line, const char* key, FieldKind kind, void* target,
                              size_t targetBytes, char open, char close) {
  if (!line || !key || !target || key[0] == '\0') return FIELD_ABSENT;
  const char* at = FindItemKey(line, key);
  if (!at) return FIELD_ABSENT;
  return FieldAt(at + std::strlen(key), at + std::strlen(at), kind, target, targetBytes, open,
                 close);
}

// With at equal to end, the first ReadDbLine call fills the chunk from the file.
void StartDbLines(DbLineReader* reader, std::FILE* file) {
  reader->file = file;
  reader->chunk.resize(LINE_CHUNK_BYTES);
  reader->at = reader->end = reader->length = 0;
}

// The result is LINE_END for null arguments or a buffer smaller than 2 bytes. length is set only
// on LINE_OK. A too-long or damaged line is still consumed up to its '\n', so the next call begins
// at the next line.
LineRead ReadDbLine(DbLineReader* reader, char* buffer, size_t bufferBytes) {
  if (reader) reader->length = 0;
  if (!reader || !reader->file || !buffer || bufferBytes < 2) return LINE_END;
  buffer[0] = '\0';
  size_t n = 0;            // bytes of the line kept in buffer
  bool any = false;        // a byte or a line end was read
  bool tooLong = false;
  for (;;) {
    if (reader->at == reader->end) {
      reader->at = 0;
      reader->end = std::fread(reader->chunk.data(), 1, reader->chunk.size(), reader->file);
      // fread gives 0 both at end of file and on error. A partial last line without '\n' that was
      // already gathered is still returned.
      if (reader->end == 0) break;   // end of the file
    }
    const char* start = reader->chunk.data() + reader->at;
    const size_t left = reader->end - reader->at;
    const char* lineEnd = FindByte(start, start + left, '\n');
    const size_t take = lineEnd ? static_cast<size_t>(lineEnd - start) : left;
    any = true;
    // Room for the line and its CR; the CR goes again below.
    if (!tooLong && take <= bufferBytes - n) {
      std::memcpy(buffer + n, start, take);
      n += take;
    } else {
      // Once the line is too long, it stays so; the rest of it is skipped chunk by chunk.
      tooLong = true;
    }
    reader->at += take;
    if (lineEnd) {
      ++reader->at;
      break;
    }
  }
  // An empty line "\n" sets any and returns LINE_OK with empty text. Only a read that gets no
  // bytes at all is LINE_END.
  if (!any) return LINE_END;
  if (!tooLong && n > 0 && buffer[n - 1] == '\r') --n;
  if (tooLong || n >= bufferBytes) {
    buffer[0] = '\0';
    return LINE_TOO_LONG;
  }
  buffer[n] = '\0';
  // An embedded NUL would cut every later string operation short, so such a line is reported as
  // damaged.
  if (FindByte(buffer, buffer + n, '\0')) {
    buffer[0] = '\0';
    return LINE_DAMAGED;
  }
  reader->length = n;
  return LINE_OK;
}

// The file is put back at its start once the tail read has been tried, so the loader reads records
// from the beginning. On failure the count is 0.
bool ReadRecordCount(std::FILE* file, uint32_t* count) {
  if (count) *count = 0;
  if (!file || !count) return false;
  constexpr long TAIL_BYTES = COUNT_DIGITS + 3;   // line end before, eight digits, CR LF
  char tail[TAIL_BYTES + 1] = {};
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  const long take = size < TAIL_BYTES ? size : TAIL_BYTES;
  const bool read = take > 0 && std::fseek(file, size - take, SEEK_SET) == 0 &&
                    std::fread(tail, 1, static_cast<size_t>(take), file) == static_cast<size_t>(take);
  std::fseek(file, 0, SEEK_SET);
  if (!read) return false;
  // The last line, with or without its line end, is the count and nothing else.
  long end = take;
  // The LF and then the CR are stripped. For example, a tail of "\n0000002A\r\n" leaves end at 9
  // and start at 1, and the value is 0x2A, or 42.
  if (end > 0 && tail[end - 1] == '\n') --end;
  if (end > 0 && tail[end - 1] == '\r') --end;
  const long start = end - static_cast<long>(COUNT_DIGITS);
  // The eight digits must follow a '\n' unless they are the whole file. This rejects a record line
  // whose last eight characters happen to be hexadecimal.
  if (start < 0 || (start > 0 && tail[start - 1] != '\n')) return false;
  tail[end] = '\0';
  if (!IsCountLine(tail + start)) return false;
  uint32_t value = 0;
  for (const char* c = tail + start; *c; ++c) {
    const uint32_t d = IsDigit(*c) ? *c - '0' : (*c >= 'a' ? *c - 'a' + 10 : *c - 'A' + 10);
    value = value * 16 + d;
  }
  // A count can never exceed the file's byte count. For example, a 500-byte file that claims
  // FFFFFFFF gives 500.
  const uint32_t limit = static_cast<uint32_t>(size);
  *count = value < limit ? value : limit;
  return true;
}

// A shorter string fails at its terminator, which is not a hexadecimal digit.
bool IsCountLine(const char* line) {
  if (!line) return false;
  for (size_t i = 0; i < COUNT_DIGITS; ++i)
    if (!IsHexDigit(line[i])) return false;
  return line[COUNT_DIGITS] == '\0';
}

void ToUpperInPlace(char* text) {
  if (!text) return;
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - ('a' - 'A'));
}

// The parser finds keys in any order, so the order written here is free. FREQ is padded to eight
// digits, so 350000 is written as "00350000". NAME is left out when empty.
void WriteNdbLine(std::FILE* file, const NdbRecord& ndb, int ndbType) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, ndb.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(ndb.head.lon).text).Add("] Lat=[").Add(Fixed(ndb.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(ndb.head.ident).text).Add("] Type=[").Int(ndbType);
  l.Add("] REGION_ID=[").Add(Ident(ndb.region).text).Add("] APT_ID=[").Add(Ident(ndb.airport).text);
  l.Add("] FREQ=[").Unsigned(FreqOf(ndb.freqHz), 8);
  if (name[0]) l.Add("] NAME=[").Add(name);
  l.Add("]\r\n").WriteTo(file);
}

void WriteVorLine(std::FILE* file, const VorRecord& vor, double altM) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(vor.head.lon).text).Add("] Lat=[").Add(Fixed(vor.head.lat).text);
  l.Add("] FREQ=[").Unsigned(FreqOf(vor.freqHz)).Add("] TYPE=[").Int(vor.vorClass);
  l.Add("] ICAO_ID=[").Add(Ident(vor.head.ident).text).Add("] Alt=[").Add(Fixed(altM).text);
  l.Add("] REG_ID=[").Add(Ident(vor.region).text).Add("] APT_ID=[").Add(Ident(vor.airport).text);
  if (name[0]) l.Add("] NAME=[").Add(name);
  l.Add("] DME=[").Add(vor.hasDme ? "YES" : "NO").Add("] MV=[").Add(Fixed(vor.magVar, 2).text);
  l.Add("]\r\n").WriteTo(file);
}

// Only the class changes; every other field is written as for a VOR. ParseVorLine tells ILS lines
// apart by an APT_ID of two or more characters, not by TYPE.
void WriteIlsLine(std::FILE* file, const VorRecord& ils, double altM) {
  VorRecord line = ils;
  line.vorClass = 4;
  WriteVorLine(file, line, altM);
}

// REG_ID and APT_ID are the fixed text "0". Its single character makes ParseVorLine read these
// lines as VORs. NAME is always written, even when empty, and there is no Alt or MV.
void WriteOldVorLine(std::FILE* file, const VorRecord& vor) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(vor.head.lon).text).Add("] Lat=[").Add(Fixed(vor.head.lat).text);
  l.Add("] FREQ=[").Unsigned(FreqOf(vor.freqHz)).Add("] TYPE=[").Int(vor.vorClass);
  l.Add("] ICAO_ID=[").Add(Ident(vor.head.ident).text).Add("] REG_ID=[0] APT_ID=[0] NAME=[").Add(name);
  l.Add("] DME=[").Add(vor.hasDme ? "YES" : "NO").Add("]\r\n").WriteTo(file);
}

// This writes a whole line ending in CRLF, tagged SUB_TYPE=[WPT].
void WriteWaypointLine(std::FILE* file, const WaypointRecord& wpt) {
  LineText l;
  l.Add("Lon=[").Add(Fixed(wpt.head.lon).text).Add("] Lat=[").Add(Fixed(wpt.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(wpt.head.ident).text).Add("] REG_ID=[").Add(Ident(wpt.region).text);
  l.Add("] APT_ID=[").Add(Ident(wpt.airport).text).Add("] TYPE=[").Int(wpt.type);
  l.Add("] ROUTES=[").Int(wpt.routes).Add("] SUB_TYPE=[WPT]\r\n").WriteTo(file);
}

// Markers carry REGION_ID= rather than REG_ID=, have no APT_ID or ROUTES, and are tagged
// SUB_TYPE=[MRK].
void WriteMarkerLine(std::FILE* file, const WaypointRecord& marker) {
  LineText l;
  l.Add("Lon=[").Add(Fixed(marker.head.lon).text).Add("] Lat=[").Add(Fixed(marker.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(marker.head.ident).text);
  l.Add("] REGION_ID=[").Add(Ident(marker.region).text).Add("] TYPE=[").Int(marker.type);
  l.Add("] SUB_TYPE=[MRK]\r\n").WriteTo(file);
}

// This is the waypoint form without a SUB_TYPE item.
void WriteSupLine(std::FILE* file, const WaypointRecord& sup) {
  LineText l;
  l.Add("Lon=[").Add(Fixed(sup.head.lon).text).Add("] Lat=[").Add(Fixed(sup.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(sup.head.ident).text).Add("] REG_ID=[").Add(Ident(sup.region).text);
  l.Add("] APT_ID=[").Add(Ident(sup.airport).text).Add("] TYPE=[").Int(sup.type);
  l.Add("] ROUTES=[").Int(sup.routes).Add("]\r\n").WriteTo(file);
}

// This line ends at MV. The runway and COM items that follow go on a second line, which
// WriteFacilitiesEnd closes; that is why airports are read as pairs of lines.
void WriteAirportLine(std::FILE* file, const AirportRecord& airport, double magVar) {
  char name[AIRPORT_TEXT_BYTES], city[AIRPORT_TEXT_BYTES], country[AIRPORT_TEXT_BYTES];
  CleanText(name, sizeof name, airport.name);
  CleanText(city, sizeof city, airport.city);
  CleanText(country, sizeof country, airport.country);
  LineText l;
  l.Add("Lon=[").Add(Fixed(airport.head.lon).text).Add("] Lat=[").Add(Fixed(airport.head.lat).text);
  l.Add("] Alt=[").Add(Fixed(airport.elevationM).text);
  l.Add("] ICAO_ID=[").Add(Ident(airport.head.ident).text).Add("] NAME=[").Add(name);
  l.Add("] CITY=[").Add(city).Add("] COUNTRY=[").Add(country);
  l.Add("] MV=[").Add(Fixed(magVar, 2).text).Add("]\r\n").WriteTo(file);
}

// Each inner value sits in braces, and CleanText removes braces and brackets from the texts so
// none can end a value or the item early. The trailing blank lets the next item start after a gap.
void WriteRunwayItem(std::FILE* file, int number, const RunwayItem& r) {
  char surface[RUNWAY_TEXT_BYTES];
  CleanText(surface, sizeof surface, r.surface);
  LineText l;
  l.Add("RNW").Int(number).Add("=[SRF={").Add(surface).Add("} rLat={").Add(Fixed(r.centreLat).text);
  l.Add("} rLon={").Add(Fixed(r.centreLon).text).Add("} PN={").Int(r.primaryNumber);
  l.Add("} PD={").Int(r.primarySide).Add("} SN={").Int(r.secondaryNumber);
  l.Add("} SD={").Int(r.secondarySide).Add("} LEN={").Add(Fixed(r.lengthM).text);
  l.Add("} WID={").Add(Fixed(r.widthM).text).Add("} HDG={").Add(Fixed(r.headingDeg).text);
  l.Add("} PF={").Int(r.pattern).Add("} LF={").Int(r.lighting);
  l.Add("} PI={").Add(Ident(r.primaryIls).text).Add("} SI={").Add(Ident(r.secondaryIls).text);
  l.Add("}] ").WriteTo(file);
}

void WriteComItem(std::FILE* file, int number, const ComRecord& com) {
  LineText l;
  l.Add("COM").Int(number).Add("=[TYPE={").Int(com.comType).Add("} FREQ={");
  l.Unsigned(FreqOf(com.freqHz)).Add("}] ").WriteTo(file);
}

// This closes the airport's second line. It is written after all RNWn and COMn items.
void WriteFacilitiesEnd(std::FILE* file, int runwayItems, int comItems) {
  LineText l;
  l.Add("RNWS=[").Int(runwayItems).Add("] COMS=[").Int(comItems).Add("]\r\n").WriteTo(file);
}

// This is the form ReadRecordCount reads back: eight upper-case hexadecimal digits and CRLF,
// written as the last line.
void WriteCountLine(std::FILE* file, uint32_t count) {
  LineText l;
  l.Hex8(count).Add("\r\n").WriteTo(file);
}

// ferror catches earlier fwrite failures. fclose runs even when the flush failed.
bool CloseWrittenFile(std::FILE* file) {
  if (!file) return false;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && flushed;
}

namespace {
// Every set starts with ICAO_ID=, Lon= and Lat=, as HeadKey requires. Each enum lists the
// remaining keys in array order.
constexpr const char* NDB_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "REGION_ID=", "APT_ID=", "FREQ=", "NAME="};
enum NdbKey : int { NDB_REGION = KEY_NEXT, NDB_AIRPORT, NDB_FREQ, NDB_NAME };
constexpr const char* VOR_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "APT_ID=", "FREQ=", "MV=",
                                    "TYPE=",    "REG_ID=", "NAME=", "DME="};
enum VorKey : int { VOR_AIRPORT = KEY_NEXT, VOR_FREQ, VOR_MV, VOR_TYPE, VOR_REGION, VOR_NAME, VOR_DME };
constexpr const char* WAYPOINT_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "REG_ID=", "APT_ID=", "TYPE=", "ROUTES="};
enum WaypointKey : int { WPT_REGION = KEY_NEXT, WPT_AIRPORT, WPT_TYPE, WPT_ROUTES };
constexpr const char* AIRPORT_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "Alt=", "NAME=", "CITY=", "COUNTRY="};
enum AirportKey : int { APT_ALT = KEY_NEXT, APT_NAME, APT_CITY, APT_COUNTRY };
// Keys 0 and 1 are the ones CountsFromItems reads.
constexpr const char* COUNT_KEYS[] = {"RNWS=", "COMS="};
// The airport keys, then the count keys, by AirportLineKey.
constexpr const char* AIRPORT_LINE_KEYS[] = {"ICAO_ID=", "Lon=",     "Lat=",  "Alt=", "NAME=",
                                             "CITY=",    "COUNTRY=", "RNWS=", "COMS="};
constexpr const char* RUNWAY_KEYS[] = {"SRF=", "rLat=", "rLon=", "PN=", "PD=", "SN=", "SD=",
                                       "LEN=", "WID=",  "HDG=",  "PF=", "LF=", "PI=", "SI="};
enum RunwayKey : int {
  RWY_SURFACE, RWY_LAT, RWY_LON, RWY_PN, RWY_PD, RWY_SN, RWY_SD,
  RWY_LEN, RWY_WID, RWY_HDG, RWY_PF, RWY_LF, RWY_PI, RWY_SI
};
constexpr const char* COM_KEYS[] = {"TYPE=", "FREQ="};
// The sets are computed at compile time, so parsing builds no tables.
constexpr KeySet NDB_KEY_SET = KeySetOf(NDB_KEYS);
constexpr KeySet VOR_KEY_SET = KeySetOf(VOR_KEYS);
constexpr KeySet WAYPOINT_KEY_SET = KeySetOf(WAYPOINT_KEYS);
constexpr KeySet AIRPORT_KEY_SET = KeySetOf(AIRPORT_KEYS);
constexpr KeySet COUNT_KEY_SET = KeySetOf(COUNT_KEYS);
constexpr KeySet AIRPORT_LINE_KEY_SET = KeySetOf(AIRPORT_LINE_KEYS);
constexpr KeySet RUNWAY_KEY_SET = KeySetOf(RUNWAY_KEYS);
constexpr KeySet COM_KEY_SET = KeySetOf(COM_KEYS);
}  // namespace

bool ParseNdbLine(const char* line, NdbRecord* out) {
  return ParseNdbLine(line, line ? std::strlen(line) : 0, out);
}

// The record is reset first, so a rejected line leaves it empty and absent items read as zero.
bool ParseNdbLine(const char* line, size_t length, NdbRecord* out) {
  if (!out) return false;
  *out = NdbRecord{};
  if (!line) return false;
  ItemsFound found;
  FindLineItems(line, length, NDB_KEY_SET, &found);
  if (!FoundHead(found, &out->head)) {
    *out = NdbRecord{};
    return false;
  }
  FoundText(found, NDB_REGION, out->region, sizeof out->region);
  FoundText(found, NDB_AIRPORT, out->airport, sizeof out->airport);
  FoundInt(found, NDB_FREQ, &out->freqHz);
  FoundName(found, NDB_NAME, out->name, sizeof out->name, DB_NAV_NAME_MAX_CHARS);
  return true;
}

VorLineKind ParseVorLine(const char* line, VorRecord* out) {
  return ParseVorLine(line, line ? std::strlen(line) : 0, out);
}

// Even an ILS line must pass the identifier and position test.
VorLineKind ParseVorLine(const char* line, size_t length, VorRecord* out) {
  if (!out) return VOR_LINE_BAD;
  *out = VorRecord{};
  if (!line) return VOR_LINE_BAD;
  ItemsFound found;
  FindLineItems(line, length, VOR_KEY_SET, &found);
  if (!FoundHead(found, &out->head)) {
    *out = VorRecord{};
    return VOR_LINE_BAD;
  }
  FoundText(found, VOR_AIRPORT, out->airport, sizeof out->airport);
  FoundInt(found, VOR_FREQ, &out->freqHz);
  // An APT_ID of two or more characters marks an ILS line. For example, APT_ID=[0] stays a VOR,
  // while a four-letter airport identifier makes an ILS. Only the identifier, airport and
  // frequency are kept, and the position is dropped.
  if (out->airport[0] != '\0' && out->airport[1] != '\0') {
    // An ILS line: what the loader needs to find its runway.
    VorRecord ils = {};
    CopyText(ils.head.ident, sizeof ils.head.ident, out->head.ident);
    CopyText(ils.airport, sizeof ils.airport, out->airport);
    ils.freqHz = out->freqHz;
    *out = ils;
    return VOR_LINE_ILS;
  }
  FoundDouble(found, VOR_MV, &out->magVar);
  FoundInt(found, VOR_TYPE, &out->vorClass);
  FoundText(found, VOR_REGION, out->region, sizeof out->region);
  FoundName(found, VOR_NAME, out->name, sizeof out->name, DB_NAV_NAME_MAX_CHARS);
  char dme[8] = {};
  FoundText(found, VOR_DME, dme, sizeof dme);
  // "YES" in any letter case sets the flag. Any other text or a missing DME item gives 0.
  out->hasDme = EqualsIgnoringCase(dme, "YES") ? 1 : 0;
  return VOR_LINE_VOR;
}

bool ParseWaypointLine(const char* line, WaypointRecord* out) {
  return ParseWaypointLine(line, line ? std::strlen(line) : 0, out);
}

bool ParseWaypointLine(const char* line, size_t length, WaypointRecord* out) {
  if (!out) return false;
  *out = WaypointRecord{};
  if (!line) return false;
  ItemsFound found;
  FindLineItems(line, length, WAYPOINT_KEY_SET, &found);
  if (!FoundHead(found, &out->head)) {
    *out = WaypointRecord{};
    return false;
  }
  FoundText(found, WPT_REGION, out->region, sizeof out->region);
  FoundText(found, WPT_AIRPORT, out->airport, sizeof out->airport);
  FoundInt(found, WPT_TYPE, &out->type);
  FoundInt(found, WPT_ROUTES, &out->routes);
  return true;
}

namespace {

// The airport's fields from the items of its line.
bool AirportFromItems(const ItemsFound& found, AirportRecord* out) {
  // The runway and COM pointers survive both resets, so parsing the airport's fields never loses
  // its arrays.
  RunwayRecord* runways = out->runways;
  ComRecord* coms = out->coms;
  *out = AirportRecord{};
  out->runways = runways;
  out->coms = coms;
  if (!FoundHead(found, &out->head)) {
    *out = AirportRecord{};
    out->runways = runways;
    out->coms = coms;
    return false;
  }
  FoundDouble(found, APT_ALT, &out->elevationM);
  FoundText(found, APT_NAME, out->name, sizeof out->name);
  ToUpperInPlace(out->name);
  // The name is cut to AIRPORT_NAME_MAX_CHARS characters after it is upper-cased.
  out->name[AIRPORT_NAME_MAX_CHARS] = '\0';
  FoundText(found, APT_CITY, out->city, sizeof out->city);
  ToUpperInPlace(out->city);
  FoundText(found, APT_COUNTRY, out->country, sizeof out->country);
  ToUpperInPlace(out->country);
  // The area comes from the identifier through CopyN with a length of 2.
  CopyN(out->head.ident, out->area, 2, sizeof out->area);
  return true;
}

// The most items a line of length characters holds.
int32_t ItemsMost(size_t length) {
  const size_t most = length / MIN_ITEM_CHARS;
  // This clamps the result so it fits int32_t.
  return most > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(most);
}

void CountsFromItems(const ItemsFound& found, size_t length, int32_t* runways, int32_t* coms) {
  int32_t r = 0, c = 0;
  FoundInt(found, 0, &r);
  FoundInt(found, 1, &c);
  const int32_t limit = ItemsMost(length);
  // Negative counts become 0, and counts above what the line can hold are capped. For example,
  // RNWS=[1000] on a 400-character line gives 50.
  if (runways) *runways = r < 0 ? 0 : (r > limit ? limit : r);
  if (coms) *coms = c < 0 ? 0 : (c > limit ? limit : c);
}

// FindAirportLineItems with the numbered items up to numberMost.
void ScanAirportLine(const char* line, size_t length, uint64_t numberMost, AirportLineItems* items) {
  static_assert(sizeof AIRPORT_LINE_KEYS / sizeof AIRPORT_LINE_KEYS[0] == AIRPORT_KEY_COUNT,
                "a key for every item");
  for (const char*& at : items->at) at = nullptr;
  unsigned left = (1u << AIRPORT_KEY_COUNT) - 1;   // keys not yet found
  items->numbered.clear();
  items->line = line;
  items->length = length;
  const char* end = line + items->length;
  for (const char* p = line; p < end; p = NextItemStart(p, end)) {
    const char c = *p;
    // Reading stops at the first unequal character, so p[3] is never read past a terminator.
    const bool runway = c == 'R' && p[1] == 'N' && p[2] == 'W';
    if ((runway || (c == 'C' && p[1] == 'O' && p[2] == 'M')) && p[3] >= '1' && p[3] <= '9') {
      // No other key has a digit there.
      const char* d = p + 3;
      uint64_t n = 0;
      while (IsDigit(*d) && n <= numberMost) n = n * 10 + static_cast<uint64_t>(*d++ - '0');
      if (*d == '=' && n <= numberMost)
        items->numbered.push_back({d[1] == '[' ? d + 2 : nullptr, static_cast<uint32_t>(n), runway});
      // This needs a digit in the fourth place, so "RNWS=" is not taken here and goes on to
      // TakeKeysAt.
      continue;
    }
    TakeKeysAt(p, end, AIRPORT_LINE_KEY_SET, &left, items->at);
  }
}

// Keys first..first+count-1 of the line's items, as FindItems finds them.
ItemsFound FoundOf(const AirportLineItems& items, int first, int count) {
  ItemsFound found;
  found.end = items.line + items.length;
  for (int k = 0; k < count; ++k) found.at[k] = items.at[first + k];
  return found;
}

}  // namespace

// A null line is read as empty, so the head test fails and false is returned.
bool ParseAirportLine(const char* line, AirportRecord* out) {
  if (!out) return false;
  if (!line) line = "";
  ItemsFound found;
  FindLineItems(line, AIRPORT_KEY_SET, &found);
  return AirportFromItems(found, out);
}

void ParseFacilityCounts(const char* line, int32_t* runways, int32_t* coms) {
  if (!line) line = "";
  ItemsFound found;
  FindLineItems(line, COUNT_KEY_SET, &found);
  CountsFromItems(found, static_cast<size_t>(found.end - line), runways, coms);
}

void FindAirportLineItems(const char* line, AirportLineItems* items) {
  if (!line) line = "";
  FindAirportLineItems(line, std::strlen(line), items);
}

void FindAirportLineItems(const char* line, size_t length, AirportLineItems* items) {
  if (!line) line = "", length = 0;
  // The line cannot hold a number beyond ItemsMost(length), so larger numbers are dropped during
  // the scan.
  ScanAirportLine(line, length, static_cast<uint64_t>(ItemsMost(length)), items);
}

bool ParseAirportLine(const AirportLineItems& items, AirportRecord* out) {
  static_assert(int{AIRPORT_KEY_IDENT} == KEY_IDENT && int{AIRPORT_KEY_LON} == KEY_LON &&
                    int{AIRPORT_KEY_LAT} == KEY_LAT && int{AIRPORT_KEY_ALT} == APT_ALT &&
                    int{AIRPORT_KEY_COUNTRY} == APT_COUNTRY,
                "the airport keys first, in their order");
  if (!out) return false;
  return AirportFromItems(FoundOf(items, AIRPORT_KEY_IDENT, AIRPORT_KEY_COUNTRY + 1), out);
}

void ParseFacilityCounts(const AirportLineItems& items, int32_t* runways, int32_t* coms) {
  CountsFromItems(FoundOf(items, AIRPORT_KEY_RUNWAYS, 2), items.length, runways, coms);
}

// The vectors are sized to the counts, so higher numbers are ignored. For each number the first
// item decides. With "RNW2=x RNW2=[...]" the second runway stays null.
void FindFacilityItems(const AirportLineItems& items, int32_t runways, int32_t coms,
                       FacilityItems* found) {
  found->runways.assign(runways > 0 ? static_cast<size_t>(runways) : 0, nullptr);
  found->coms.assign(coms > 0 ? static_cast<size_t>(coms) : 0, nullptr);
  // The first item of each number decides; one without its '[' is marked
  // seen, and null at the end.
  static const char SEEN = 0;
  for (const NumberedItemStart& item : items.numbered) {
    std::vector<const char*>& values = item.runway ? found->runways : found->coms;
    // number is at least 1 because the scan requires a first digit from 1 to 9.
    if (item.number > values.size() || values[item.number - 1]) continue;
    values[item.number - 1] = item.value ? item.value : &SEEN;
  }
  for (auto* values : {&found->runways, &found->coms})
    for (const char*& v : *values)
      if (v == &SEEN) v = nullptr;
}

// The search stops at the item's ']', so keys of the next item are never taken. Values are read
// between braces.
void ParseRunwayItemAt(const char* value, RunwayItem* out) {
  *out = RunwayItem{};
  static_assert(DB_ITEM_BYTES >= 520, "a runway item holds 519 characters");
  ItemsFound found;
  FindItems(value, ItemEnd(value), RUNWAY_KEY_SET, &found);
  FoundText(found, RWY_SURFACE, out->surface, sizeof out->surface, '{', '}');
  FoundDouble(found, RWY_LAT, &out->centreLat, '{', '}');
  FoundDouble(found, RWY_LON, &out->centreLon, '{', '}');
  FoundInt(found, RWY_PN, &out->primaryNumber, '{', '}');
  FoundInt(found, RWY_PD, &out->primarySide, '{', '}');
  FoundInt(found, RWY_SN, &out->secondaryNumber, '{', '}');
  FoundInt(found, RWY_SD, &out->secondarySide, '{', '}');
  FoundDouble(found, RWY_LEN, &out->lengthM, '{', '}');
  FoundDouble(found, RWY_WID, &out->widthM, '{', '}');
  FoundDouble(found, RWY_HDG, &out->headingDeg, '{', '}');
  FoundInt(found, RWY_PF, &out->pattern, '{', '}');
  FoundInt(found, RWY_LF, &out->lighting, '{', '}');
  FoundText(found, RWY_PI, out->primaryIls, sizeof out->primaryIls, '{', '}');
  FoundText(found, RWY_SI, out->secondaryIls, sizeof out->secondaryIls, '{', '}');
}

void ParseComItemAt(const char* value, ComRecord* out) {
  *out = ComRecord{};
  ItemsFound found;
  FindItems(value, ItemEnd(value), COM_KEY_SET, &found);
  FoundInt(found, 0, &out->comType, '{', '}');
  FoundInt(found, 1, &out->freqHz, '{', '}');
}

// This looks up a single item by its number, following the same first-occurrence rule as
// FindFacilityItems.
bool ParseRunwayItem(const char* line, int number, RunwayItem* out) {
  if (!out) return false;
  *out = RunwayItem{};
  const char* value = line ? NumberedItem(line, "RNW", number) : nullptr;
  if (!value) return false;
  ParseRunwayItemAt(value, out);
  return true;
}

bool ParseComItem(const char* line, int number, ComRecord* out) {
  if (!out) return false;
  *out = ComRecord{};
  const char* value = line ? NumberedItem(line, "COM", number) : nullptr;
  if (!value) return false;
  ParseComItemAt(value, out);
  return true;
}

void FindFacilityItems(const char* line, int32_t runways, int32_t coms, FacilityItems* items) {
  AirportLineItems found;
  const int32_t most = runways > coms ? runways : coms;
  if (!line) line = "";
  // Numbers above the larger count would be ignored anyway, so the scan stops reading them.
  ScanAirportLine(line, std::strlen(line), most > 0 ? static_cast<uint64_t>(most) : 0, &found);
  FindFacilityItems(found, runways, coms, items);
}

namespace {
// "%02d%s" of a runway end's number and side, cut to the room of its name.
void RunwayName(char (&name)[RUNWAY_TEXT_BYTES], uint8_t number, uint8_t side) {
  LineText l;
  if (number < 10) l.Add("0");
  l.Unsigned(number).Add(RunwaySideText(side));
  const size_t n = l.n < RUNWAY_TEXT_BYTES - 1 ? l.n : RUNWAY_TEXT_BYTES - 1;
  std::memcpy(name, l.text, n);
  name[n] = '\0';
}
}  // namespace

// Fields are narrowed to the record's types. The names are built from the narrowed bytes, so a
// number of 265 becomes 9 and is named "09".
void RunwayFieldsFromItem(const RunwayItem& item, RunwayRecord* out) {
  if (!out) return;
  CopyText(out->surface, sizeof out->surface, item.surface);
  out->primaryNumber = ByteOf(item.primaryNumber);
  out->primarySide = ByteOf(item.primarySide);
  out->secondaryNumber = ByteOf(item.secondaryNumber);
  out->secondarySide = ByteOf(item.secondarySide);
  out->lengthM = FloatOf(item.lengthM);
  out->headingDeg = FloatOf(item.headingDeg);
  out->pattern = ByteOf(item.pattern);
  // Only the low five bits are kept. For example, 0x25 gives 5.
  out->lighting = static_cast<uint8_t>(item.lighting & 0x1F);
  CopyText(out->primaryIls, sizeof out->primaryIls, item.primaryIls);
  CopyText(out->secondaryIls, sizeof out->secondaryIls, item.secondaryIls);
  // The ILS frequencies start at 0. The VOR file's ILS lines fill them when ILSFREQ is set.
  out->primaryIlsFreqHz = 0;
  out->secondaryIlsFreqHz = 0;
  RunwayName(out->primaryName, out->primaryNumber, out->primarySide);
  RunwayName(out->secondaryName, out->secondaryNumber, out->secondarySide);
}
