#pragma once
// In the browser the GL is WebGL 2 (OpenGL ES 3.0), linked in: the two questions the engine asks of
// libepoxy on the desktop are answered from the context itself.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>

// "OpenGL ES 3.0 (WebGL 2.0 ...)": 30.
inline int epoxy_gl_version() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!v) return 0;
    const char* p = std::strpbrk(v, "0123456789");
    if (!p) return 0;
    char* end = nullptr;
    const long major = std::strtol(p, &end, 10);
    const long minor = end && *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    return static_cast<int>(major * 10 + minor);
}

inline bool epoxy_has_gl_extension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}
