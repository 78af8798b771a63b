// Sprite: a picture (or a rectangle of one) drawn as one quad.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
struct Vertex;

class Sprite : public Node {
public:
    static Sprite* create();
    // Null and one log line when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Changes the picture; the content size follows it. False (picture unchanged) on failure.
    bool setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // In texture pixels, origin top-left of the picture.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }
    void setBlendFunc(BlendFunc b) { m_blend = b; }
    BlendFunc getBlendFunc() const { return m_blend; }
    // The file the picture came from (full path), empty for textures made in memory.
    const std::string& getFileName() const { return m_file; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The quad draw() hands the renderer under `transform`; false when it draws nothing.
    bool quadFor(const AffineTransform& transform, Vertex v[4]) const;
    void listTextures(std::vector<Texture2D*>& out) const override;

public:
    ~Sprite() override;

protected:
    Sprite() = default;
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend = BlendFunc::premultiplied();
    std::string m_file;
};

}  // namespace engine
