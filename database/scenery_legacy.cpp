// The older navaid scenery format: channel table, navaid lists and VOR records.
#include <cstring>

#include "database/scenery_convert.h"
#include "database/db_format.h"
#include "database/scenery_text.h"
#include "database/scenery_units.h"
#include "database/work_stop.h"

namespace {

// Files shorter than this are rejected before any header field is read.
constexpr uint64_t LEGACY_HEADER_BYTES = 168;
constexpr uint64_t CHANNEL_ENTRY_BYTES = 5;
constexpr uint64_t LIST_ENTRY_BYTES = 9;
// Every record is taken as a 44-byte SubSpan, so direct indexing up to NAVAID_NAME_AT plus
// NAME_FIELD_CHARS stays inside it.
constexpr uint64_t NAVAID_RECORD_BYTES = 44;
constexpr uint8_t NAVAID_KIND_VOR = 4;
constexpr int IDENT_FIELD_CHARS = 5;
constexpr int NAME_FIELD_CHARS = 24;

// Where a navaid record keeps its fields.
constexpr uint64_t NAVAID_KIND_AT = 0;
constexpr uint64_t NAVAID_RANGE_AT = 1;    // range class, 0..255
constexpr uint64_t NAVAID_FLAGS_AT = 4;
constexpr uint64_t NAVAID_LAT_AT = 5;      // 24 bits
constexpr uint64_t NAVAID_LON_AT = 8;      // 24 bits
constexpr uint64_t NAVAID_IDENT_AT = 15;   // IDENT_FIELD_CHARS, blank-padded
constexpr uint64_t NAVAID_NAME_AT = 20;    // NAME_FIELD_CHARS, blank-padded
constexpr uint8_t NAVAID_FLAG_DME = 0x01;

// Range classes below these are terminal (1) and low (2) VORs; the rest high (3).
constexpr uint8_t TERMINAL_RANGE_BELOW = 33;
// Range class 20 gives type 1, 40 gives 2, and 55 or more gives 3.
constexpr uint8_t LOW_RANGE_BELOW = 55;

uint32_t Read24(const ByteSpan& rec, uint64_t offset) {
  uint16_t low = 0;
  uint8_t high = 0;
  // A byte that is not there leaves its part as zero. Bytes 0x34 0x12 0x05 give 0x051234.
  ReadU16(rec, offset, &low);
  ReadU8(rec, offset + 2, &high);
  return low | (static_cast<uint32_t>(high) << 16);
}

int VorTypeOfRange(uint8_t rangeClass) {
  return rangeClass < TERMINAL_RANGE_BELOW ? 1 : rangeClass < LOW_RANGE_BELOW ? 2 : 3;
}

// The list entries and navaid records already converted.
struct LegacyCoverage {
  Coverage lists;
  Coverage records;
};

void ConvertLegacyNavaid(const ByteSpan& rec, uint32_t freqHz, SceneryOutput& out) {
  // Only VOR records are written; every other kind is passed over silently.
  if (rec.data[NAVAID_KIND_AT] != NAVAID_KIND_VOR) return;
  VorRecord vor{};
  vor.head.lat = LegacyLatDeg(Read24(rec, NAVAID_LAT_AT));
  // A latitude outside ±90 drops the record; the longitude is not checked here.
  if (vor.head.lat < -90.0 || vor.head.lat > 90.0) return;
  vor.head.lon = LegacyLonDeg(Read24(rec, NAVAID_LON_AT));
  vor.freqHz = static_cast<int32_t>(freqHz);
  vor.vorClass = VorTypeOfRange(rec.data[NAVAID_RANGE_AT]);
  vor.hasDme = (rec.data[NAVAID_FLAGS_AT] & NAVAID_FLAG_DME) != 0;
  // Delimiters become blanks first, so that trimming takes them too.
  char field[NAME_FIELD_CHARS + 1];
  char trimmed[NAME_FIELD_CHARS + 1];
  CleanText(reinterpret_cast<const char*>(rec.data + NAVAID_IDENT_AT), IDENT_FIELD_CHARS, field, sizeof field);
  TrimField(field, vor.head.ident, IDENT_FIELD_CHARS);
  CleanText(reinterpret_cast<const char*>(rec.data + NAVAID_NAME_AT), NAME_FIELD_CHARS, field, sizeof field);
  TrimField(field, trimmed, NAME_FIELD_CHARS);
  CopyText(vor.name, sizeof vor.name, trimmed);
  // The count is raised before the write, so it counts records handed to the stream.
  ++out.counts[DBF_VOR];
  WriteOldVorLine(out.files[DBF_VOR], vor);
}

// The navaid list of one channel, to its end entry, the end of the file, or an
// entry or record that another list already took.
void ConvertLegacyChannel(const ByteSpan& file, uint32_t freqHz, uint64_t listOffset, uint64_t base,
                          LegacyCoverage& taken, SceneryOutput& out) {
  for (uint64_t entry = base + listOffset; !DatabaseStopRequested(); entry += LIST_ENTRY_BYTES) {
    ByteSpan e{};
    // A first byte of zero marks the end of the list, and so does an entry that does not fit in
    // the file.
    if (!SubSpan(file, entry, LIST_ENTRY_BYTES, &e) || e.data[0] == 0) return;
    // A list that runs into entries another channel already took stops there, so lists that share
    // or loop over entries are walked only once.
    if (!Claim(taken.lists, entry, entry + LIST_ENTRY_BYTES)) return;
    uint32_t recordOffset = 0;
    ReadU32(e, 5, &recordOffset);
    const uint64_t record = base + recordOffset;
    ByteSpan rec{};
    // A record offset past the file skips that entry but keeps the list going, while a record
    // another entry already took ends the list.
    if (!SubSpan(file, record, NAVAID_RECORD_BYTES, &rec)) continue;
    if (!Claim(taken.records, record, record + NAVAID_RECORD_BYTES)) return;
    ConvertLegacyNavaid(rec, freqHz, out);
  }
}

}  // namespace

