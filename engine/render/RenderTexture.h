// RenderTexture: an off-screen RGBA8888 canvas (no depth buffer) that nodes draw into.
//
//     canvas->beginWithClear(0, 0, 0, 0);
//     node->visit(renderer, parentTransform);   // world points = canvas pixels
//     canvas->end();                             // drawn and flushed: pixels are there now
//
// Between begin() and end() the renderer draws into the canvas with the projection
// 0..width, 0..height, so a node lands at the canvas pixels of its world position (origin
// bottom-left). end() restores the framebuffer, viewport and projection that were current
// at begin(), so canvases nest. The canvas keeps premultiplied alpha like every texture.
//
// As a node it shows its picture (getSprite(), a child) centred on its position, upright.
// Its content size is the canvas size and its anchor (0.5, 0.5).
// The texture samples with nearest filtering until setAntiAlias() is called.
#pragma once

#include <string>

#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Null and one log line when the framebuffer cannot be made.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole canvas now (outside or between begin and end).
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return m_drawing; }

    Sprite* getSprite() const { return m_sprite; }
    Texture2D* getTexture() const { return m_texture; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    void setAntiAlias();  // linear filtering
    void setAlias();      // nearest filtering

    // The canvas as a CPU picture, rows top first; the caller owns the one reference.
    // With unpremultiply the colours are turned back into straight alpha (as PNG files
    // want), otherwise the image holds exactly what the framebuffer holds (premultiplied).
    // A pixel of alpha 0 reads as (0, 0, 0, 0) when unpremultiplied.
    Image* newImage(bool unpremultiply = true);
    bool readPixels(Image& into, bool unpremultiply = true);
    // PNG with alpha (or opaque RGB). Relative names go into the writable folder.
    // True when the file was written.
    bool saveToFile(const std::string& path, bool isRGBA = true);

    // Keeps a copy of the pixels when the app goes to the background and puts it back on
    // return, for platforms that lose GL content meanwhile. Registered at creation.
    void listenToBackground();
    void removeBackgroundListener();

    ~RenderTexture() override;

protected:
    RenderTexture() = default;
    void saveForBackground();
    void restoreFromBackground();

    GLuint m_fbo = 0;
    int m_width = 0, m_height = 0;
    Texture2D* m_texture = nullptr;  // retained
    Sprite* m_sprite = nullptr;      // a child
    Renderer* m_renderer = nullptr;  // the one begin() pushed the target on
    bool m_drawing = false;
    Image* m_saved = nullptr;        // pixels kept while in the background
};

}  // namespace engine
