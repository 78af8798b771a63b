/*
 * Turns a string into one white texture and draws it as a tinted quad. The work has three stages:
 * relayout() picks the font size, breaks the lines and sets the content size; rebuildTexture()
 * rasterises those lines; draw() maps the result through the node's transform. A new text or box
 * size runs the first stage at once, while m_dirty puts off the second until getTexture() is
 * called. The stored line and text measurements are in texture pixels, and dividing them by
 * m_textureScale gives points. Fonts belong to one process-wide cache, so a label holds plain
 * pointers to them and does not close them.
 */
#include "engine/scene/Label.h"

#include <SDL2/SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Every (file, size) opened so far, failures included (as null) so that a missing font is
// tried and reported once per label, not once per frame.
class FontCache {
public:
    ~FontCache() {
        // Fonts go before TTF_Quit, since SDL_ttf must still be running when a font is closed.
        // Null entries stand for fonts that failed to open.
        for (auto& [key, font] : m_fonts)
            if (font) TTF_CloseFont(font);
        if (m_ttfReady) TTF_Quit();
    }

    TTF_Font* get(const std::string& path, int size) {
        auto key = std::make_pair(path, size);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (ensureInit()) font = open(path, size);
        m_fonts[key] = font;
        return font;
    }

private:
    // Only a regular file: a FIFO planted under the font's name would stop the game on its
    // first label.
    static TTF_Font* open(const std::string& path, int size) {
        std::string why;
        int fd = FileUtils::openForReading(path, why);
        if (fd < 0) return nullptr;  // the label says it has no font
        // From here the stream owns the descriptor, and below the SDL_RWops owns the stream. Each
        // failure branch therefore closes just the outermost object it has; closing the inner one
        // as well would close the descriptor twice.
        std::FILE* f = ::fdopen(fd, "rb");
        if (!f) {
            ::close(fd);
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
        if (!rw) {
            std::fclose(f);
            return nullptr;
        }
        return TTF_OpenFontRW(rw, 1, size);  // closes the file when the font goes, or at once
    }

    bool ensureInit() {
        // A failed start is not remembered here, so the next (file, size) not yet in the map tries
        // again. The pair that met the failure stays null in the map.
        if (!m_ttfReady) m_ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
        return m_ttfReady;
    }
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
    bool m_ttfReady = false;
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    // Empty text and a failed measurement both give width 0, so wrapParagraph takes them as
    // fitting.
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence that starts with byte c (1 for stray continuation bytes).
size_t utf8Length(unsigned char c) {
    // Testing from the highest lead byte down lets one comparison settle each range: 0xE2, the
    // first byte of a euro sign, fails the first test, passes the second and gives 3.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Greedy word wrap of one paragraph (no '\n') into lines no wider than maxWidth. A word
// wider than the whole box is cut between characters.
void wrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& out) {
    std::vector<std::string> words;
    size_t i = 0;
    // The <= lets an empty paragraph yield one empty word, which becomes one blank line. Two
    // spaces in a row yield an empty word between them, so joining the words with single spaces
    // below restores the original spacing.
    while (i <= para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string::npos) j = para.size();
        words.push_back(para.substr(i, j - i));
        i = j + 1;
    }
    std::string line;
    bool lineStarted = false;
    for (const std::string& word : words) {
        // With a box of 100, a line of 60, a space of 5 and a word of 50, the candidate is 115
        // wide: the line of 60 is pushed and the word starts the next one.
        std::string candidate = lineStarted ? line + " " + word : word;
        if (textWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
            lineStarted = true;
            continue;
        }
        if (lineStarted) {
            out.push_back(line);
            line.clear();
            lineStarted = false;
        }
        if (textWidth(font, word) <= maxWidth) {
            line = word;
            lineStarted = true;
            continue;
        }
        // Cut the long word; at least one character per line so that this always ends.
        std::string piece;
        for (size_t k = 0; k < word.size();) {
            // The length is cut to what is left of the word, so a sequence broken off at the end
            // of the text cannot run past it.
            size_t n = std::min(utf8Length(static_cast<unsigned char>(word[k])), word.size() - k);
            std::string next = piece + word.substr(k, n);
            if (!piece.empty() && textWidth(font, next) > maxWidth) {
                out.push_back(piece);
                piece = word.substr(k, n);
            } else {
                piece = std::move(next);
            }
            k += n;
        }
        // The last piece stays open instead of being pushed, so the next word can still follow it
        // on the same line.
        line = piece;
        lineStarted = true;
    }
    out.push_back(line);
}

}  // namespace

