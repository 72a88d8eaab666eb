// Reading back the stand-in simulator's screenshots: PNG files of 24-bit
// pictures whose image data is deflated in stored blocks, unfiltered, as the
// writer makes them.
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

// The picture of a file's bytes; false for anything but the writer's form
// (truecolour 8 bits, stored blocks, filter none) or a damaged file.
bool Decode(const std::vector<uint8_t>& bytes, Picture* picture);
bool Read(const std::string& path, Picture* picture);

}  // namespace Png
