// The floor of the start-up benchmark: a bare SDL2 program that opens a window of the game's kind
// (the same OpenGL context, size and attributes as tv::Window, vsync off), clears it and shows it,
// 120 times, printing "first frame shown" after its first swap. `triangle` as its argument also
// draws one textured triangle: what the driver's shader compiler costs before any drawn picture.
// `quad` draws one textured quad over the whole window from a picture of the window's size (as the
// home menu's background is): the least a window that shows any picture costs on this driver.
// It links SDL2 and libepoxy alone, so that its start is not the dynamic loader's work on the
// game's other libraries.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

GLuint compile(GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quad = argc > 1 && std::strcmp(argv[1], "quad") == 0;
    const bool triangle = quad || (argc > 1 && std::strcmp(argv[1], "triangle") == 0);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                              SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    GLuint program = 0, vao = 0, texture = 0;
    if (triangle) {
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 330 core\n"
                                                          "out vec2 uv;\n"
                                                          "uniform bool quad;\n"
                                                          "void main() {\n"
                                                          "  uv = quad ? vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1))\n"
                                                          "            : vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                                                          "  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);\n"
                                                          "}\n"));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                            "in vec2 uv;\n"
                                                            "uniform sampler2D picture;\n"
                                                            "out vec4 colour;\n"
                                                            "void main() { colour = texture(picture, uv) * vec4(uv, 0.5, 1.0); }\n"));
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        const int w = quad ? 1280 : 64, h = quad ? 720 : 64;
        std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        if (quad) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    for (int i = 0; i < 120; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) i = 120;
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (triangle) {
            glUseProgram(program);
            glUniform1i(glGetUniformLocation(program, "quad"), quad ? 1 : 0);
            glBindVertexArray(vao);
            if (quad)
                glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            else
                glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        SDL_GL_SwapWindow(window);
        if (i == 0) std::fprintf(stderr, "first frame shown\n");
    }
    const bool ok = glGetError() == GL_NO_ERROR;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok ? 0 : 1;
}
