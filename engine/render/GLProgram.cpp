/*
 * Compiles and links shader pairs, and keeps each program's uniform values on the CPU side until
 * it draws. The setters only record a value under its name; use() makes the program current and
 * sends the stored values to GL, so a change shows at the next use(). Textures held as values are
 * retained. The cache below maps keys to retained programs and builds the default one at the first
 * request. A current GL context is needed to create, use and destroy programs.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The attribute names here must match the ones init() binds, and u_MVPMatrix the one it looks up.
const char* GLProgram::standardVertexSource() {
    return R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
}

const char* GLProgram::defaultFragmentSource() {
    return R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}

// Returns a shader the caller must delete, or 0 after logging. The log is read before the shader
// is deleted, since it goes with it.
static GLuint compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool GLProgram::init(const std::string& vertex, const std::string& fragment) {
    // An exact text comparison: even one extra space in a source makes the program count as not
    // plain.
    m_plain = vertex == standardVertexSource() && fragment == defaultFragmentSource();
    GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // One stage may have compiled while the other failed, so the good one has to be deleted
        // here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    // Bindings take effect at link time, so they must come before glLinkProgram; the renderer can
    // then use the same three slots for every program.
    glBindAttribLocation(m_program, kPosition, "a_position");
    glBindAttribLocation(m_program, kColor, "a_color");
    glBindAttribLocation(m_program, kTexCoord, "a_texCoord");
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(m_program, sizeof info - 1, nullptr, info);
        // On failure m_program stays set, and the destructor deletes it.
        log("GLProgram: program does not link: %s", info);
        return false;
    }
    m_mvpLocation = glGetUniformLocation(m_program, "u_MVPMatrix");
    // glUniform1i writes to the current program, so this one is made current first, and it stays
    // current after init().
    glUseProgram(m_program);
    GLint tex = glGetUniformLocation(m_program, "u_texture");
    if (tex >= 0) glUniform1i(tex, 0);
    CHECK_GL_ERROR_DEBUG();
    return true;
}

GLProgram::~GLProgram() {
    for (auto& [k, v] : m_values)
        if (auto* t = std::get_if<Texture2D*>(&v)) (*t)->release();
    if (m_program) glDeleteProgram(m_program);
}

GLProgram* GLProgram::createWithFragmentSource(const std::string& fragment) {
    return createWithSources(standardVertexSource(), fragment);
}

GLProgram* GLProgram::createWithSources(const std::string& vertex, const std::string& fragment) {
    auto* p = new GLProgram();
    return createWith(p, p->init(vertex, fragment));
}

// A missing name is remembered as -1 too, so GL is asked only once for each name.
GLint GLProgram::getUniformLocation(const std::string& name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    GLint loc = glGetUniformLocation(m_program, name.c_str());
    m_locations[name] = loc;
    return loc;
}

// Retains the new texture before releasing the old one: setting the same texture again could
// otherwise destroy it in between. Null removes the value, but the name keeps its unit.
void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (texture) texture->retain();
    auto it = m_values.find(name);
    if (it != m_values.end())
        if (auto* old = std::get_if<Texture2D*>(&it->second)) (*old)->release();
    if (!texture) {
        if (it != m_values.end()) m_values.erase(it);
        return;
    }
    m_values[name] = texture;
    // The right side is evaluated before m_units[name] inserts, so the first sampler gets 0 + 1 =
    // 1 and the second 1 + 1 = 2. Entries are not removed, so no two names share a unit.
    if (!m_units.count(name)) m_units[name] = static_cast<int>(m_units.size()) + 1;
}

void GLProgram::setUniformVec2(const std::string& name, Vec2 v) { m_values[name] = v; }
void GLProgram::setUniformVec4(const std::string& name, Color4F v) { m_values[name] = v; }
void GLProgram::setUniformFloat(const std::string& name, float v) { m_values[name] = v; }
void GLProgram::setUniformInt(const std::string& name, int v) { m_values[name] = v; }

void GLProgram::use(const float* mvp) {
    glUseProgram(m_program);
    if (m_mvpLocation >= 0) glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp);
    for (auto& [name, value] : m_values) {
        GLint loc = getUniformLocation(name);
        // The program has no such active uniform; the value stays stored but is not sent.
        if (loc < 0) continue;
        if (auto* i = std::get_if<int>(&value)) glUniform1i(loc, *i);
        else if (auto* f = std::get_if<float>(&value)) glUniform1f(loc, *f);
        else if (auto* v2 = std::get_if<Vec2>(&value)) glUniform2f(loc, v2->x, v2->y);
        else if (auto* v4 = std::get_if<Color4F>(&value)) glUniform4f(loc, v4->r, v4->g, v4->b, v4->a);
        else if (auto* t = std::get_if<Texture2D*>(&value)) {
            int unit = m_units[name];
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, (*t)->getName());
            // Back to unit 0, so that later texture binds for the quad do not replace this
            // sampler's texture.
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(loc, unit);
        }
    }
}

GLProgramCache::~GLProgramCache() { clear(); }

// The default key builds its program on demand; any other unknown key gives null.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    if (key == kDefault) return getDefault();
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old entry is released, so adding the same program again under its key
    // cannot destroy it.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end()) it->second->release();
    m_programs[key] = program;
}

GLProgram* GLProgramCache::getDefault() {
    auto it = m_programs.find(kDefault);
    if (it != m_programs.end()) return it->second;
    GLProgram* p = GLProgram::createWithFragmentSource(GLProgram::defaultFragmentSource());
    // A failed build is not stored, so the next call tries again.
    if (p) addGLProgram(p, kDefault);
    return p;
}

void GLProgramCache::clear() {
    for (auto& [k, p] : m_programs) p->release();
    m_programs.clear();
}

}  // namespace engine
