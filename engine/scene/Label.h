// Label: a line or a box of text drawn with a TrueType font through SDL2_ttf.
//
// The glyphs are rasterised white into one premultiplied texture and tinted with the node's
// colour, so colour and opacity changes cost nothing. Without dimensions the content size is
// the text's own size; with dimensions the text is word-wrapped to the box width, aligned in
// the box and cut at its edges. The layout (line breaks, content size) is done at once when the
// text or style changes; the texture is remade lazily, at the next draw, and only then.
//
// On a screen larger than the design area the glyphs are rasterised at the screen's scale, so
// text stays sharp; lines are broken with that size of the font, so a box keeps its text on
// every screen. If the scale changes (a new design resolution) the label lays out again.
//
// Fonts are opened once per (file, size) and kept for the life of the process. A font that
// cannot be opened gives one log line; the label then keeps its text but draws nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // `fontFile` is resolved under the resource root; `fontSize` is in points. Never null:
    // with a missing font the label exists and draws nothing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // (0, 0) means "as large as the text"; a width wraps, a height clips.
    void setDimensions(float width, float height);
    void setDimensions(const Size& s) { setDimensions(s.width, s.height); }
    const Size& getDimensions() const { return m_dimensions; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, m_vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(m_hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    // Colour and opacity of the text together.
    void setTextColor(const Color4B& c);

    float getFontSize() const { return m_fontSize; }
    const std::string& getFontFile() const { return m_fontFile; }
    bool hasFont() const { return m_font != nullptr; }
    // The lines after wrapping (empty without a font).
    const std::vector<std::string>& getLines() const { return m_lines; }
    size_t getStringNumLines() const { return m_lines.size(); }
    // The texture of the current text, rebuilt first if the text or style changed.
    // Null when there is nothing to draw.
    Texture2D* getTexture();
    // How many times the texture has been rasterised.
    unsigned getTextureRebuildCount() const { return m_rebuilds; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

public:
    ~Label() override;

protected:
    Label() = default;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    void relayout();
    void rebuildTexture();

    std::string m_text;
    std::string m_fontFile;
    std::string m_fontPath;  // resolved
    float m_fontSize = 0;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    void* m_font = nullptr;        // TTF_Font at the label's size, owned by the font cache
    void* m_rasterFont = nullptr;  // the same font at the size drawn on this screen
    std::vector<std::string> m_lines;
    std::vector<int> m_lineWidths;  // in texture pixels
    int m_textWidth = 0, m_textHeight = 0;  // the wrapped text, in texture pixels
    Texture2D* m_texture = nullptr;
    float m_textureScale = 1;  // texture pixels per point
    float m_layoutScale = 1;   // the screen's scale when the lines were laid out
    bool m_dirty = true;
    unsigned m_rebuilds = 0;
};

}  // namespace engine
