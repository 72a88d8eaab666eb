// The read screen as text: two blink phases combined, and the dump with the
// figures as symbols and every character of the font's code page in UTF-8.
#include <cstdint>
#include <cstdio>

#include "standins/screen_reader/screen_reader.h"

namespace {

const char* Symbol(unsigned char ch) {
  switch (ch) {
    case 1: return "\xC4\x90";       // D with bar
    case 2: return "\xE2\x96\xBC";   // from: down triangle
    case 3: return "\xE2\x96\xB2";   // to: up triangle
    case 4: return "\xE2\x97\x8B";   // circle
    case 5: return "\xE2\x97\x89";   // dot circle
    case 6: return "\xE2\x97\x86";   // diamond
    case 7: return "\xE2\x80\xBA";   // arrow
    case '<': return "\xE2\x97\x80";
    case '>': return "\xE2\x96\xB6";
    case '}': return "\xE2\x86\xB3";
    case '^': return "\xE2\x86\x91";
    case '{': return "\xE2\x94\x94";
    case '|': return "\xE2\x94\x82";
    default: return nullptr;
  }
}

// Code points of the ANSI code page's bytes 0x80..0x9F, as the display's font
// draws them; 0 where the page leaves a byte out.
constexpr uint16_t ANSI_HIGH_CONTROLS[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// A byte of the ANSI code page as UTF-8; '?' for one the page leaves out.
void AppendAnsi(std::string& out, unsigned char ch) {
  const unsigned code = ch >= 0xA0 ? ch : ANSI_HIGH_CONTROLS[ch - 0x80];
  if (code == 0) {
    out += '?';
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

namespace ScreenReader {

ReadScreen CombineBlinkPhases(const ReadScreen& a, const ReadScreen& b) {
  ReadScreen s = b;
  for (int row = 0; row < READ_ROWS; ++row)
    for (int column = 0; column < READ_COLUMNS; ++column) {
      char ca = a.text[row][column], cb = b.text[row][column];
      char la = a.looks[row][column], lb = b.looks[row][column];
      if (ca == cb && la == lb) continue;
      bool blankA = ca == ' ' && la == LOOK_NORMAL;
      bool blankB = cb == ' ' && lb == LOOK_NORMAL;
      if (blankA != blankB) {
        s.text[row][column] = blankA ? cb : ca;
        s.looks[row][column] = LOOK_FLASH;
      } else if (ca == cb && (la == LOOK_INVERSE) != (lb == LOOK_INVERSE)) {
        s.looks[row][column] = LOOK_FLASH_INVERSE;
      } else {
        return b;   // a cell changed otherwise: the screen changed, not its blink
      }
    }
  return s;
}

std::string Dump(const ReadScreen& screen) {
  std::string out;
  char line[96];
  std::snprintf(line, sizeof line, "painted=%d black=%d separators=%d text=%06lX background=%06lX\n",
                screen.painted, screen.black, screen.separators,
                static_cast<unsigned long>(screen.textColour), static_cast<unsigned long>(screen.backgroundColour));
  out += line;
  for (int row = 0; row < READ_ROWS; ++row) {
    out += '|';
    for (int column = 0; column < READ_COLUMNS; ++column) {
      unsigned char ch = static_cast<unsigned char>(screen.text[row][column]);
      const char* symbol = Symbol(ch);
      if (symbol) out += symbol;
      else if (ch >= 0x80) AppendAnsi(out, ch);
      else out += (ch >= 32 && ch < 127) ? static_cast<char>(ch) : '?';
    }
    out += "|\n";
  }
  for (int row = 0; row < READ_ROWS; ++row) {
    out += '|';
    out += screen.looks[row];
    out += "|\n";
  }
  return out;
}

}  // namespace ScreenReader
