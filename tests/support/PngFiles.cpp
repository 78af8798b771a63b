/*
 * Fills a picture with a pattern worked out from each pixel's position and writes it through
 * libpng, so the same arguments give the same pixels; header and palette go out before the rows.
 */
#include "tests/support/PngFiles.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace kitchen_test {

bool writePng(const std::string& path, int w, int h, int channels, int depth, bool interlaced) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // An error inside libpng jumps back here, so the writer and the file are released in this one
    // place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    const int type = channels == 0   ? PNG_COLOR_TYPE_PALETTE
                     : channels == 1 ? PNG_COLOR_TYPE_GRAY
                     : channels == 2 ? PNG_COLOR_TYPE_GRAY_ALPHA
                     : channels == 3 ? PNG_COLOR_TYPE_RGB
                                     : PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_IHDR(png, info, w, h, depth, type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(256);
    std::vector<png_byte> see(256);
    if (channels == 0) {
        for (int i = 0; i < 256; ++i) {
            palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 7)};
            // Entries up to 200 are opaque; above, alpha climbs in fours, from 4 at 201 to 220 at
            // 255.
            see[i] = static_cast<png_byte>(i > 200 ? (i - 200) * 4 : 255);
        }
        png_set_PLTE(png, info, palette.data(), 256);
        png_set_tRNS(png, info, see.data(), 256, nullptr);
    }
    png_write_info(png, info);
    const int samples = channels == 0 ? 1 : channels, bytes = depth == 16 ? 2 : 1;
    std::vector<png_byte> rows(static_cast<size_t>(w) * h * samples * bytes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < samples; ++c) {
                // Only the last sample gets x * y: for RGB at x 2, y 3, the first is 107 and the
                // last 295 % 256 = 39.
                const int v = (x * 37 + y * 11 + c * 91 + (c == samples - 1 ? x * y : 0)) % 256;
                png_byte* at = &rows[((static_cast<size_t>(y) * w + x) * samples + c) * bytes];
                at[0] = static_cast<png_byte>(v);
                // PNG stores the high byte first, so v = 100 gives the bytes 100 and 44.
                if (bytes == 2) at[1] = static_cast<png_byte>(v * 3);
            }
    std::vector<png_bytep> pointers(h);
    for (int y = 0; y < h; ++y) pointers[y] = &rows[static_cast<size_t>(y) * w * samples * bytes];
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a failure here also counts as a failed write.
    return std::fclose(f) == 0;
}

}  // namespace kitchen_test