Label::~Label() {
    if (m_texture) m_texture->release();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* l = new Label();
    return createWith(l, l->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    // SDL_ttf takes whole sizes, so 23.6 opens size 24, and a size of zero or below opens 1.
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    m_fontPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    m_font = fontCache().get(m_fontPath, px);
    if (!m_font) log("Label: cannot open font %s (size %d)", fontFile.c_str(), px);
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (m_dimensions == Size(width, height)) return;
    m_dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, m_vAlign); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == m_hAlign && v == m_vAlign) return;
    m_hAlign = h;
    m_vAlign = v;
    m_dirty = true;  // same lines, other places
}

void Label::setTextColor(const Color4B& c) {
    setColor(Color3B{c.r, c.g, c.b});
    setOpacity(c.a);
}

// Texture pixels per point on the current screen (1 when the screen is not larger).
static float screenScale() {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 1;
    // The larger axis decides, so text is not too coarse along either one. A scale of 1.4 becomes
    // 5.6, then 6, then 1.5.
    float s = std::max(view->getScaleX(), view->getScaleY());
    return std::clamp(std::round(s * 4) / 4, 1.0f, 4.0f);  // quarter steps: fewer font sizes
}

void Label::relayout() {
    m_dirty = true;
    m_lines.clear();
    m_lineWidths.clear();
    m_textWidth = m_textHeight = 0;
    m_rasterFont = m_font;
    m_textureScale = 1;
    if (m_font && !m_text.empty()) {
        // Lines are broken with the very font size that draws them: a larger size of a font
        // is not exactly a scaled copy, and a line that fits at one size may not at another.
        float scale = screenScale();
        // Recorded even if the larger font fails to open below. getTexture() compares the screen
        // with this value, so a failed size does not cause a new layout at every draw.
        m_layoutScale = scale;
        if (scale != 1) {
            int px = std::max(1, static_cast<int>(std::lround(m_fontSize * scale)));
            if (TTF_Font* big = fontCache().get(m_fontPath, px)) {
                m_rasterFont = big;
                m_textureScale = scale;
            }
        }
        auto* font = static_cast<TTF_Font*>(m_rasterFont);
        // The box width goes into the pixels of the font that measures the lines: 200 points at
        // scale 1.5 give 300. A width of 0 turns wrapping off, and only '\n' breaks lines.
        int maxWidth = m_dimensions.width > 0 ? static_cast<int>(m_dimensions.width * m_textureScale) : 0;
        size_t start = 0;
        // A text that ends in '\n' gets a last empty line, because start may equal the size once.
        while (start <= m_text.size()) {
            size_t end = m_text.find('\n', start);
            if (end == std::string::npos) end = m_text.size();
            std::string para = m_text.substr(start, end - start);
            if (maxWidth > 0)
                wrapParagraph(font, para, maxWidth, m_lines);
            else
                m_lines.push_back(para);
            start = end + 1;
        }
        for (const std::string& line : m_lines) {
            int w = textWidth(font, line);
            m_lineWidths.push_back(w);
            m_textWidth = std::max(m_textWidth, w);
        }
        int n = static_cast<int>(m_lines.size());
        // Line skip counts between lines and the full height once: three lines with skip 30 and
        // height 28 make 88.
        m_textHeight = TTF_FontLineSkip(font) * (n - 1) + TTF_FontHeight(font);
    }
    Size size(m_dimensions.width > 0 ? m_dimensions.width : static_cast<float>(m_textWidth) / m_textureScale,
              m_dimensions.height > 0 ? m_dimensions.height : static_cast<float>(m_textHeight) / m_textureScale);
    setContentSize(size);
}

