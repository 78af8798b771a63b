#include "paint/MyPaintSprite.h"

#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

MyPaintSprite* MyPaintSprite::create(int width, int height) {
    auto* node = new MyPaintSprite();
    return engine::createWith(node, node->initWithSize(engine::Size(static_cast<float>(width), static_cast<float>(height))));
}

int32_t MyPaintSprite::countSolid(const unsigned char* rgba, size_t pixels) {
    // Branch-free over whole pixels so the compiler can vectorise it: the count runs over
    // the full canvas at every lift of a tool.
    int32_t count = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t p;
            std::memcpy(&p, rgba + 4 * i, 4);
            count += static_cast<int32_t>(((p >> 24) > 10u) & ((p & 0x00FFFFFFu) != 0u));
        }
    } else {
        for (size_t i = 0; i < pixels; ++i) {
            const unsigned char* p = rgba + 4 * i;
            count += static_cast<int32_t>((p[3] > 10) & ((p[0] | p[1] | p[2]) != 0));
        }
    }
    return count;
}

int MyPaintSprite::calcute(engine::Image* image) {
    if (!image) return 1;
    int count = 1;
    if (const unsigned char* data = image->getData()) {
        size_t pixels = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
        if (pixels * 4 <= image->getDataLen()) count += countSolid(data, pixels);
    }
    image->release();
    return count;
}

bool MyPaintSprite::useTarget(const std::string& path) {
    auto* image = new engine::Image();
    if (!image->initWithImageFile(path)) {  // the image has logged why
        image->release();
        return false;
    }
    m_targetPixelCount = calcute(image);
    return ScribbleNode::useTarget(path);
}

float MyPaintSprite::getPecent() {
    if (m_targetPixelCount == 0 || !m_canvas) return 0.0f;
    // Premultiplied read-back: premultiplying keeps alpha and maps a colour to 0 only when it
    // would unpremultiply to 0, so the count is that of the straight picture, without the
    // divisions.
    engine::Image* image = m_canvas->newImage(false);
    if (!image) return 0.0f;
    int painted = calcute(image);
    return static_cast<float>(painted) / static_cast<float>(m_targetPixelCount);
}
