// Pictures written with libpng itself, of every kind the art tools may write, for tests of
// the picture loaders.
#pragma once

#include <string>

namespace kitchen_test {

// A PNG written with libpng as the art tools may write it: `channels` of `depth` bits (1 gray,
// 2 gray + alpha, 3 RGB, 4 RGBA; 0 for a palette of 8 bits whose entries above 200 are see-
// through), optionally interlaced. The pattern has every alpha from 0 to 255 where there is one.
bool writePng(const std::string& path, int w, int h, int channels, int depth, bool interlaced);

}  // namespace kitchen_test
