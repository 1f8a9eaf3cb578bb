#pragma once
// Pixels in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.

#include <cstdint>
#include <vector>

namespace engine {

struct BitmapData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
