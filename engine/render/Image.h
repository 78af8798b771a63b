// Image: an RGBA8888 picture in CPU memory, rows top first.
//
// Pictures read from files have straight alpha. Pixels read back from a render texture
// may be premultiplied (see RenderTexture::newImage); the flag says which. PNG files are
// always written with straight alpha, whatever the image holds.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace engine {

class Image : public Ref {
public:
    Image() = default;

    // A PNG or JPEG (relative names are taken under the resource root). False and one log
    // line when it cannot be read; the image is then left as it was.
    bool initWithImageFile(const std::string& path);
    // The same, shrunk (keeping its proportions, by averaging) to fit in fitWidth x
    // fitHeight pixels when it is larger: the one full-size decode is let go at once. A file
    // that must be what its folder listed (a favourite) is read with followLinks false.
    bool initWithImageFile(const std::string& path, int fitWidth, int fitHeight, bool followLinks = true);
    // Copies width x height RGBA pixels, rows top first.
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha = false);
    // The same, taking the caller's buffer (width x height x 4 bytes) instead of copying it.
    bool initWithPixels(std::vector<unsigned char>&& rgba, int width, int height, bool premultipliedAlpha = false);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    unsigned char* getData() { return m_data.empty() ? nullptr : m_data.data(); }
    const unsigned char* getData() const { return m_data.empty() ? nullptr : m_data.data(); }
    size_t getDataLen() const { return m_data.size(); }
    bool hasAlpha() const { return true; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    bool isEmpty() const { return m_data.empty(); }

    // x from the left, y from the top. Outside the picture: get gives (0, 0, 0, 0), set does nothing.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

    // Converts between straight and premultiplied alpha in place (no-op if already so).
    void premultiplyAlpha();
    void unpremultiplyAlpha();

    // Writes a PNG (with alpha when isRGBA, else opaque RGB) through a temporary file in the
    // same folder renamed into place. True when the file was written.
    bool saveToFile(const std::string& path, bool isRGBA = true) const;
    // Puts `count` rows of straight RGBA pixels, from row `top` (rows top first), into `rgba`;
    // false gives up the file.
    using RowSource = std::function<bool(int top, int count, unsigned char* rgba)>;
    // The same file as saveToFile, byte for byte, from pixels asked for a band of kSaveBand rows
    // at a time and encoded straight into the file: no copy of the whole picture is made.
    static constexpr int kSaveBand = 32;
    static bool savePNGRows(const std::string& path, int width, int height, bool isRGBA, const RowSource& rows);

    // The pixel size a PNG or JPEG file declares in its header, read without decoding it.
    // False (and no log line) for a file that is neither, or is cut short before the size.
    // Only a regular file is read (see FileUtils::openForReading).
    static bool readPictureSize(const std::string& fullPath, int& width, int& height, bool followLinks = true);
    // The longest side a picture may have to be decoded: what the GL device can show as a
    // texture (asked once a context exists), 16384 before. Larger files are refused from
    // their header, before a byte of pixels is allocated.
    static int largestPictureSide();
    // The most pixels a picture may have to be decoded, whatever its sides: decoding keeps
    // about three copies of it at 4 bytes a pixel (the decoder's, the converted one, the
    // caller's), so a small file declaring 16384 x 16384 (it inflates to gigabytes) is
    // refused; a capture of an 8K screen (33 million) still fits.
    static constexpr long long kMostPixels = 40'000'000;
    // readPictureSize and the limits together; one log line (naming `what`) when refused. A
    // file whose size is not read here passes (the loader below refuses it).
    static bool checkPictureFile(const std::string& fullPath, const char* what, int* width = nullptr,
                                 int* height = nullptr);
    // The one way a picture file becomes pixels: a regular file only (never a FIFO, a device
    // or a folder, nor a symbolic link when followLinks is false), a PNG or a JPEG only,
    // refused from its header when beyond the limits above, then decoded. Null with one log line naming `what` when
    // not (none when `what` is null: the caller says it); the caller frees the surface.
    static SDL_Surface* loadSurface(const std::string& fullPath, const char* what, bool followLinks = true);
    // The same file opened and checked as loadSurface does, at its start, for a decoder of the
    // game's own; `png` tells a PNG from a JPEG. Null with one log line as above.
    static std::FILE* openPictureFile(const std::string& fullPath, const char* what, bool& png,
                                      bool followLinks = true);

    // The straight-alpha value of one premultiplied channel, and back (rounded).
    static unsigned char unpremultiply(unsigned char channel, unsigned char alpha);
    static unsigned char premultiply(unsigned char channel, unsigned char alpha);

private:
    bool load(const std::string& path, bool followLinks);
    bool loadFittedPNG(const std::string& fullPath, int fitWidth, int fitHeight, bool followLinks);

    std::vector<unsigned char> m_data;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = false;
};

}  // namespace engine
