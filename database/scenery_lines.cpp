// Database line writers of the scenery conversion and the text cleaning that
// keeps scenery names inside their items.
#include "database/scenery_lines.h"

#include <cmath>
#include <cstring>

namespace {

// Bytes from 0x80 up pass through unchanged; only ASCII control bytes, DEL and the five delimiters
// are blanked.
bool IsItemBreaker(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("[]{}=", c) != nullptr;
}

// A float the reader can take back: no "nan" or "inf" texts in the files.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// fprintf answers a negative value on a stream error; clamping it makes a failed piece add 0, so a
// writer's sum counts only the pieces that were written.
int Counted(int written) { return written < 0 ? 0 : written; }

// %lu needs an unsigned long argument, which can be wider than uint32_t.
unsigned long Ul(uint32_t v) { return static_cast<unsigned long>(v); }

}  // namespace

void CleanText(const char* src, size_t maxChars, char* dst, size_t dstBytes) {
  if (!dst || dstBytes == 0) return;
  size_t n = 0;
  if (src) {
    // Stopping at n + 1 < dstBytes leaves room for the terminating NUL, so dst holds at most
    // dstBytes - 1 characters.
    while (n < maxChars && n + 1 < dstBytes && src[n] != '\0') {
      const unsigned char c = static_cast<unsigned char>(src[n]);
      dst[n] = IsItemBreaker(c) ? ' ' : static_cast<char>(c);
      ++n;
    }
  }
  // Runs on every path with a usable dst: a null src or a maxChars of 0 leaves dst as an empty
  // string.
  dst[n] = '\0';
}

int WriteNdbHead(FILE* f, const NdbLine& l) {
  // "%.8lu" pads the frequency with leading zeros to at least eight digits, e.g. 350000 Hz gives
  // "00350000". The trailing blank lets the NAME items follow directly.
  return Counted(std::fprintf(f, "Lon=[%f] Lat=[%f] ICAO_ID=[%s] Type=[%d] ", Finite(l.lonDeg),
                              Finite(l.latDeg), l.ident, l.type)) +
         Counted(std::fprintf(f, "REGION_ID=[%s] ", l.region)) +
         Counted(std::fprintf(f, "APT_ID=[%s] ", l.airport)) +
         Counted(std::fprintf(f, "FREQ=[%.8lu] ", Ul(l.freqHz)));
}

int WriteNdbName(FILE* f, const char* name, bool first) {
  // Only the first name goes without a leading blank, so two names give "NAME=[A] NAME=[B]". The
  // name is printed as given, so a "]" inside it would end the item early unless CleanText blanked
  // it first.
  return Counted(std::fprintf(f, first ? "NAME=[%s]" : " NAME=[%s]", name));
}

int WriteNdbEnd(FILE* f) { return Counted(std::fprintf(f, "\n")); }

int WriteVorHead(FILE* f, const VorLine& l) {
  // Unlike the NDB head, the VOR frequency is not zero-padded. Each VOR piece ends with a blank,
  // so the name items and the DME item of WriteVorEnd follow without separators.
  return Counted(std::fprintf(f, "Lon=[%f] Lat=[%f] FREQ=[%lu] TYPE=[%d] ICAO_ID=[%s] Alt=[%f] ",
                              Finite(l.lonDeg), Finite(l.latDeg), Ul(l.freqHz), l.type, l.ident,
                              Finite(l.elevationM))) +
         Counted(std::fprintf(f, "REG_ID=[%s] ", l.region)) +
         Counted(std::fprintf(f, "APT_ID=[%s] ", l.airport));
}

int WriteVorName(FILE* f, const char* name) { return Counted(std::fprintf(f, "NAME=[%s] ", name)); }

int WriteVorEnd(FILE* f, const VorLine& l) {
  // The variation keeps two decimals, e.g. -3.456 prints as "-3.46".
  return Counted(std::fprintf(f, "DME=[%s] MV=[%.2f]\n", l.hasDme ? "YES" : "NO", Finite(l.magVarDeg)));
}

