// OpenGL ES 2.0 header and the error check.
#pragma once

#include <GLES2/gl2.h>

namespace engine {
// Logs "OpenGL error 0x%04X in <file> <function> <line>" for each pending GL error.
void checkGLError(const char* file, const char* function, int line);
}  // namespace engine

#define CHECK_GL_ERROR_DEBUG() ::engine::checkGLError(__FILE__, __func__, __LINE__)