void Label::rebuildTexture() {
    // Cleared before the early returns, so a label with nothing to draw does not come back here at
    // every draw.
    m_dirty = false;
    if (m_texture) {
        m_texture->release();
        m_texture = nullptr;
    }
    auto* font = static_cast<TTF_Font*>(m_rasterFont);
    if (!font || m_lines.empty()) return;
    float scale = m_textureScale;
    // Rounded up, while relayout() rounds the wrap width down: 33 points at 1.25 give 42 texture
    // columns but a limit of 41, so a wrapped line fits the texture.
    int W = m_dimensions.width > 0 ? static_cast<int>(std::ceil(m_dimensions.width * scale)) : m_textWidth;
    int H = m_dimensions.height > 0 ? static_cast<int>(std::ceil(m_dimensions.height * scale)) : m_textHeight;
    if (W <= 0 || H <= 0) return;
    ++m_rebuilds;

    // White glyphs with straight alpha; the texture premultiplies them.
    std::vector<unsigned char> rgba(static_cast<size_t>(W) * H * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;

    int top = 0;
    // Text taller than the box makes top negative: a height of 60 in a box of 40 starts at -10
    // when centred. The row test in the copy loop cuts what falls outside.
    if (m_vAlign == TextVAlignment::Center) top = (H - m_textHeight) / 2;
    if (m_vAlign == TextVAlignment::Bottom) top = H - m_textHeight;
    int skip = TTF_FontLineSkip(font);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].empty()) continue;
        int y0 = top + static_cast<int>(i) * skip;
        if (y0 >= H) break;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, m_lines[i].c_str(), white);
        if (!glyphs) continue;
        // RGBA32 puts the bytes in the order R, G, B, A on any machine, which is why the copy
        // below finds alpha at offset 3.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!conv) continue;
        int x0 = 0;
        if (m_hAlign == TextHAlignment::Center) x0 = (W - m_lineWidths[i]) / 2;
        if (m_hAlign == TextHAlignment::Right) x0 = W - m_lineWidths[i];
        SDL_LockSurface(conv);
        const auto* src = static_cast<const unsigned char*>(conv->pixels);
        for (int sy = 0; sy < conv->h; ++sy) {
            int dy = y0 + sy;
            if (dy < 0 || dy >= H) continue;
            for (int sx = 0; sx < conv->w; ++sx) {
                int dx = x0 + sx;
                if (dx < 0 || dx >= W) continue;
                unsigned char a = src[sy * conv->pitch + sx * 4 + 3];
                unsigned char& d = rgba[(static_cast<size_t>(dy) * W + dx) * 4 + 3];
                // Only alpha is written, and the larger value wins. Where the boxes of two lines
                // overlap, the empty pixels of the later line would otherwise wipe out the tails
                // of letters above.
                d = std::max(d, a);
            }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }
    m_texture = Texture2D::createWithRGBA(rgba.data(), W, H, true);
    if (m_texture) m_texture->retain();
}

Texture2D* Label::getTexture() {
    // The screen's scale changed (a new design resolution): lay out and draw again.
    if (m_font && !m_lines.empty() && screenScale() != m_layoutScale) relayout();
    // Must follow the scale check, since relayout() sets m_dirty and the new lines are then
    // rasterised in the same call.
    if (m_dirty) rebuildTexture();
    return m_texture;
}

void Label::draw(Renderer* renderer, const AffineTransform& t) {
    if (m_displayedOpacity == 0) return;
    Texture2D* tex = getTexture();
    if (!tex) return;
    // Read after getTexture(), which may lay out again and change m_textureScale.
    float w = static_cast<float>(tex->getPixelsWide()) / m_textureScale;
    float h = static_cast<float>(tex->getPixelsHigh()) / m_textureScale;
    Vec2 p0 = t.apply({0, 0}), p1 = t.apply({w, 0}), p2 = t.apply({0, h}), p3 = t.apply({w, h});
    uint8_t a = m_displayedOpacity;
    // The blend function expects premultiplied colour, so each channel is scaled by the opacity:
    // 200 at opacity 128 becomes 100.
    auto pm = [a](uint8_t c) { return static_cast<uint8_t>(c * a / 255); };
    uint8_t r = pm(m_displayedColor.r), g = pm(m_displayedColor.g), b = pm(m_displayedColor.b);
    // Texture rows are top first: v = 0 is the top of the text.
    Vertex v[4] = {{p0.x, p0.y, r, g, b, a, 0, 1},
                   {p1.x, p1.y, r, g, b, a, 1, 1},
                   {p2.x, p2.y, r, g, b, a, 0, 0},
                   {p3.x, p3.y, r, g, b, a, 1, 0}};
    GLProgram* program = m_program ? m_program : Director::getInstance()->getProgramCache()->getDefault();
    renderer->addQuad(tex, program, BlendFunc::premultiplied(), v);
}

}  // namespace engine