void TrimField(const char* source, char* target, int n) {
  int len = 0;
  while (len < n && source[len] != '\0') ++len;
  // "  ABC  " with n 7 gives "ABC"; a field of blanks or one that starts with NUL gives "0".
  int end = len;
  while (end > 0 && source[end - 1] == ' ') --end;
  int start = 0;
  while (start < end && source[start] == ' ') ++start;
  if (start == end) {
    std::strcpy(target, "0");
    return;
  }
  std::memcpy(target, source + start, static_cast<size_t>(end - start));
  target[end - start] = '\0';
}

void ConvertLegacyBytes(const ByteSpan& file, SceneryOutput& out) {
  uint32_t base = 0;
  uint16_t first = 0, last = 0;
  // The header gives the channel table's base and the first and last channel; the table offsets
  // and record offsets in the lists are all relative to this base.
  if (file.size < LEGACY_HEADER_BYTES || !ReadU32(file, 0x12, &base) || !ReadU16(file, 0x16, &first) ||
      !ReadU16(file, 0x18, &last) || last < first)
    return;
  LegacyCoverage taken;
  // Channels first..last inclusive: first 100 and last 102 read entries at base, base+5 and
  // base+10.
  for (uint32_t i = 0; i <= static_cast<uint32_t>(last - first) && !DatabaseStopRequested(); ++i) {
    ByteSpan entry{};
    // A channel entry past the end of the file ends the whole table; an empty entry (first byte
    // zero) only skips its channel.
    if (!SubSpan(file, uint64_t{base} + CHANNEL_ENTRY_BYTES * i, CHANNEL_ENTRY_BYTES, &entry)) return;
    if (entry.data[0] == 0) continue;
    uint32_t listOffset = 0;
    ReadU32(entry, 1, &listOffset);
    ConvertLegacyChannel(file, LegacyChannelHz(first + i), listOffset, base, taken, out);
  }
}
