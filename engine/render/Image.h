// Image: an RGBA8888 picture in CPU memory, rows top first.
//
// Pictures read from files have straight alpha. Pixels read back from a render texture
// may be premultiplied (see RenderTexture::newImage); the flag says which. PNG files are
// always written with straight alpha, whatever the image holds.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Image : public Ref {
public:
    Image() = default;

    // A PNG or JPEG (relative names are taken under the resource root). False and one log
    // line when it cannot be read; the image is then left as it was.
    bool initWithImageFile(const std::string& path);
    // The same, shrunk (keeping its proportions, by averaging) to fit in fitWidth x
    // fitHeight pixels when it is larger: the one full-size decode is let go at once.
    bool initWithImageFile(const std::string& path, int fitWidth, int fitHeight);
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

    // The pixel size a PNG or JPEG file declares in its header, read without decoding it.
    // False (and no log line) for a file that is neither, or is cut short before the size.
    static bool readPictureSize(const std::string& fullPath, int& width, int& height);
    // The longest side a picture may have to be decoded: what the GL device can show as a
    // texture (asked once a context exists), 16384 before. Larger files are refused from
    // their header, before a byte of pixels is allocated.
    static int largestPictureSide();
    // readPictureSize and the limit together; one log line (naming `what`) when refused.
    static bool checkPictureFile(const std::string& fullPath, const char* what, int* width = nullptr,
                                 int* height = nullptr);

    // The straight-alpha value of one premultiplied channel, and back (rounded).
    static unsigned char unpremultiply(unsigned char channel, unsigned char alpha);
    static unsigned char premultiply(unsigned char channel, unsigned char alpha);

private:
    std::vector<unsigned char> m_data;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = false;
};

}  // namespace engine
