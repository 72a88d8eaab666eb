// Reading back PNG files of 24-bit pictures (the stand-in simulator's
// screenshots and the drawing's reference pictures): truecolour, 8 bits,
// not interlaced, the rows in any of the format's five filters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Png {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows of width x 3 bytes, red, green, blue, top row first
};

// The picture of a file's bytes; false for any other kind of picture, a
// damaged file or image data that inflates to more or less than its rows.
// Read: the same of a file's whole bytes, false too when it cannot be read.
bool Decode(const std::vector<uint8_t>& bytes, Picture* picture);
bool Read(const std::string& path, Picture* picture);

}  // namespace Png
