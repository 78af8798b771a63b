// Texture2D: a GL texture with premultiplied-alpha RGBA pixels.
//
// Pictures are premultiplied when they are loaded, and everything is drawn with the
// blend (ONE, ONE_MINUS_SRC_ALPHA), so pictures drawn into render textures keep correct
// alpha. Sizes are in pixels, which are design points.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"

struct SDL_Surface;

namespace engine {

class Texture2D : public Ref {
public:
    // Straight (non-premultiplied) RGBA rows, top row first.
    static Texture2D* createWithRGBA(const unsigned char* rgba, int width, int height, bool premultiply = true);
    // A texture with undefined content, for render targets.
    static Texture2D* createEmpty(int width, int height);
    // From a freshly loaded picture (premultiplied), which it takes and frees. Pictures in
    // GL's byte order are premultiplied where they lie and opaque ones go up a band of rows at
    // a time: no second copy of a large picture beside it. Null on failure.
    static Texture2D* createWithLoadedSurface(SDL_Surface* surface);
    // A picture file. A PNG is decoded a band of rows at a time straight into the texture, so
    // no decoded copy of the whole picture lies beside it (only its alpha, to learn its
    // boxes); other files go through SDL_image as above. Null on failure.
    // The file is opened and checked by Image::openPictureFile; failures are logged naming
    // `what` (none when null).
    static Texture2D* createWithFile(const std::string& fullPath, const char* what = nullptr);
    // The same file read and checked (its size and boxes learnt) but put away at once: nothing
    // goes to the GL device until it is brought back (getName, bringBack).
    static Texture2D* createPutAwayFromFile(const std::string& fullPath, const char* what = nullptr);

    // Draws with it: a picture put away (below) is read back from its file first.
    GLuint getName();
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest filtering
    bool isAntiAlias() const { return m_linear; }
    const std::string& getPath() const { return m_path; }

    // What the pixels allow the renderer to skip, found once when they are uploaded. Only
    // pictures made from known pixels have it; canvases and empty textures never do.
    // Opaque: every pixel has alpha 255, so it may be drawn without blending.
    bool isKnownOpaque() const { return m_known && m_opaque; }
    // Made from known pixels, which never change after.
    bool hasKnownPixels() const { return m_known; }
    // The smallest box (pixels, origin top-left, max exclusive) outside of which every pixel
    // has alpha 0; false when unknown. An empty box (x0 == x1) means nothing is visible.
    bool getVisibleBox(int& x0, int& y0, int& x1, int& y1) const;
    // The largest box (same units) of pixels all of alpha 255; false when unknown or none.
    bool getOpaqueBox(int& x0, int& y0, int& x1, int& y1) const;
    // A coarse map of the pixels, kCell a side, row by row from the top: a cell is empty when
    // every pixel within two of it has alpha 0, opaque when every one has alpha 255 (so the
    // linear filter reads nothing else anywhere in it), covered when every one has some
    // alpha but not all 255, mixed otherwise. False when unknown.
    static constexpr int kCell = 16;
    enum Cell : uint8_t { kEmptyCell, kMixedCell, kOpaqueCell, kCoveredCell };
    bool getCells(const uint8_t*& cells, int& columns, int& rows) const;
    // The visible pixels' corners cut at 45 degrees: every pixel within two of one of alpha
    // above 0 has x + y (pixel edges, origin top-left) in [sum0, sum1] and x - y in [diff0,
    // diff1]. False when unknown or nothing is visible.
    bool getCorners(float& sum0, float& sum1, float& diff0, float& diff1) const;
    void setPath(const std::string& p) { m_path = p; }

    // A picture loaded from its file can give its pixels back while only a covered screen
    // shows it, and read them again when that screen returns. Its size and boxes stay.
    bool canPutAway() const { return m_fromFile && !m_path.empty(); }
    bool isPutAway() const { return m_putAway; }
    void putAway();
    // Reads the file again; false (and one log line) when it cannot.
    bool bringBack();
    // Bytes the GL device holds for it (4 a pixel; none while put away).
    size_t getResidentBytes() const { return m_putAway ? 0 : static_cast<size_t>(m_width) * m_height * 4; }
    // The same for every texture alive, in the cache or not (canvases, album pictures).
    static size_t getLiveBytes();
    // The bytes of every texture deleted or put away so far, in all: grows whenever one goes,
    // even when others come in the same frame.
    static size_t getLetGoBytes();
    // A number no other upload of pixels had, of any texture: what a copy made of these
    // pixels is tied to (a name or an address can come back with other pixels).
    uint64_t getSerial() const { return m_serial; }

    // Textures whose GL object went away (context loss) can be rebuilt by the cache.
    ~Texture2D() override;

private:
    Texture2D() = default;
    bool initWithData(const unsigned char* rgba, int width, int height);
    // Opaque RGB rows (3 bytes a pixel, `pitch` bytes apart), widened to RGBA a band of rows
    // at a time: nothing to premultiply, every pixel opaque.
    bool initWithRGB(const unsigned char* rgb, int width, int height, int pitch);
    bool upload(const void* rgba, int width, int height);
    // The pixels of a loaded picture into this texture; frees the surface.
    bool initWithLoadedSurface(SDL_Surface* surface);
    // A picture file into this texture (see createWithFile).
    bool initWithFile(const std::string& fullPath, const char* what);
    // kUnreadable: no picture file at all (logged); kNotHandled / kFailed: SDL_image is asked.
    enum class RowLoad { kDone, kUnreadable, kNotHandled, kFailed };
    RowLoad readPNGRows(const std::string& fullPath, const char* what, bool toDevice);
    // `toDevice` false: decoded and looked at only (see createPutAwayFromFile).
    RowLoad initWithPNGRows(std::FILE* opened, bool toDevice);  // closes it
    bool initPutAway(const std::string& fullPath, const char* what);
    // Every pixel of alpha 255: the boxes of an opaque picture, without looking at it.
    void setOpaque();
    // The alpha of each pixel at alpha[(y * width + x) * step], rows packed.
    void analyse(const unsigned char* alpha, int step);
    GLuint m_name = 0;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = true;
    bool m_linear = true;
    bool m_known = false, m_opaque = false;
    int m_box[4] = {0, 0, 0, 0};
    int m_opaqueBox[4] = {0, 0, 0, 0};
    std::vector<uint8_t> m_cells;
    float m_corners[4] = {0, 0, 0, 0};
    int m_cellColumns = 0, m_cellRows = 0;
    std::string m_path;
    bool m_fromFile = false, m_putAway = false;
    size_t m_counted = 0;  // what this texture adds to getLiveBytes
    uint64_t m_serial = 0;
    void uncount();
};

}  // namespace engine
