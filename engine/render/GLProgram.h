// GLProgram: a compiled GLSL ES 1.00 program with its own uniform values.
//
// Every program uses the standard vertex stage (position, colour and texture coordinate
// attributes; the projection in u_MVPMatrix), so any fragment source can be dropped in.
// Uniform values are kept per program object and applied each time it draws: two nodes
// that need different values use two program objects.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/GL.h"

namespace engine {

class Texture2D;

class GLProgram : public Ref {
public:
    enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };
    // The standard stages. The default fragment stage multiplies the texture by the vertex colour.
    static const char* standardVertexSource();
    static const char* defaultFragmentSource();

    static GLProgram* createWithFragmentSource(const std::string& fragment);
    static GLProgram* createWithSources(const std::string& vertex, const std::string& fragment);

    GLuint getProgram() const { return m_program; }
    // The standard stages: the fragment is the texture times the vertex colour and nothing
    // else, so the renderer may skip what such a program would draw as nothing.
    bool isPlain() const { return m_plain; }
    GLint getUniformLocation(const std::string& name);

    // Sampler uniforms bind the texture to their own unit (1, 2, ...; unit 0 is the quad's).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformVec2(const std::string& name, Vec2 v);
    void setUniformVec4(const std::string& name, Color4F v);
    void setUniformFloat(const std::string& name, float v);
    void setUniformInt(const std::string& name, int v);

    // glUseProgram, the projection, then every stored uniform.
    void use(const float* mvp);

    ~GLProgram() override;

private:
    GLProgram() = default;
    bool init(const std::string& vertex, const std::string& fragment);
    using Value = std::variant<int, float, Vec2, Color4F, Texture2D*>;
    GLuint m_program = 0;
    GLint m_mvpLocation = -1;
    bool m_plain = false;
    std::map<std::string, GLint> m_locations;
    std::map<std::string, Value> m_values;
    std::map<std::string, int> m_units;
};

// Programs by key. The default program is under "PositionTextureColor".
class GLProgramCache {
public:
    static constexpr const char* kDefault = "PositionTextureColor";
    ~GLProgramCache();
    GLProgram* getGLProgram(const std::string& key);
    // Replaces an existing entry of the same key.
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getDefault();
    void clear();

private:
    std::map<std::string, GLProgram*> m_programs;  // retained
};

}  // namespace engine