int WriteAirportLine(FILE* f, const AirportLine& l) {
  return Counted(std::fprintf(
      f, "Lon=[%f] Lat=[%f] Alt=[%f] ICAO_ID=[%s] NAME=[%s] CITY=[%s] COUNTRY=[%s] MV=[%.2f]\n",
      Finite(l.lonDeg), Finite(l.latDeg), Finite(l.elevationM), l.ident, l.name, l.city, l.country,
      Finite(l.magVarDeg)));
}

int WriteRunwayItem(FILE* f, int number, const RunwayItem& r) {
  // The values nest in braces inside the bracketed RNWn item, so the line reader can keep a
  // runway's fields apart from the line's own items.
  return Counted(std::fprintf(
      f,
      "RNW%d=[SRF={%s} rLat={%f} rLon={%f} PN={%d} PD={%d} SN={%d} SD={%d} LEN={%f} WID={%f} "
      "HDG={%f} PF={%d} LF={%d} PI={%s} SI={%s}] ",
      number, r.hard ? "HRD" : "SFT", Finite(r.centreLatDeg), Finite(r.centreLonDeg),
      r.primaryNumber, r.primaryDesignator, r.secondaryNumber, r.secondaryDesignator,
      Finite(r.lengthM), Finite(r.widthM), Finite(r.headingDeg), r.patternFlags, r.lightingFlags,
      r.primaryIls, r.secondaryIls));
}

int WriteComItem(FILE* f, int number, int type, uint32_t freqHz) {
  return Counted(std::fprintf(f, "COM%d=[TYPE={%d} FREQ={%lu}] ", number, type, Ul(freqHz)));
}

int WriteFacilityEnd(FILE* f, int runways, int coms) {
  // Closes the facilities line that the RNW and COM items began; the counts are printed as passed.
  return Counted(std::fprintf(f, "RNWS=[%d] COMS=[%d]\n", runways, coms));
}

int WriteMarkerLine(FILE* f, const MarkerLine& l) {
  return Counted(std::fprintf(f, "Lon=[%f] Lat=[%f] ICAO_ID=[%s] ", Finite(l.lonDeg),
                              Finite(l.latDeg), l.ident)) +
         Counted(std::fprintf(f, "REGION_ID=[%s] TYPE=[%d] SUB_TYPE=[MRK]\n", l.region, l.type));
}

int WriteWaypointLine(FILE* f, const WaypointLine& l) {
  return Counted(std::fprintf(f, "Lon=[%f] Lat=[%f] ICAO_ID=[%s] ", Finite(l.lonDeg),
                              Finite(l.latDeg), l.ident)) +
         Counted(std::fprintf(f, "REG_ID=[%s] ", l.region)) +
         Counted(std::fprintf(f, "APT_ID=[%s] TYPE=[%d] ROUTES=[%d] SUB_TYPE=[WPT]\n", l.airport,
                              l.type, l.routes));
}

// The same items as a waypoint line, but with no SUB_TYPE item.
int WriteSupLine(FILE* f, const WaypointLine& l) {
  return Counted(std::fprintf(f, "Lon=[%f] Lat=[%f] ICAO_ID=[%s] ", Finite(l.lonDeg),
                              Finite(l.latDeg), l.ident)) +
         Counted(std::fprintf(f, "REG_ID=[%s] ", l.region)) +
         Counted(std::fprintf(f, "APT_ID=[%s] TYPE=[%d] ROUTES=[%d]\n", l.airport, l.type, l.routes));
}

int WriteLegacyVorLine(FILE* f, const LegacyVorLine& l) {
  // The region and airport are always written as "0", and there is no Alt or MV item.
  return Counted(std::fprintf(
      f, "Lon=[%f] Lat=[%f] FREQ=[%lu] TYPE=[%d] ICAO_ID=[%s] REG_ID=[0] APT_ID=[0] NAME=[%s] DME=[%s]\n",
      Finite(l.lonDeg), Finite(l.latDeg), Ul(l.freqHz), l.type, l.ident, l.name,
      l.hasDme ? "YES" : "NO"));
}
