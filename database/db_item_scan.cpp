// The item scanner of the database lines: the lines of a file and its count
// line, the items of a line and their values read by fixed rules.
#include "database/db_item_scan.h"

#include "database/byte_scan.h"
#include "database/fixed_number.h"

#include <cstdlib>
#include <cstring>

namespace db_scan {
namespace {

constexpr size_t COUNT_DIGITS = 8;
constexpr size_t LINE_CHUNK_BYTES = 65536;

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the decimal number at the start of text (blanks, sign, digits,
// point, exponent); 0 without a digit.
size_t DecimalPrefix(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < length && IsDigit(text[i])) ++i, ++digits;
  if (i < length && text[i] == '.') {
    ++i;
    while (i < length && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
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


// The first occurrence of key that starts an item: at the start of the text or
// after a blank or tab, so "TYPE=" is never found inside "USRTYPE=".
const char* FindItemKey(const char* text, const char* key) {
  for (const char* at = std::strstr(text, key); at; at = std::strstr(at + 1, key))
    if (at == text || at[-1] == ' ' || at[-1] == '\t') return at;
  return nullptr;
}

}  // namespace

double DecimalValueOfAnyForm(const char* text, size_t length) {
  double plain = 0.0;
  if (ParsePlainDecimal(text, length, &plain)) return plain;   // a value that is the number alone
  const size_t n = DecimalPrefix(text, length);
  if (n == 0) return 0.0;
  size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  // Read by fixed rules: the host process may have set a locale with another point.
  double v = 0.0;
  return ParseDecimal(text + start, n - start, &v) ? v : 0.0;
}

int32_t TruncatedInt32(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// The end of an item's text from just after its '[': its ']' or the end of
// the line, the text cut to the item room.
const char* ItemEnd(const char* value) {
  size_t n = 0;
  while (n < DB_ITEM_BYTES - 1 && value[n] != '\0' && value[n] != ']') ++n;
  return value + n;
}

const char* ItemEnd(const char* value, const char* lineEnd) {
  const char* room = lineEnd - value > static_cast<ptrdiff_t>(DB_ITEM_BYTES - 1)
                         ? value + (DB_ITEM_BYTES - 1)
                         : lineEnd;
  const char* close = FindByte(value, room, ']');
  return close ? close : room;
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

}  // namespace db_scan

using namespace db_scan;

FieldResult ParseBracketField(const char* line, const char* key, FieldKind kind, void* target,
                              size_t targetBytes, char open, char close) {
  if (!line || !key || !target || key[0] == '\0') return FIELD_ABSENT;
  const char* at = FindItemKey(line, key);
  if (!at) return FIELD_ABSENT;
  return FieldAt(at + std::strlen(key), at + std::strlen(at), kind, target, targetBytes, open,
                 close);
}

void StartDbLines(DbLineReader* reader, std::FILE* file) {
  reader->file = file;
  reader->chunk.resize(LINE_CHUNK_BYTES);
  reader->at = reader->end = reader->length = 0;
}

namespace {

// What the bytes of one line up to its line end gave.
struct LineBytes {
  size_t kept = 0;       // bytes of the line kept in buffer, its CR included
  bool any = false;      // a byte or a line end was read
  bool tooLong = false;  // more than bufferBytes: none kept after them
  bool nul = false;      // a NUL byte in the line
};

// The bytes of the next line, chunk after chunk, into buffer while they fit;
// the reader stands after its line end.
LineBytes TakeLineBytes(DbLineReader* reader, char* buffer, size_t bufferBytes) {
  LineBytes got;
  for (;;) {
    if (reader->at == reader->end) {
      reader->at = 0;
      reader->end = std::fread(reader->chunk.data(), 1, reader->chunk.size(), reader->file);
      if (reader->end == 0) break;   // end of the file
    }
    const char* start = reader->chunk.data() + reader->at;
    const char* const chunkEnd = reader->chunk.data() + reader->end;
    // One pass finds the line end and any NUL before it.
    const char* lineEnd = FindEitherByte(start, chunkEnd, '\n', '\0');
    if (lineEnd && *lineEnd == '\0') {
      got.nul = true;
      lineEnd = FindByte(lineEnd + 1, chunkEnd, '\n');
    }
    const size_t take = lineEnd ? static_cast<size_t>(lineEnd - start) : static_cast<size_t>(chunkEnd - start);
    got.any = true;
    // Room for the line and its CR; the CR goes again below.
    if (!got.tooLong && take <= bufferBytes - got.kept) {
      std::memcpy(buffer + got.kept, start, take);
      got.kept += take;
    } else {
      got.tooLong = true;
    }
    reader->at += take;
    if (lineEnd) {
      ++reader->at;
      break;
    }
  }
  return got;
}

}  // namespace

LineRead ReadDbLine(DbLineReader* reader, char* buffer, size_t bufferBytes) {
  if (reader) reader->length = 0;
  if (!reader || !reader->file || !buffer || bufferBytes < 2) return LINE_END;
  buffer[0] = '\0';
  const LineBytes got = TakeLineBytes(reader, buffer, bufferBytes);
  if (!got.any) return LINE_END;
  size_t n = got.kept;
  if (!got.tooLong && n > 0 && buffer[n - 1] == '\r') --n;
  if (got.tooLong || n >= bufferBytes) {
    buffer[0] = '\0';
    return LINE_TOO_LONG;
  }
  buffer[n] = '\0';
  if (got.nul) {
    buffer[0] = '\0';
    return LINE_DAMAGED;
  }
  reader->length = n;
  return LINE_OK;
}

LineRead ReadDbLineInPlace(DbLineReader* reader, char* buffer, size_t bufferBytes, const char** line) {
  *line = buffer;
  if (reader && reader->file && buffer && bufferBytes >= 2 && reader->at < reader->end) {
    char* const start = reader->chunk.data() + reader->at;
    const char* const lineEnd = FindEitherByte(start, reader->chunk.data() + reader->end, '\n', '\0');
    if (lineEnd && *lineEnd == '\n') {
      const size_t take = static_cast<size_t>(lineEnd - start);
      const size_t n = take > 0 && start[take - 1] == '\r' ? take - 1 : take;
      if (n < bufferBytes) {   // else too long: the copying read counts it
        reader->at += take + 1;
        start[n] = '\0';
        reader->length = n;
        *line = start;
        return LINE_OK;
      }
    }
  }
  return ReadDbLine(reader, buffer, bufferBytes);
}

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
  if (end > 0 && tail[end - 1] == '\n') --end;
  if (end > 0 && tail[end - 1] == '\r') --end;
  const long start = end - static_cast<long>(COUNT_DIGITS);
  if (start < 0 || (start > 0 && tail[start - 1] != '\n')) return false;
  tail[end] = '\0';
  if (!IsCountLine(tail + start)) return false;
  uint32_t value = 0;
  for (const char* c = tail + start; *c; ++c) {
    const uint32_t d = IsDigit(*c) ? *c - '0' : (*c >= 'a' ? *c - 'a' + 10 : *c - 'A' + 10);
    value = value * 16 + d;
  }
  const uint32_t limit = static_cast<uint32_t>(size);
  *count = value < limit ? value : limit;
  return true;
}

bool IsCountLine(const char* line) {
  if (!line) return false;
  for (size_t i = 0; i < COUNT_DIGITS; ++i)
    if (!IsHexDigit(line[i])) return false;
  return line[COUNT_DIGITS] == '\0';
}
