// The older navaid format, the scenery library list, the variation file and
// plain file output.
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/scenery_writer/scenery_files.h"

namespace SceneryWriter {
namespace {

// The channel table starts LEGACY_HEADER bytes into the file, and every offset in the file is
// relative to that point. Each VOR record takes LEGACY_RECORD bytes.
constexpr uint32_t LEGACY_HEADER = 168;
constexpr uint32_t LEGACY_RECORD = 44;

// Writes the low three bytes of v, least significant first.
void Put24(Bytes& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
  b[at + 2] = (v >> 16) & 0xFF;
}

// Text longer than width is cut off at width; shorter text is filled out with spaces.
void PutPadded(Bytes& b, size_t at, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) b[at + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

// South is the two's complement of north in the 24-bit latitude field.
uint32_t LegacyLat(double latDeg) {
  // The rounded value is masked to 24 bits, so a negative result wraps round: lround giving -1 is
  // stored as 0xFFFFFF.
  const long v = std::lround(latDeg * 111130.5546875 / 2.0);
  return static_cast<uint32_t>(v) & 0xFFFFFF;
}

uint32_t LegacyLon(double lonDeg) {
  // West longitudes are first moved into 0..360, so a full turn spans 2^24 steps. For example, -90
  // becomes 270, which gives 0xC00000, and exactly 360 would mask to 0.
  const double east = lonDeg < 0 ? lonDeg + 360.0 : lonDeg;
  return static_cast<uint32_t>(std::lround(east * 16777216.0 / 360.0)) & 0xFFFFFF;
}

}  // namespace

Bytes LegacyNavaidFile(const std::vector<LegacyVor>& vors) {
  // The map keeps channels sorted, so its first and last keys bound the channel table. VORs that
  // share a channel stay in input order.
  std::map<int, std::vector<const LegacyVor*>> byChannel;
  for (const LegacyVor& v : vors) byChannel[v.channel].push_back(&v);
  const int first = byChannel.empty() ? 0 : byChannel.begin()->first;
  const int last = byChannel.empty() ? 0 : byChannel.rbegin()->first;
  const uint32_t base = LEGACY_HEADER;
  // Every channel from first to last gets a 5-byte entry, even when it has no VOR; those entries
  // stay zero. Channels 2 and 5 give 4 entries (20 bytes). With no VORs at all, first and last are
  // both 0, so the file is the header plus one empty entry.
  const uint32_t channels = static_cast<uint32_t>(last - first + 1);
  // Offsets below are relative to base: channel table, lists, then records.
  uint32_t listAt = 5 * channels;
  size_t listBytes = 0;
  // Each channel's list takes 9 bytes per VOR, plus a 9-byte end entry.
  for (const auto& c : byChannel) listBytes += 9 * (c.second.size() + 1);
  uint32_t recordAt = listAt + static_cast<uint32_t>(listBytes);
  // The whole file is sized once and zero-filled, so end entries and any field not set below stay
  // 0.
  Bytes b(base + recordAt + LEGACY_RECORD * vors.size(), 0);
  Put16(b, 0, 3);
  Put32(b, 0x12, base);
  Put16(b, 0x16, static_cast<uint16_t>(first));
  Put16(b, 0x18, static_cast<uint16_t>(last));
  for (const auto& c : byChannel) {
    // Each used channel's entry holds a flag byte of 1 and the offset of its list.
    const size_t entry = base + 5 * static_cast<size_t>(c.first - first);
    b[entry] = 1;
    Put32(b, entry + 1, listAt);
    for (const LegacyVor* v : c.second) {
      const size_t item = base + listAt;
      b[item] = 1;
      // Each list item points at its own record, and the list and record cursors advance together.
      Put32(b, item + 5, recordAt);
      const size_t r = base + recordAt;
      b[r] = static_cast<uint8_t>(v->kind);
      b[r + 1] = static_cast<uint8_t>(v->rangeClass);
      b[r + 4] = v->dme ? 1 : 0;
      Put24(b, r + 5, LegacyLat(v->latDeg));
      Put24(b, r + 8, LegacyLon(v->lonDeg));
      PutPadded(b, r + 15, v->ident, 5);
      PutPadded(b, r + 20, v->name, 24);
      listAt += 9;
      recordAt += LEGACY_RECORD;
    }
    listAt += 9;  // the list's end entry, kind 0
  }
  return b;
}

std::string SceneryCfgText(const std::vector<Area>& areas) {
  // Each area starts with a blank line and its header. The Local and Remote lines are left out
  // when empty, and Required is always written as FALSE.
  std::string text = "[General]\r\nTitle=Scenery library\r\nClean_on_Exit=TRUE\r\n";
  for (const Area& a : areas) {
    char head[32];
    // %03d pads to three digits, so area 7 becomes [Area.007].
    std::snprintf(head, sizeof head, "\r\n[Area.%03d]\r\n", a.number);
    text += head;
    text += "Title=" + a.title + "\r\n";
    if (!a.local.empty()) text += "Local=" + a.local + "\r\n";
    if (!a.remote.empty()) text += "Remote=" + a.remote + "\r\n";
    text += std::string("Active=") + (a.active ? "TRUE" : "FALSE") + "\r\n";
    text += "Required=FALSE\r\nLayer=" + std::to_string(a.layer) + "\r\n";
  }
  return text;
}

Bytes MagdecFile(double (*eastDegAt)(int lonDeg, int latDeg)) {
  // Values are stored as 181 latitudes (-90..90) for each whole-degree longitude 0..359. The 136
  // header bytes and the 12 trailing bytes stay zero.
  Bytes b(136 + 2 * 360 * 181 + 12, 0);
  size_t at = 136;
  for (int lon = 0; lon < 360; ++lon) {
    for (int j = 0; j < 181; ++j) {
      // The scale makes 360 degrees span 65536. For example, 10 east gives 1820, and -10 gives
      // -1820, which is stored as 0xF8E4.
      const long v = std::lround(eastDegAt(lon, j - 90) * 65536.0 / 360.0);
      Put16(b, at, static_cast<uint16_t>(static_cast<int16_t>(v)));
      at += 2;
    }
  }
  return b;
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  // Opening with "wb" empties any existing file before writing.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // The flush first: the Windows runtime's close hides a failed flush.
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  // fclose runs even after a failed write, so the handle is always released. The result is true
  // only if all three steps succeeded.
  return std::fclose(f) == 0 && ok;
}

bool WriteText(const std::string& path, const std::string& text) {
  // Because the file is opened in binary mode, the CRLF line ends of SceneryCfgText are written
  // unchanged.
  return WriteFile(path, Bytes(text.begin(), text.end()));
}

}  // namespace SceneryWriter
