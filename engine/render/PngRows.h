// PngRows: a PNG file read a row at a time as straight RGBA, eight bits a channel, whatever
// kind of PNG it is (palette, grey, sixteen bits, with or without alpha). Built where libpng
// is linked (KITCHEN_PNG_ROWS); the browser build decodes pictures whole with SDL_image.
#pragma once

#include <cstdio>
#include <memory>

namespace engine {

class PngRows {
public:
    PngRows();
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    enum class Open { kDone, kNotHandled, kFailed };
    // Takes the file, opened at its start, and closes it when done. kNotHandled: not a PNG,
    // or interlaced (its rows only come whole on the last pass); kFailed: a broken header.
    Open open(std::FILE* file);
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasAlpha() const { return m_alpha; }
    // The next row into `rgba` (width * 4 bytes); false when the file breaks off.
    bool readRow(unsigned char* rgba);
    // After the last row: false when what follows the rows is broken.
    bool finish();

private:
    struct Lib;  // libpng's structures
    std::unique_ptr<Lib> m_lib;
    int m_width = 0, m_height = 0;
    bool m_alpha = false;
};

}  // namespace engine
