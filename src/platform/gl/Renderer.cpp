#include "platform/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Translations.h"
#include "platform/World.h"
#include "platform/gl/Font.h"
#include "platform/Resources.h"
#include "platform/gl/Meshes.h"
#include "platform/gl/Models.h"
#include "platform/gl/Pictures.h"
#include "platform/gl/SceneSignature.h"
#include "platform/gl/Shaders.h"
#include "platform/gl/UiGeometry.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/render/Renderables.h"
#include "platform/ui/Widgets.h"

namespace tv {

using gl::MeshVertex;
using gl::UiVertex;

namespace {

#ifdef TOVREL_GLES
constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

GLuint compileStage(GLenum stage, const std::string& source, const char* name) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048];
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        logError(std::string("renderer: shader ") + name + " does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Links a program from the two stages with `defines` placed after the header; SKY_FUNCTIONS and
// TONE_MAP in a stage stand for the shared functions of the sky and of the tone mapping.
GLuint linkProgram(const char* vs, const char* fs, const std::string& defines, const char* name) {
    const std::string head = std::string(kShaderHeader) + defines;
    auto expand = [](std::string src) {
        for (const auto& [key, text] : {std::pair{"SKY_FUNCTIONS", gl::shaders::kSkyFunctions},
                                        std::pair{"TONE_MAP", gl::shaders::kToneMap}})
            if (const size_t at = src.find(key); at != std::string::npos) src.replace(at, std::strlen(key), text);
        return src;
    };
    const std::string vertex = expand(vs), fragment = expand(fs);
    GLuint v = compileStage(GL_VERTEX_SHADER, head + vertex, name);
    GLuint f = compileStage(GL_FRAGMENT_SHADER, head + fragment, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048];
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        logError(std::string("renderer: program ") + name + " does not link: " + info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Uniform locations looked up once per program.
struct MeshProgram {
    GLuint id = 0;
    GLint model, normalMatrix, viewProj, lightViewProj, uvScale, normalOffset, color, emissive, shininess, texture,
        toLight, lightColor, ambient, skyAmbient, groundAmbient, cameraPos, fogColor, fogRange, shadowDistance,
        groundBounds, isGround, shadowMap, shadowTexel, shadowNear, shadowNearTexel, lightViewProjNear, normalOffsetNear,
        time, sway, wave,
        reflect, zenith, horizon, night, localPos,
        localColor, localDir, backdrop;
    void locate() {
        auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
        model = u("uModel"), normalMatrix = u("uNormalMatrix"), viewProj = u("uViewProj");
        lightViewProj = u("uLightViewProj"), uvScale = u("uUvScale"), normalOffset = u("uNormalOffset");
        color = u("uColor"), emissive = u("uEmissive"), shininess = u("uShininess"), texture = u("uTexture");
        toLight = u("uToLight"), lightColor = u("uLightColor"), ambient = u("uAmbient");
        skyAmbient = u("uSkyAmbient"), groundAmbient = u("uGroundAmbient"), cameraPos = u("uCameraPos");
        fogColor = u("uFogColor"), fogRange = u("uFogRange"), shadowDistance = u("uShadowDistance");
        groundBounds = u("uGroundBounds"), isGround = u("uIsGround");
        shadowMap = u("uShadowMap"), shadowTexel = u("uShadowTexel");
        shadowNear = u("uShadowNear"), shadowNearTexel = u("uShadowNearTexel");
        lightViewProjNear = u("uLightViewProjNear"), normalOffsetNear = u("uNormalOffsetNear");
        time = u("uTime"), sway = u("uSway"), wave = u("uWave");
        reflect = u("uReflect"), zenith = u("uZenith"), horizon = u("uHorizon"), night = u("uNight");
        localPos = u("uLocalPos"), localColor = u("uLocalColor");
        localDir = u("uLocalDir"), backdrop = u("uBackdrop");
    }
};

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;  // the picture's own size
    int firstLevel = 0;         // its largest mip level kept (0: full size)
    bool oneChannel = false;  // coverage only, drawn as premultiplied white (see kUiFragment)
    std::string file;  // the picture it was read from
    size_t bytes = 0;  // with its mipmaps
    uint64_t lastFrame = 0;
};

// Pictures kept beyond this (bytes, mipmaps counted) make room for new ones by letting go of
// those that have not been drawn for the longest, if they were not drawn in this frame: a
// screen's pictures go when the next screen's come (they are read again when needed).
constexpr size_t kPictureBudget = size_t{6} << 20;

// Glyphs of one face at one pixel size, packed in rows into one coverage texture.
struct GlyphAtlas {
    struct Glyph {
        bool ready = false;
        int x = 0, y = 0, w = 0, h = 0;
        vec2 bearing{0};
    };
    GLuint texture = 0;
    int width = 512, height = 0;
    int penX = 1, penY = 1, rowH = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

// A label's laid-out glyphs, kept while its text, size and rectangle stay the same.
struct CachedText {
    std::string text;  // the English text, as the game set it
    int language = -1;  // the translation's generation it was laid out in
    int pixelSize = 0;
    bool bold = false;
    gl::TextAlign align = gl::TextAlign::Center;
    Rect rect;
    std::vector<gl::PlacedGlyph> glyphs;
    uint64_t lastFrame = 0;
};

// A 2D affine map (screen pixels): p' = m * p + t.
struct Affine2 {
    glm::mat2 m{1.0f};
    vec2 t{0};
    vec2 operator()(vec2 p) const { return m * p + t; }
    bool identity() const { return m == glm::mat2(1.0f) && t == vec2(0); }
};

struct Scissor {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
};

struct SpriteVertex {
    vec3 pos;
    vec2 uv;
    glm::vec4 color;
};

constexpr glm::vec4 kNoCameraColour{0.07f, 0.08f, 0.10f, 1};

// Planes are the ground (and what is painted on it). When together they cover at least this
// much (metres, each way), the outer border of the lot melts into the haze, so it has no hard edge.
constexpr float kGroundFadeMinSize = 40.0f;

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    int mode = 3;
    Stats stats;

    // Programs.
    // By shadow filtering (none, one tap, 4x4), then the same with the lamps that light.
    std::array<MeshProgram, 9> meshPrograms{};
    GLuint shadowProgram = 0, skyProgram = 0, uiProgram = 0, spriteProgram = 0, smoothProgram = 0;
    GLint smoothScene = -1, smoothTexel = -1;
    GLint shadowModel = -1, shadowLightViewProj = -1;
    GLint skyInvViewProj, skyCameraPos, skyHorizon, skyZenith, skyToLight, skyLightColor, skyNight, skyCloudLayers,
        skyTime, skyBackdrop;
    GLint uiProj = -1, uiTexture = -1, spriteProj = -1, spriteTexture = -1, uiOneChannel = -1, spriteOneChannel = -1;

    // Geometry.
    GLuint meshVao = 0, meshVbo = 0, emptyVao = 0;
    std::array<std::pair<GLint, GLsizei>, static_cast<size_t>(gl::Shape::Count)> shapes{};
    GLuint uiVao = 0, uiVbo = 0, spriteVao = 0, spriteVbo = 0;
    size_t uiVboBytes = 0, spriteVboBytes = 0;

    // Textures and samplers.
    GLuint white = 0, whiteSurface = 0, glow = 0;
    GLuint samplerRepeat = 0, samplerClamp = 0, samplerAtlas = 0;
    bool anisotropic = false;  // the driver filters textures seen at a slant
    int filterMode = 0;        // the graphics mode the repeating sampler was last set up for
    // The 3D view in the scene target, and the digest of what it showed (see viewSignature).
    bool keptView = false;
    uint64_t keptViewSignature = 0;
    Stats keptViewStats;
    std::unordered_map<const Sprite*, Texture> textures;
    size_t textureBytes = 0;

    // Shadows.
    GLuint shadowFbo = 0, shadowMap = 0;
    GLuint shadowNearFbo = 0, shadowNearMap = 0;  // the second, finer map close to the camera
    int shadowSize = 0;

    // The 3D view's own picture and depth, smoothed onto the screen.
    GLuint sceneFbo = 0, sceneColour = 0, sceneDepth = 0;
    glm::ivec2 sceneSize{0};

    // Text.
    gl::Font fonts[2];  // regular, bold
    bool fontTried[2] = {false, false};
    std::unordered_map<int, GlyphAtlas> atlases;  // key: pixel size * 2 + bold
    std::unordered_map<const Text*, CachedText> texts;

    // Models read from .glb files, by the name a MeshRenderer gives (kept once read; a file that
    // cannot be read is remembered, warned about once and drawn as a box). Their parts' triangles
    // share one vertex buffer.
    struct LoadedModel {
        bool ok = false;
        gl::Model model;
        std::vector<std::pair<GLint, GLsizei>> ranges;  // each part's in modelVbo
    };
    std::unordered_map<std::string, LoadedModel> models;
    std::vector<const LoadedModel*> modelOrder;  // in the order read, as they lie in the buffer
    GLsizei modelVertices = 0;
    GLuint modelVao = 0, modelVbo = 0;
    const LoadedModel* loadedModel(const std::string& name);
    // At Low a model's lighter version (NAME_Low) where it has one, else the model itself.
    std::unordered_map<std::string, const LoadedModel*> lighterModels;  // null: none
    const LoadedModel* modelAtMode(const std::string& name);

    // Per-frame lists (kept to reuse their storage). A draw is one built-in shape or one part of a
    // model, with its look worked out: a model's paint takes the MeshRenderer's colour, its other
    // parts keep their own.
    struct MeshDraw {
        const MeshRenderer* mesh;
        mat4 model;
        float depth;
        GLuint vao;
        GLint first;
        GLsizei count;
        glm::vec4 color, emissive;
        float shininess, reflect;
        bool plane;
        const gl::ModelPart* part;  // null for a built-in shape
    };
    MeshDraw describe(const MeshRenderer& m, const mat4& model, float depth, const LoadedModel* lm, size_t part) const;
    float frameTime = 0;  // this frame's SceneView::time, for describe
    std::vector<MeshDraw> opaque, transparent;

    // Level geometry that stays put (no rigid body or camera on the object or above it), baked into
    // world space and drawn a group at a time: one draw per look (texture, colour, shininess, glow,
    // shadow casting, plane or solid) instead of one per mesh. Each frame the meshes that qualify are
    // compared with what was baked; any difference (a prop added, destroyed, switched off, moved or
    // repainted) bakes again, and an object that changed while baked is drawn on its own from then on.
    struct StaticMesh {
        const MeshRenderer* mesh;
        uint64_t object;
        mat4 model;
        gl::Shape shape;
        const gl::ModelPart* part;  // a model's part instead of the shape
        GLuint vao;
        GLint first;
        GLsizei count;
        const Sprite* texture;
        glm::vec4 color, emissive;
        float uvScale, shininess, reflect;
        bool castShadows;
        bool operator==(const StaticMesh&) const = default;
    };
    struct StaticGroup {
        const Sprite* texture;
        glm::vec4 color, emissive;
        float shininess, reflect;
        bool plane;
        GLint first;
        GLsizei count;
        int meshes;
    };
    std::vector<StaticMesh> baked, staticNow;
    std::vector<StaticGroup> staticGroups;
    GLsizei staticCasterIndices = 0;  // the casters come first in the buffer
    int staticCasterMeshes = 0;
    std::vector<uint64_t> movers, moversSeen;  // objects that changed while baked (sorted)
    GLuint staticVao = 0, staticVbo = 0, staticIbo = 0;
    void bakeStatic(vec3 camPos);
    std::vector<GameObject*> canvases;
    std::vector<UiVertex> uiVerts;
    std::vector<SpriteVertex> spriteVerts;
    GLuint uiBatchTexture = 0;
    GLuint uiBatchSampler = 0;
    int uiBatchOneChannel = -1;  // as the program's uOneChannel stands (-1: not set since the program was bound)
    Scissor scissor;
    uint64_t frame = 0;
    vec2 screen{0};

    bool init();
    bool buildProgram(int which);
    bool prepareOne();
    bool buildUiProgram();
    void warmUpUi();
    bool uiFailed = false;
    bool scenePrograms();
    std::array<bool, 13> built{};
    static int programNumber(int meshProgram) { return meshProgram < 3 ? meshProgram : meshProgram + 4; }
    bool programsFailed = false;
    void destroy();
    const Texture* texture(const Sprite* s, int firstLevel = 0);
    bool pictureDims(const Sprite* s, glm::ivec2& size);
    struct PictureSize {
        std::string file;
        glm::ivec2 size{0};
    };
    std::unordered_map<const Sprite*, PictureSize> pictureSizes;  // of pictures not read yet
    std::vector<UiVertex> imageVerts;
    GlyphAtlas& atlas(int px, bool bold);
    const GlyphAtlas::Glyph& glyph(GlyphAtlas& a, gl::Font& f, uint32_t cp, int px);
    gl::Font& font(bool bold);
    void makeRoomForPicture(size_t bytes);
    void allocateAtlas(GlyphAtlas& a);
    void ensureShadowMap(int size);
    bool ensureSceneTarget(glm::ivec2 size);
    void releaseSceneTarget();

    // What the passes of the 3D view share: the camera, the sun and the ground for this frame.
    struct SceneView {
        vec2 size{0};
        float aspect = 1, nearClip = 0.1f, farClip = 400, fovY = 1;
        mat4 camWorld{1}, view{1}, proj{1}, viewProj{1};
        vec3 camPos{0};
        vec3 horizon{0}, zenith{0};
        const Light* sun = nullptr;
        Light fallback;
        vec3 toLight{0, 1, 0}, lightColour{1};
        bool shadows = false;
        int mapSize = 1024;
        float shadowDistance = 45;
        mat4 lightViewProj{1};
        float normalOffset = 0;
        float time = 0;  // seconds of game time for what moves by itself (0 at Low: held still)
        mat4 lightViewProjNear{1};  // the finer map over the first metres of the view (the car)
        float normalOffsetNear = 0;
        glm::vec4 bounds{0};  // the ground's outline: min x, min z, max x, max z
        bool groundFades = false;
        bool night = false;  // the sun brings a sky of its own
        int backdrop = 0;    // the place along the horizon (see the sky's shader)
        // The lamps that light this frame, nearest the camera first.
        static constexpr int kMaxLocalLights = 6;
        static constexpr int kFewLocalLights = 1;  // all Low takes (the nearest): a variant of its own
        int localCount = 0;
        std::array<glm::vec4, kMaxLocalLights> localPos{}, localDir{};
        std::array<vec3, kMaxLocalLights> localColor{};
        const Light& light() const { return sun ? *sun : fallback; }
    };

    void render(World& w);
    bool drawScene(World& w, const Camera& cam);  // false: its programs could not be built
    void viewThrough(const Camera& cam, SceneView& v) const;
    // The lit meshes' program for this frame (an index into meshPrograms) and its number for buildProgram.
    // Its lamps are a fixed number each variant unrolls (none, a few or the most), the unused ones dark.
    int meshProgramOf(const SceneView& v) const {
        return (v.shadows ? (mode >= 3 ? 2 : 1) : 0) + 3 * lampSetOf(v.localCount);
    }
    static int lampSetOf(int lamps) { return lamps == 0 ? 0 : lamps <= SceneView::kFewLocalLights ? 1 : 2; }
    static int lampsOfSet(int set) { return set == 0 ? 0 : set == 1 ? SceneView::kFewLocalLights : SceneView::kMaxLocalLights; }
    void lightBySun(World& w, SceneView& v);
    void gatherLocalLights(World& w, SceneView& v);
    struct LampNear {
        float distance;
        glm::vec4 pos, dir;
        vec3 colour;
    };
    std::vector<LampNear> lampsNear;
    static void skyOfScene(SceneView& v);
    void gatherMeshes(World& w, SceneView& v);
    void drawShadowMap(SceneView& v);
    std::pair<mat4, float> sunBoxOver(const SceneView& v, float sliceFar, int mapSize) const;
    void clearToHorizon(const SceneView& v);
    void drawSky(const SceneView& v);
    const MeshProgram& setUpMeshProgram(const SceneView& v);
    void drawMesh(const MeshProgram& prog, const SceneView& v, const MeshDraw& d, GLuint& bound);
    void drawStaticGroups(const MeshProgram& prog, const SceneView& v, GLuint& bound);
    void drawTransparentMeshes(const MeshProgram& prog, const SceneView& v, GLuint& bound);
    void drawLamps(World& w, const SceneView& v);
    void collectCanvases(World& w);
    bool uiCoversScreen() const;
    bool coversScreen(const GameObject* o, bool dimmed) const;
    void drawUi(World& w);
    void drawUiNode(GameObject* o, const Affine2& xf, float dim, const Scissor& clip);
    void drawImage(const Image& img, const Rect& r, const Affine2& xf, float dim, const Button* button);
    void drawText(const Text& t, const Rect& r, const Affine2& xf, float dim);
    void uiBind(GLuint tex, GLuint sampler, bool oneChannel);
    void uiFlush();
    void setScissor(const Scissor& s);
};

// ---------------------------------------------------------------- setup

bool Renderer::Impl::init() {
    if (epoxy_gl_version() < 30) {
        logError("renderer: OpenGL 3.3 (or OpenGL ES 3.0) is needed");
        return false;
    }
    // No program yet: the first picture, before any screen shows, is a plain clear, and on a software
    // renderer the first program built starts its compiler, which takes longer than the rest of the
    // start. The screens' program is built once the game asks (buildUiProgram) or at its first use;
    // the 3D view's programs one a frame once the game asks (prepareOne), or at their first use.

    // The layout of MeshVertex, for the vertex array bound (the shapes', the models', the baked props').
    const auto meshAttributes = [] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    };

    // Every shape once, in one buffer.
    std::vector<MeshVertex> verts;
    for (int s = 0; s < static_cast<int>(gl::Shape::Count); ++s) {
        const size_t first = verts.size();
        gl::buildShape(static_cast<gl::Shape>(s), verts);
        shapes[static_cast<size_t>(s)] = {static_cast<GLint>(first), static_cast<GLsizei>(verts.size() - first)};
    }
    glGenVertexArrays(1, &meshVao);
    glGenBuffers(1, &meshVbo);
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    meshAttributes();

    glGenVertexArrays(1, &modelVao);
    glGenBuffers(1, &modelVbo);
    glBindVertexArray(modelVao);
    glBindBuffer(GL_ARRAY_BUFFER, modelVbo);
    meshAttributes();

    glGenVertexArrays(1, &staticVao);
    glGenBuffers(1, &staticVbo);
    glGenBuffers(1, &staticIbo);
    glBindVertexArray(staticVao);
    glBindBuffer(GL_ARRAY_BUFFER, staticVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIbo);
    meshAttributes();

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);

    // A white pixel for untextured drawing and a soft round glow for lamps without a picture. The
    // pixel is kept as the glyph atlases are (one channel read as premultiplied white, one level),
    // and plain rectangles are drawn with the atlases' sampler: the software renderer then draws
    // them and text with one compiled variant of the screens' program, not two.
    const uint8_t px[1] = {255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // complete under any sampler
    // Untextured meshes are drawn with a white picture of the ground textures' kind (four channels,
    // a power-of-two size with its mip levels), so that they and the textured ones share the lit
    // meshes' compiled variant.
    const uint8_t surface[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &whiteSurface);
    glBindTexture(GL_TEXTURE_2D, whiteSurface);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, surface);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, surface);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
    constexpr int kGlow = 64;
    gl::PictureLevel g{kGlow, kGlow, std::vector<uint8_t>(kGlow * kGlow * 4)};
    for (int y = 0; y < kGlow; ++y)
        for (int x = 0; x < kGlow; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kGlow * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kGlow * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::clamp(1 - r, 0.0f, 1.0f);
            const float a = std::pow(core, 2.2f) + 0.6f * std::pow(std::clamp(1 - r * 2.2f, 0.0f, 1.0f), 1.5f);
            const auto v = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
            std::fill_n(g.pixels.begin() + (y * kGlow + x) * 4, 4, v);
        }
    glGenTextures(1, &glow);
    glBindTexture(GL_TEXTURE_2D, glow);
    // Its smaller sizes are made here (the driver's own pixels, see Pictures.h) rather than by the
    // driver: a software renderer would start its shader compiler for them, before the first
    // picture, and keep the program it builds for the job.
    const std::vector<gl::PictureLevel> glowLevels = gl::mipLevels(std::move(g), 4, 0);
    for (size_t i = 0; i < glowLevels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, glowLevels[i].width, glowLevels[i].height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, glowLevels[i].pixels.data());

    glGenSamplers(1, &samplerRepeat);
    glSamplerParameteri(samplerRepeat, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(samplerRepeat, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(samplerRepeat, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(samplerRepeat, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
    filterMode = 0;  // set up at the first frame, for its graphics mode
    glGenSamplers(1, &samplerClamp);
    glSamplerParameteri(samplerClamp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(samplerClamp, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &samplerAtlas);
    glSamplerParameteri(samplerAtlas, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerAtlas, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerAtlas, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(samplerAtlas, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glGenFramebuffers(1, &shadowFbo);
    glGenFramebuffers(1, &shadowNearFbo);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        logError("renderer: GL error " + std::to_string(err) + " while setting up");
        return false;
    }
    logInfo(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    ready = true;
    return true;
}

// Builds one of the 3D view's programs unless it is built: 0-2 the lit meshes (no shadows, one
// tap, 4x4 taps), 3 the shadow map, 4 the sky, 5 the lamps, 6 the edge smoothing, 7-9 and 10-12 the
// lit meshes with a few and with the most lamps that light (night scenes, lit street lamps). Each is built
// when first needed (a Low game never builds the shadow programs, a level without lamps shown not the
// lamps' one) or ahead (prepareOne: not the lamps', which few levels show). False if
// it cannot be built (logged once; the 3D view is then not drawn).
bool Renderer::Impl::buildProgram(int which) {
    if (programsFailed) return false;
    if (built[static_cast<size_t>(which)]) return true;
    bool ok = true;
    if (which < 3 || which >= 7) {
        const int index = which < 3 ? which : which - 4;
        MeshProgram& p = meshPrograms[static_cast<size_t>(index)];
        p.id = linkProgram(gl::shaders::kMeshVertex, gl::shaders::kMeshFragment,
                           "#define SHADOWS " + std::to_string(index % 3) + "\n#define LOCAL_LIGHTS " +
                               std::to_string(lampsOfSet(index / 3)) + "\n",
                           "mesh");
        ok = p.id != 0;
        if (ok) p.locate();
    } else if (which == 3) {
        shadowProgram = linkProgram(gl::shaders::kShadowVertex, gl::shaders::kShadowFragment, "", "shadow");
        ok = shadowProgram != 0;
        shadowModel = glGetUniformLocation(shadowProgram, "uModel");
        shadowLightViewProj = glGetUniformLocation(shadowProgram, "uLightViewProj");
    } else if (which == 4) {
        skyProgram = linkProgram(gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, "", "sky");
        ok = skyProgram != 0;
        skyInvViewProj = glGetUniformLocation(skyProgram, "uInvViewProj");
        skyCameraPos = glGetUniformLocation(skyProgram, "uCameraPos");
        skyHorizon = glGetUniformLocation(skyProgram, "uHorizon");
        skyZenith = glGetUniformLocation(skyProgram, "uZenith");
        skyToLight = glGetUniformLocation(skyProgram, "uToLight");
        skyLightColor = glGetUniformLocation(skyProgram, "uLightColor");
        skyNight = glGetUniformLocation(skyProgram, "uNight");
        skyCloudLayers = glGetUniformLocation(skyProgram, "uCloudLayers");
        skyTime = glGetUniformLocation(skyProgram, "uTime");
        skyBackdrop = glGetUniformLocation(skyProgram, "uBackdrop");
    } else if (which == 5) {
        spriteProgram = linkProgram(gl::shaders::kSpriteVertex, gl::shaders::kUiFragment, "", "sprite");
        ok = spriteProgram != 0;
        spriteProj = glGetUniformLocation(spriteProgram, "uProj");
        spriteTexture = glGetUniformLocation(spriteProgram, "uTexture");
        spriteOneChannel = glGetUniformLocation(spriteProgram, "uOneChannel");
    } else {
        smoothProgram = linkProgram(gl::shaders::kSkyVertex, gl::shaders::kEdgeSmoothFragment, "", "edge smoothing");
        ok = smoothProgram != 0;
        smoothScene = glGetUniformLocation(smoothProgram, "uScene");
        smoothTexel = glGetUniformLocation(smoothProgram, "uTexel");
    }
    if (!ok) {
        programsFailed = true;
        logError("renderer: the 3D view cannot be drawn (a program did not build); screens only");
        return false;
    }
    built[static_cast<size_t>(which)] = true;
    return true;
}

// The programs the current graphics mode's 3D view will use, the one for its lit meshes first.
bool Renderer::Impl::prepareOne() {
    const int meshVariant = mode >= 3 ? 2 : mode == 2 ? 1 : 0;
    for (int which : {meshVariant, mode >= 2 ? 3 : 4, 4, 6})
        if (!programsFailed && !built[static_cast<size_t>(which)]) {
            buildProgram(which);
            return !programsFailed;
        }
    return false;
}

bool Renderer::Impl::buildUiProgram() {
    if (uiProgram) return true;
    if (uiFailed) return false;
    uiProgram = linkProgram(gl::shaders::kUiVertex, gl::shaders::kUiFragment, "", "ui");
    if (!uiProgram) {
        uiFailed = true;
        logError("renderer: the screens' program did not build; no screens are drawn");
        return false;
    }
    uiProj = glGetUniformLocation(uiProgram, "uProj");
    uiTexture = glGetUniformLocation(uiProgram, "uTexture");
    uiOneChannel = glGetUniformLocation(uiProgram, "uOneChannel");
    return true;
}

// A software renderer turns a program into machine code at its first draw, and its very first
// takes the compiler's start (llvmpipe: LLVM, about 0.15 s): one screen triangle into a picture of a
// few pixels, so that the first menu does not wait for it. (Pictures' smaller sizes are made by the
// renderer itself, see Pictures.h: the driver's mipmap program is never needed.)
void Renderer::Impl::warmUpUi() {
    GLuint target = 0, fbo = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, 4, 4);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram);
    const mat4 identity{1};
    glUniformMatrix4fv(uiProj, 1, GL_FALSE, &identity[0][0]);
    glUniform1i(uiTexture, 0);
    glUniform1f(uiOneChannel, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white);
    glBindSampler(0, samplerAtlas);
    const UiVertex tri[3] = {{{-1, -1}, {0, 0}, glm::vec4(1)}, {{3, -1}, {1, 0}, glm::vec4(1)}, {{-1, 3}, {0, 1}, glm::vec4(1)}};
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    if (uiVboBytes < sizeof tri) {
        uiVboBytes = size_t{256} * 1024;  // as the first batch of screens would have it
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof tri, tri);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);
}

bool Renderer::Impl::scenePrograms() { return buildProgram(4) && buildProgram(6); }

void Renderer::Impl::destroy() {
    if (!ready) return;
    for (auto& p : meshPrograms) glDeleteProgram(p.id);
    for (GLuint p : {shadowProgram, skyProgram, uiProgram, spriteProgram, smoothProgram}) glDeleteProgram(p);
    releaseSceneTarget();
    for (GLuint v : {meshVao, modelVao, staticVao, uiVao, spriteVao, emptyVao}) glDeleteVertexArrays(1, &v);
    for (GLuint b : {meshVbo, modelVbo, staticVbo, staticIbo, uiVbo, spriteVbo}) glDeleteBuffers(1, &b);
    models.clear();
    modelOrder.clear();
    lighterModels.clear();
    modelVertices = 0;
    baked.clear();
    staticGroups.clear();
    staticCasterIndices = 0;
    staticCasterMeshes = 0;
    movers.clear();
    for (GLuint t : {white, whiteSurface, glow, shadowMap, shadowNearMap}) glDeleteTextures(1, &t);
    for (auto& [s, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [k, a] : atlases) glDeleteTextures(1, &a.texture);
    for (GLuint s : {samplerRepeat, samplerClamp, samplerAtlas}) glDeleteSamplers(1, &s);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteFramebuffers(1, &shadowNearFbo);
    glDeleteFramebuffers(1, &sceneFbo);
    sceneFbo = 0;
    textures.clear();
    textureBytes = 0;
    atlases.clear();
    texts.clear();
    shadowMap = 0;
    shadowNearMap = shadowNearFbo = 0;
    shadowSize = 0;
    for (auto& p : meshPrograms) p.id = 0;
    shadowProgram = skyProgram = uiProgram = spriteProgram = smoothProgram = 0;
    built = {};
    programsFailed = false;
    uiFailed = false;
    ready = false;
}

// Pictures are read on first use (see Pictures.h: premultiplied, bottom row first, a white
// picture as its alpha alone), with the mip levels from `firstLevel` on: the screens ask for
// the level their drawing size needs, the 3D view for the full picture. A picture asked for
// at a larger size than it was read for is read again.
const Texture* Renderer::Impl::texture(const Sprite* s, int firstLevel) {
    if (!s) return nullptr;
    auto it = textures.find(s);
    if (it != textures.end() && it->second.file == s->file.native() &&
        (!it->second.id || it->second.firstLevel <= firstLevel)) {
        it->second.lastFrame = frame;
        return it->second.id ? &it->second : nullptr;
    }
    if (it != textures.end()) {  // a reloaded picture took its place, or it is needed larger
        if (it->second.id == uiBatchTexture) {
            uiFlush();  // what is waiting to be drawn with it goes first
            uiBatchTexture = 0;
        }
        glDeleteTextures(1, &it->second.id);
        textureBytes -= it->second.bytes;
        textures.erase(it);
    }
    Texture t;
    t.file = s->file.native();
    t.lastFrame = frame;
    gl::Picture picture;
    if (!gl::readPicture(s->file, picture)) {
        logWarning("renderer: cannot read picture " + t.file);
        textures.emplace(s, std::move(t));  // remembered as missing: warned once
        return nullptr;
    }
    pictureSizes.erase(s);
    t.width = picture.width;
    t.height = picture.height;
    t.firstLevel = std::clamp(firstLevel, 0, gl::levelCount(t.width, t.height) - 1);
    const std::vector<gl::PictureLevel> levels = gl::mipLevels(std::move(picture.full), picture.channels, t.firstLevel);
    for (const gl::PictureLevel& l : levels) t.bytes += l.pixels.size();
    makeRoomForPicture(t.bytes);
    // Loading happens mid-batch: leave the texture binding as it was.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alphaOnly = picture.channels == 1;
    t.oneChannel = alphaOnly;  // read as premultiplied white
    for (size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), alphaOnly ? GL_R8 : GL_RGBA8, levels[i].width,
                     levels[i].height, 0, alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glBindTexture(GL_TEXTURE_2D, glIsTexture(static_cast<GLuint>(previous)) ? static_cast<GLuint>(previous) : 0);
    textureBytes += t.bytes;
    return &textures.emplace(s, std::move(t)).first->second;
}

// A picture's own size, read from its file's header until its pixels are read.
bool Renderer::Impl::pictureDims(const Sprite* s, glm::ivec2& size) {
    if (const auto it = textures.find(s); it != textures.end() && it->second.file == s->file.native()) {
        size = {it->second.width, it->second.height};
        return it->second.id != 0;
    }
    PictureSize& known = pictureSizes[s];
    if (known.file != s->file.native()) {
        known.file = s->file.native();
        if (!gl::pictureSize(s->file, known.size.x, known.size.y)) {
            known.size = glm::ivec2(0);
            logWarning("renderer: cannot read picture " + known.file);  // once: the answer is kept
        }
    }
    size = known.size;
    return size.x > 0;
}

void Renderer::Impl::makeRoomForPicture(size_t bytes) {
    while (textureBytes + bytes > kPictureBudget) {
        auto oldest = textures.end();
        for (auto it = textures.begin(); it != textures.end(); ++it)
            if (it->second.id && it->second.lastFrame < frame &&
                (oldest == textures.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == textures.end()) return;  // everything kept is on screen now
        // Not drawn in this frame, so no batch waiting to be drawn refers to it.
        glDeleteTextures(1, &oldest->second.id);
        textureBytes -= oldest->second.bytes;
        textures.erase(oldest);
    }
}

gl::Font& Renderer::Impl::font(bool bold) {
    const int i = bold ? 1 : 0;
    if (!fontTried[i]) {
        fontTried[i] = true;
        fonts[i].open(gl::findFontFile(bold));
    }
    return fonts[i];
}

// Glyph atlases live on the GPU side only: each new glyph is copied into its place.
GlyphAtlas& Renderer::Impl::atlas(int px, bool bold) {
    GlyphAtlas& a = atlases[px * 2 + (bold ? 1 : 0)];
    if (!a.texture) {
        uiFlush();  // the batch's texture binding is about to change
        uiBatchTexture = 0;
        if (px > 48) a.width = 1024;
        // Room for two rows to start with: most sizes show a few words (a title, a price), and
        // the atlas grows as glyphs come (doubling its height, the glyphs keeping their places).
        a.height = 16;
        while (a.height < 2 * (px + px / 4 + 2)) a.height *= 2;
        glGenTextures(1, &a.texture);
        glBindTexture(GL_TEXTURE_2D, a.texture);
        // One coverage channel, read as premultiplied white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        allocateAtlas(a);
    }
    return a;
}

// Clear storage of the atlas's size (the gaps between glyphs must read as empty), bound.
void Renderer::Impl::allocateAtlas(GlyphAtlas& a) {
    const std::vector<uint8_t> empty(static_cast<size_t>(a.width) * static_cast<size_t>(a.height), 0);
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
}

const GlyphAtlas::Glyph& Renderer::Impl::glyph(GlyphAtlas& a, gl::Font& f, uint32_t cp, int px) {
    GlyphAtlas::Glyph& g = a.glyphs[cp];
    if (g.ready) return g;
    g.ready = true;
    const gl::GlyphBitmap bm = f.rasteriseGlyph(cp, px);
    g.w = bm.width, g.h = bm.height, g.bearing = bm.bearing;
    if (g.w == 0 || g.h == 0) return g;
    if (a.penX + g.w + 1 > a.width) a.penX = 1, a.penY += a.rowH + 1, a.rowH = 0;
    if (a.penY + g.h + 1 > a.height) {
        // Full: the atlas grows downward. The batch waiting to be drawn has texture
        // coordinates for the old height, so it goes first; the glyphs keep their places.
        int height = a.height;
        while (a.penY + g.h + 1 > height) height *= 2;
        if (height > 4096) {
            g.w = g.h = 0;
            return g;
        }
        uiFlush();
        uiBatchTexture = 0;
        a.height = height;
        allocateAtlas(a);
        for (const auto& [code, placed] : a.glyphs) {
            if (code == cp || placed.w == 0) continue;
            const gl::GlyphBitmap again = f.rasteriseGlyph(code, px);
            if (again.width == placed.w && again.height == placed.h)
                glTexSubImage2D(GL_TEXTURE_2D, 0, placed.x, placed.y, placed.w, placed.h, GL_RED, GL_UNSIGNED_BYTE,
                                again.pixels.data());
        }
    }
    g.x = a.penX, g.y = a.penY;
    a.penX += g.w + 1;
    a.rowH = std::max(a.rowH, g.h);
    // Into its place; the batch's own texture stays bound for what is waiting to be drawn.
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.w, g.h, GL_RED, GL_UNSIGNED_BYTE, bm.pixels.data());
    glBindTexture(GL_TEXTURE_2D, uiBatchTexture);
    return g;
}

namespace {

// The finer shadow map over the view's first metres (Medium and High): the car and what it passes
// have crisp shadows at a centimetre or two a texel.
constexpr float kNearShadowDistance = 14.0f;
constexpr int kNearShadowMapSize = 1024;
constexpr double kLifePeriod = 3600.0;    // seconds after which the swaying and the water start over

// A depth map the lit meshes compare against, attached to `fbo`.
void makeShadowMap(GLuint& map, GLuint fbo, int size) {
    if (!map) glGenTextures(1, &map);
    glBindTexture(GL_TEXTURE_2D, map);
    // 16 bits are plenty over the light's box (a few hundred metres deep: millimetre steps) and
    // take half the memory of 24 (which is stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logWarning("renderer: a shadow map framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void Renderer::Impl::ensureShadowMap(int size) {
    if (shadowSize == size) return;
    makeShadowMap(shadowMap, shadowFbo, size);
    makeShadowMap(shadowNearMap, shadowNearFbo, kNearShadowMapSize);
    shadowSize = size;
}

// The 3D view is drawn into a picture of the screen's size (colour and depth, one
// sample a pixel), then copied onto the screen with its edges smoothed. That is the
// antialiasing: multisampled buffers would take four times the memory of these.
bool Renderer::Impl::ensureSceneTarget(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return false;
    if (sceneFbo && size == sceneSize) return true;
    releaseSceneTarget();
    glGenFramebuffers(1, &sceneFbo);
    glGenTextures(1, &sceneColour);
    glBindTexture(GL_TEXTURE_2D, sceneColour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        logWarning("renderer: the 3D view's framebuffer is incomplete");
        releaseSceneTarget();
        return false;
    }
    sceneSize = size;
    return true;
}

void Renderer::Impl::releaseSceneTarget() {
    keptView = false;
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColour) glDeleteTextures(1, &sceneColour);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColour = sceneDepth = 0;
    sceneSize = glm::ivec2(0);
}

// ---------------------------------------------------------------- the frame

void Renderer::Impl::render(World& w) {
    ++frame;
    stats = Stats{};
    // The ground seen at a slant stays sharp with anisotropic filtering, by graphics mode: High 8x,
    // Medium 4x, Low none. On a software renderer it is the largest part of a frame.
    if (anisotropic && filterMode != mode) {
        glSamplerParameterf(samplerRepeat, GL_TEXTURE_MAX_ANISOTROPY_EXT, mode >= 3 ? 8.0f : mode == 2 ? 4.0f : 1.0f);
        filterMode = mode;
    }
    screen = w.screenSize();
    const auto sw = static_cast<GLsizei>(screen.x), sh = static_cast<GLsizei>(screen.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sw, sh);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The camera: the first active one with the highest depth.
    const Camera* cam = nullptr;
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const auto* c = o->getComponent<Camera>();
        if (c && c->enabled() && (!cam || c->depth > cam->depth)) cam = c;
    }
    collectCanvases(w);
    // A screen with an opaque backdrop over the whole window hides the 3D view: it is not drawn.
    if (cam && !uiCoversScreen() && scenePrograms() && ensureSceneTarget({sw, sh})) {
        // A 3D view in which nothing has moved since it was drawn is shown again as it is: a level
        // with the car at rest redraws only its screens (the clock and the stars).
        const uint64_t view = viewSignature(w, mode);
        if (keptView && view == keptViewSignature) {
            const Stats kept = keptViewStats;
            stats.meshes = kept.meshes, stats.shadowCasters = kept.shadowCasters, stats.sprites = kept.sprites;
            stats.sceneKept = true;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            keptView = drawScene(w, *cam);
            keptViewSignature = view;
            keptViewStats = stats;
        }
        stats.scene = true;
        // Onto the screen, edges smoothed.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, sw, sh);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(smoothProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColour);
        glBindSampler(0, 0);
        glUniform1i(smoothScene, 0);
        glUniform2f(smoothTexel, 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh));
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    } else {
        // Screens alone need no 3D view: its pictures go until it shows again.
        releaseSceneTarget();
        for (GLuint* t : {&shadowMap, &shadowNearMap}) {
            if (*t) glDeleteTextures(1, t);
            *t = 0;
        }
        shadowSize = 0;
        glClearColor(kNoCameraColour.r, kNoCameraColour.g, kNoCameraColour.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawUi(w);
    glBindVertexArray(0);
    // Forget labels that have not been drawn for a while.
    if (texts.size() > 256)
        std::erase_if(texts, [&](const auto& kv) { return kv.second.lastFrame + 120 < frame; });
}

// The 3D view, pass by pass: gather what to draw, the sun's shadow map, the opaque meshes
// (one at a time, then the baked groups), the sky behind them, the see-through meshes, and
// the lamps' glow on top.
bool Renderer::Impl::drawScene(World& w, const Camera& cam) {
    SceneView v;
    viewThrough(cam, v);
    v.time = mode >= 2 ? static_cast<float>(std::fmod(w.time(), kLifePeriod)) : 0.0f;
    frameTime = v.time;
    lightBySun(w, v);
    skyOfScene(v);
    gatherLocalLights(w, v);
    // This frame's lit-mesh program and, with shadows, the shadow map's.
    if (!buildProgram(programNumber(meshProgramOf(v))) || (v.shadows && !buildProgram(3))) return false;
    gatherMeshes(w, v);
    if (v.shadows) drawShadowMap(v);
    clearToHorizon(v);
    const MeshProgram& prog = setUpMeshProgram(v);
    GLuint bound = 0;
    for (const MeshDraw& d : opaque) drawMesh(prog, v, d, bound);
    drawStaticGroups(prog, v, bound);
    drawSky(v);
    drawTransparentMeshes(prog, v, bound);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    drawLamps(w, v);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return true;
}

// The camera's matrices for this frame.
void Renderer::Impl::viewThrough(const Camera& cam, SceneView& v) const {
    v.size = screen;
    v.aspect = v.size.y > 0 ? v.size.x / v.size.y : 1.0f;
    v.camWorld = cam.gameObject()->transform().worldMatrix();
    v.camPos = vec3(v.camWorld[3]);
    // The engine looks down +z; GL's eye space looks down -z.
    v.view = glm::scale(mat4(1.0f), vec3(1, 1, -1)) * glm::inverse(v.camWorld);
    v.nearClip = std::max(cam.nearClip, 0.01f);
    v.farClip = std::max(cam.farClip, v.nearClip + 1);
    v.fovY = cam.verticalFov(v.aspect);
    v.proj = glm::perspective(v.fovY, v.aspect, v.nearClip, v.farClip);
    v.viewProj = v.proj * v.view;
    const vec3 clear = vec3(cam.clearColor);
    v.horizon = glm::mix(clear, vec3(0.93f, 0.95f, 0.97f), 0.45f);
    v.zenith = clear * vec3(0.78f, 0.86f, 0.98f);
}

// A scene whose light brings a sky of its own (a night scene) gets that sky instead of the
// camera's, with a horizon only a little lighter than it.
void Renderer::Impl::skyOfScene(SceneView& v) {
    const Light& light = v.light();
    if (light.sky.a <= 0) return;
    const vec3 sky = vec3(light.sky);
    v.horizon = glm::min(sky * 1.6f + vec3(0.03f), vec3(1));
    v.zenith = sky * 0.7f;
}

// The sun: the first active light (none: a light from straight above, without shadows).
void Renderer::Impl::lightBySun(World& w, SceneView& v) {
    v.sun = nullptr;
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (const auto* l = o->getComponent<Light>(); l && l->enabled()) {
            v.sun = l;
            break;
        }
    }
    v.fallback.shadows = false;
    const Light& light = v.light();
    v.toLight = glm::normalize(-(glm::length(light.direction) > 0 ? light.direction : vec3(0, -1, 0)));
    v.lightColour = vec3(light.color) * light.intensity;
    v.shadows = mode >= 2 && light.shadows && v.sun;
    v.night = v.sun && light.sky.a > 0;
    static const std::array<const char*, 5> kPlaces{"city", "harbour", "desert", "mountains", "hills"};
    v.backdrop = 0;
    for (size_t i = 0; i < kPlaces.size(); ++i)
        if (light.backdrop == kPlaces[i]) v.backdrop = static_cast<int>(i) + 1;
    v.mapSize = mode >= 3 ? 2048 : 1024;
    v.shadowDistance = mode >= 3 ? 60.0f : 45.0f;
}

// A model by the name a MeshRenderer gives it, read at its first use; null when it cannot be read.
const Renderer::Impl::LoadedModel* Renderer::Impl::loadedModel(const std::string& name) {
    auto [it, added] = models.try_emplace(name);
    if (!added) return it->second.ok ? &it->second : nullptr;
    LoadedModel& lm = it->second;
    std::string error;
    const std::filesystem::path file = Resources::root() / (name + ".glb");
    if (!gl::readModel(file, lm.model, error)) {
        logWarning("renderer: cannot read model " + file.string() + ": " + error + " (drawn as a box)");
        return nullptr;
    }
    lm.ok = true;
    // Every model's triangles in one buffer, this one's added at the end (the others keep their places).
    for (const gl::ModelPart& p : lm.model.parts) {
        lm.ranges.emplace_back(modelVertices, static_cast<GLsizei>(p.vertices.size()));
        modelVertices += static_cast<GLsizei>(p.vertices.size());
    }
    modelOrder.push_back(&lm);
    std::vector<MeshVertex> all;
    all.reserve(static_cast<size_t>(modelVertices));
    for (const LoadedModel* other : modelOrder)
        for (const gl::ModelPart& p : other->model.parts) all.insert(all.end(), p.vertices.begin(), p.vertices.end());
    glBindBuffer(GL_ARRAY_BUFFER, modelVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)), all.data(), GL_STATIC_DRAW);
    return &lm;
}

const Renderer::Impl::LoadedModel* Renderer::Impl::modelAtMode(const std::string& name) {
    if (mode <= 1) {
        auto [it, added] = lighterModels.try_emplace(name, nullptr);
        if (added) {
            const std::string lighter = name + "_Low";
            std::error_code ec;
            if (std::filesystem::exists(Resources::root() / (lighter + ".glb"), ec)) it->second = loadedModel(lighter);
        }
        if (it->second) return it->second;
    }
    return loadedModel(name);
}

// One shape, or one part of a model, with its look.
Renderer::Impl::MeshDraw Renderer::Impl::describe(const MeshRenderer& m, const mat4& model, float depth,
                                                  const LoadedModel* lm, size_t part) const {
    MeshDraw d{&m, model, depth, meshVao, 0, 0, m.color, m.emissive, m.shininess, 0.0f, false, nullptr};
    // A beacon is dark between its flashes (at Low it shines steadily: nothing there moves by itself).
    if (m.blink > 0 && mode >= 2 && std::fmod(frameTime, m.blink) >= m.blink * 0.5f) d.emissive *= 0.08f;
    if (!lm) {
        const gl::Shape shape = gl::shapeFromName(m.mesh);
        std::tie(d.first, d.count) = shapes[static_cast<size_t>(shape)];
        d.plane = shape == gl::Shape::Plane;
        return d;
    }
    const gl::ModelPart& p = lm->model.parts[part];
    d.part = &p;
    d.vao = modelVao;
    std::tie(d.first, d.count) = lm->ranges[part];
    d.color = p.paint ? m.color * p.color : glm::vec4(vec3(p.color), p.color.a * m.color.a);
    d.emissive = m.emissive + glm::vec4(p.emissive, 0);
    d.shininess = p.paint ? std::max(p.shininess, m.shininess) : p.shininess;
    d.reflect = p.clearCoat;
    return d;
}

constexpr float kLampFocusAhead = 10.0f;  // metres
constexpr float kLampGlowSize = 2.6f;      // metres across
constexpr float kLampGlow = 0.5f;          // of the lamp's colour

// The lamps that light the ground this frame: the nearest where the player looks, up to the most the lit
// meshes take (night-only ones in a night scene alone).
void Renderer::Impl::gatherLocalLights(World& w, SceneView& v) {
    lampsNear.clear();
    // Nearest to a point a little ahead of the camera, where the player looks: the car's own beam
    // before its tail lights, the lamps ahead before those behind.
    const vec3 focus = v.camPos + glm::normalize(vec3(v.camWorld[2])) * kLampFocusAhead;
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const auto* l = o->getComponent<LocalLight>();
        if (!l || !l->enabled() || l->range <= 0 || l->intensity <= 0 || (l->nightOnly && !v.night)) continue;
        const mat4 world = o->transform().worldMatrix();
        const vec3 pos(world[3]);
        const vec3 forward = glm::length(vec3(world[2])) > 0 ? glm::normalize(vec3(world[2])) : vec3(0, 0, 1);
        const float cosine = l->spotAngle > 0 ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 89.0f))) : -2.0f;
        lampsNear.push_back({glm::length(pos - focus), glm::vec4(pos, l->range), glm::vec4(forward, cosine),
                             vec3(l->color) * l->intensity});
    }
    // Low takes the nearest (the car's beam, mostly): each costs every pixel.
    const size_t n = std::min(lampsNear.size(), static_cast<size_t>(mode >= 2 ? SceneView::kMaxLocalLights : SceneView::kFewLocalLights));
    std::partial_sort(lampsNear.begin(), lampsNear.begin() + static_cast<std::ptrdiff_t>(n), lampsNear.end(),
                      [](const LampNear& a, const LampNear& b) { return a.distance < b.distance; });
    v.localCount = static_cast<int>(n);
    for (size_t i = 0; i < static_cast<size_t>(SceneView::kMaxLocalLights); ++i) {
        // The variant's lamps past these shine nothing: dark, far off and all round.
        v.localPos[i] = i < n ? lampsNear[i].pos : glm::vec4(0, -1e4f, 0, 1);
        v.localDir[i] = i < n ? lampsNear[i].dir : glm::vec4(0, 0, 1, -2);
        v.localColor[i] = i < n ? lampsNear[i].colour : vec3(0);
    }
}

// The meshes to draw, opaque ones front to back, transparent ones back to front. Opaque
// meshes that stay put go to the baked groups; the ground's outline (every plane's corners)
// is gathered on the way.
void Renderer::Impl::gatherMeshes(World& w, SceneView& v) {
    opaque.clear();
    transparent.clear();
    staticNow.clear();
    moversSeen.clear();
    v.bounds = glm::vec4(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        int staysPut = -1;  // worked out for the object's first opaque mesh
        for (const auto& c : o->components()) {
            const auto* m = componentCast<MeshRenderer>(c.get());
            if (!m || !m->enabled()) continue;
            const mat4 model = o->transform().worldMatrix() * glm::translate(mat4(1.0f), m->offset) *
                               glm::scale(mat4(1.0f), m->size);
            const float d = glm::length(vec3(model[3]) - v.camPos);
            const LoadedModel* lm = gl::isModelName(m->mesh) ? modelAtMode(m->mesh) : nullptr;
            const size_t parts = lm ? lm->model.parts.size() : 1;
            for (size_t part = 0; part < parts; ++part) {
                const MeshDraw draw = describe(*m, model, d, lm, part);
                if (draw.color.a < 0.999f) {
                    transparent.push_back(draw);
                    continue;
                }
                if (draw.plane)
                    for (const vec2 k : {vec2(-0.5f, -0.5f), vec2(0.5f, -0.5f), vec2(0.5f, 0.5f), vec2(-0.5f, 0.5f)}) {
                        const glm::vec4 p = model * glm::vec4(k.x, 0, k.y, 1);
                        v.bounds = {std::min(v.bounds.x, p.x), std::min(v.bounds.y, p.z), std::max(v.bounds.z, p.x),
                                    std::max(v.bounds.w, p.z)};
                    }
                if (staysPut < 0) {
                    staysPut = 1;
                    for (const GameObject* a = o.get(); a && staysPut; a = a->parent())
                        if (a->getComponent<RigidbodyComponent>() || a->getComponent<Camera>()) staysPut = 0;
                    if (staysPut && std::binary_search(movers.begin(), movers.end(), o->id())) {
                        staysPut = 0;
                        moversSeen.push_back(o->id());
                    }
                }
                if (staysPut && m->sway <= 0 && m->blink <= 0 && m->wave <= 0)  // what moves by itself is drawn on its own
                    staticNow.push_back({m, o->id(), model, lm ? gl::Shape::Box : gl::shapeFromName(m->mesh), draw.part,
                                         draw.vao, draw.first, draw.count, m->texture, draw.color, draw.emissive, m->uvScale, draw.shininess,
                                         draw.reflect, m->castShadows});
                else
                    opaque.push_back(draw);
            }
        }
    }
    if (staticNow != baked) bakeStatic(v.camPos);
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth < b.depth; });
    std::sort(transparent.begin(), transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    v.groundFades = v.bounds.z - v.bounds.x >= kGroundFadeMinSize && v.bounds.w - v.bounds.y >= kGroundFadeMinSize;
}

// The sun's light-space box around a sphere holding the view from the near plane to `sliceFar`, on a
// map of `mapSize` texels: its matrix, and the normal offset that keeps lit faces off their own shadow.
std::pair<mat4, float> Renderer::Impl::sunBoxOver(const SceneView& v, float sliceFar, int mapSize) const {
    const mat4 sliceProj = glm::perspective(v.fovY, v.aspect, v.nearClip, sliceFar);
    const mat4 invSlice = glm::inverse(sliceProj * v.view);
    vec3 corners[8];
    vec3 centre(0);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = invSlice * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = vec3(p) / p.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    const vec3 up = std::abs(v.toLight.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    const float back = radius + 60.0f;  // room for casters behind the view (tall props)
    mat4 lightView = glm::lookAt(centre + v.toLight * back, centre, up);
    const mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius);
    // Snap to whole texels so the shadows do not shimmer as the camera moves.
    glm::vec4 origin = lightProj * lightView * glm::vec4(0, 0, 0, 1);
    const float texels = static_cast<float>(mapSize) * 0.5f;
    const vec2 snapped = glm::round(vec2(origin) * texels) / texels;
    mat4 snap = glm::translate(mat4(1.0f), vec3(snapped - vec2(origin), 0));
    return {snap * lightProj * lightView, 2.0f * radius / static_cast<float>(mapSize) * 1.5f};
}

// The sun's shadow maps: the casters' depth seen from the sun, over a box around the nearer part of
// the view, and a finer one over its first metres, where the car stands. Leaves the 3D view's own
// picture bound.
void Renderer::Impl::drawShadowMap(SceneView& v) {
    ensureShadowMap(v.mapSize);
    std::tie(v.lightViewProj, v.normalOffset) = sunBoxOver(v, std::min(v.shadowDistance, v.farClip), v.mapSize);
    std::tie(v.lightViewProjNear, v.normalOffsetNear) =
        sunBoxOver(v, std::min(kNearShadowDistance, v.farClip), kNearShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram);
    for (const auto& [fbo, size, lightViewProj] : {std::tuple{shadowFbo, v.mapSize, &v.lightViewProj},
                                                   std::tuple{shadowNearFbo, kNearShadowMapSize, &v.lightViewProjNear}}) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(shadowLightViewProj, 1, GL_FALSE, &(*lightViewProj)[0][0]);
        GLuint vao = 0;
        for (const MeshDraw& d : opaque) {
            // Flat ground only receives: a plane under everything shades nothing.
            if (!d.mesh->castShadows || d.plane) continue;
            if (d.vao != vao) glBindVertexArray(vao = d.vao);
            glUniformMatrix4fv(shadowModel, 1, GL_FALSE, &d.model[0][0]);
            glDrawArrays(GL_TRIANGLES, d.first, d.count);
            if (fbo == shadowFbo) ++stats.shadowCasters;
            ++stats.drawCalls;
        }
        if (staticCasterIndices > 0) {  // every baked caster at once
            const mat4 identity(1.0f);
            glUniformMatrix4fv(shadowModel, 1, GL_FALSE, &identity[0][0]);
            glBindVertexArray(staticVao);
            glDrawElements(GL_TRIANGLES, staticCasterIndices, GL_UNSIGNED_INT, nullptr);
            if (fbo == shadowFbo) stats.shadowCasters += staticCasterMeshes;
            ++stats.drawCalls;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, static_cast<GLsizei>(v.size.x), static_cast<GLsizei>(v.size.y));
}

void Renderer::Impl::clearToHorizon(const SceneView& v) {
    glClearColor(v.horizon.r, v.horizon.g, v.horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
}

// The sky, drawn after the opaque meshes at the far plane where nothing else is: the pixels
// the ground and the props cover are not shaded twice.
void Renderer::Impl::drawSky(const SceneView& v) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram);
    const mat4 invVP = glm::inverse(v.viewProj);
    glUniformMatrix4fv(skyInvViewProj, 1, GL_FALSE, &invVP[0][0]);
    glUniform3fv(skyCameraPos, 1, &v.camPos[0]);
    glUniform3fv(skyHorizon, 1, &v.horizon[0]);
    glUniform3fv(skyZenith, 1, &v.zenith[0]);
    glUniform3fv(skyToLight, 1, &v.toLight[0]);
    glUniform3fv(skyLightColor, 1, &v.lightColour[0]);
    glUniform1f(skyNight, v.night ? 1.0f : 0.0f);
    glUniform1i(skyBackdrop, v.backdrop);
    glUniform1f(skyTime, v.time);
    glUniform1i(skyCloudLayers, mode >= 3 ? 4 : mode == 2 ? 3 : 2);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// The lit mesh program for this frame's light, fog and shadows, bound with its state.
const MeshProgram& Renderer::Impl::setUpMeshProgram(const SceneView& v) {
    const Light& light = v.light();
    const MeshProgram& prog = meshPrograms[static_cast<size_t>(meshProgramOf(v))];
    glUseProgram(prog.id);
    glUniformMatrix4fv(prog.viewProj, 1, GL_FALSE, &v.viewProj[0][0]);
    glUniformMatrix4fv(prog.lightViewProj, 1, GL_FALSE, &v.lightViewProj[0][0]);
    glUniform1f(prog.normalOffset, v.normalOffset);
    glUniformMatrix4fv(prog.lightViewProjNear, 1, GL_FALSE, &v.lightViewProjNear[0][0]);
    glUniform1f(prog.time, v.time);
    glUniform1f(prog.normalOffsetNear, v.normalOffsetNear);
    glUniform3fv(prog.toLight, 1, &v.toLight[0]);
    glUniform3fv(prog.lightColor, 1, &v.lightColour[0]);
    glUniform1f(prog.ambient, light.ambient);
    const vec3 skyAmbient = glm::mix(vec3(1), v.horizon, 0.5f) * 1.1f, groundAmbient = vec3(0.55f, 0.52f, 0.48f);
    glUniform3fv(prog.skyAmbient, 1, &skyAmbient[0]);
    glUniform3fv(prog.groundAmbient, 1, &groundAmbient[0]);
    glUniform3fv(prog.cameraPos, 1, &v.camPos[0]);
    glUniform3fv(prog.fogColor, 1, &v.horizon[0]);
    glUniform3fv(prog.zenith, 1, &v.zenith[0]);
    glUniform3fv(prog.horizon, 1, &v.horizon[0]);
    glUniform1f(prog.night, v.night ? 1.0f : 0.0f);
    glUniform1i(prog.backdrop, 0);  // too far off to show in the paint
    if (const int lamps = lampsOfSet(lampSetOf(v.localCount)); lamps > 0) {
        glUniform4fv(prog.localPos, lamps, &v.localPos[0][0]);
        glUniform4fv(prog.localDir, lamps, &v.localDir[0][0]);
        glUniform3fv(prog.localColor, lamps, &v.localColor[0][0]);
    }
    // Haze from a few tens of metres out, thick by half the far distance: the ground's edge melts into the sky.
    const vec2 fogRange{std::min(30.0f, v.farClip * 0.2f), std::max(v.farClip * 0.5f, 40.0f)};
    glUniform2fv(prog.fogRange, 1, &fogRange[0]);
    glUniform1f(prog.shadowDistance, v.shadowDistance);
    glUniform4fv(prog.groundBounds, 1, &v.bounds[0]);
    glUniform1i(prog.texture, 0);
    if (v.shadows) {
        glUniform1i(prog.shadowMap, 1);
        const vec2 texel(1.0f / static_cast<float>(v.mapSize));
        glUniform2fv(prog.shadowTexel, 1, &texel[0]);
        glUniform1i(prog.shadowNear, 2);
        const vec2 nearTexel(1.0f / static_cast<float>(kNearShadowMapSize));
        glUniform2fv(prog.shadowNearTexel, 1, &nearTexel[0]);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glBindSampler(1, 0);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowNearMap);
        glBindSampler(2, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindSampler(0, samplerRepeat);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBindVertexArray(meshVao);
    return prog;
}

// One mesh on its own; `bound` is the texture left bound by the previous draw.
void Renderer::Impl::drawMesh(const MeshProgram& prog, const SceneView& v, const MeshDraw& d, GLuint& bound) {
    const MeshRenderer& m = *d.mesh;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
    // The view flips handedness, so outward faces wind clockwise on screen;
    // a mirrored object flips them back.
    const bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    if (d.plane) glDisable(GL_CULL_FACE);
    glBindVertexArray(d.vao);
    glUniform1f(prog.isGround, d.plane && v.groundFades ? 1.0f : 0.0f);
    glUniformMatrix4fv(prog.model, 1, GL_FALSE, &d.model[0][0]);
    glUniformMatrix3fv(prog.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(prog.color, 1, &d.color[0]);
    glUniform3fv(prog.emissive, 1, &d.emissive[0]);
    glUniform1f(prog.shininess, std::clamp(d.shininess, 0.0f, 1.0f));
    glUniform1f(prog.reflect, d.reflect);
    glUniform1f(prog.sway, m.sway);
    glUniform1f(prog.wave, m.wave);
    glUniform1f(prog.uvScale, m.uvScale);
    const Texture* t = texture(m.texture);
    const GLuint tex = t ? t->id : whiteSurface;
    if (tex != bound) {
        glBindTexture(GL_TEXTURE_2D, tex);
        bound = tex;
    }
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    if (d.plane) glEnable(GL_CULL_FACE);
    ++stats.meshes;
    ++stats.drawCalls;
}

// The baked level geometry, a group per look. Baked in world space: winding already made
// outward for mirrored objects, uv already tiled.
void Renderer::Impl::drawStaticGroups(const MeshProgram& prog, const SceneView& v, GLuint& bound) {
    if (staticGroups.empty()) return;
    const mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    glUniformMatrix4fv(prog.model, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix3fv(prog.normalMatrix, 1, GL_FALSE, &identity3[0][0]);
    glUniform1f(prog.uvScale, 1.0f);
    glUniform1f(prog.sway, 0.0f);
    glUniform1f(prog.wave, 0.0f);
    glFrontFace(GL_CW);
    glBindVertexArray(staticVao);
    for (const StaticGroup& g : staticGroups) {
        if (g.plane) glDisable(GL_CULL_FACE);
        glUniform1f(prog.isGround, g.plane && v.groundFades ? 1.0f : 0.0f);
        glUniform4fv(prog.color, 1, &g.color[0]);
        glUniform3fv(prog.emissive, 1, &g.emissive[0]);
        glUniform1f(prog.shininess, std::clamp(g.shininess, 0.0f, 1.0f));
        glUniform1f(prog.reflect, g.reflect);
        const Texture* t = texture(g.texture);
        const GLuint tex = t ? t->id : whiteSurface;
        if (tex != bound) {
            glBindTexture(GL_TEXTURE_2D, tex);
            bound = tex;
        }
        glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(g.first) * sizeof(uint32_t)));
        if (g.plane) glEnable(GL_CULL_FACE);
        stats.meshes += g.meshes;
        ++stats.drawCalls;
    }
    glBindVertexArray(meshVao);
}

// See-through meshes, back to front, over everything opaque and the sky.
void Renderer::Impl::drawTransparentMeshes(const MeshProgram& prog, const SceneView& v, GLuint& bound) {
    if (transparent.empty()) return;
    glUseProgram(prog.id);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(meshVao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : transparent) drawMesh(prog, v, d, bound);
    glDepthMask(GL_TRUE);
}

// Lamps: camera-facing sprites, added to the light already there.
void Renderer::Impl::drawLamps(World& w, const SceneView& v) {
    spriteVerts.clear();
    const vec3 camRight = vec3(v.camWorld[0]) / std::max(glm::length(vec3(v.camWorld[0])), 1e-6f);
    const vec3 camUp = vec3(v.camWorld[1]) / std::max(glm::length(vec3(v.camWorld[1])), 1e-6f);
    GLuint spriteTex = 0;
    bool spriteOne = false;
    auto flushSprites = [&] {
        if (spriteVerts.empty()) return;
        const size_t bytes = spriteVerts.size() * sizeof(SpriteVertex);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        if (bytes > spriteVboBytes) {
            spriteVboBytes = std::max(bytes, size_t{64} * 1024);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVboBytes), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), spriteVerts.data());
        glBindTexture(GL_TEXTURE_2D, spriteTex);
        glUniform1f(spriteOneChannel, spriteOne ? 1.0f : 0.0f);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteVerts.size()));
        ++stats.drawCalls;
        spriteVerts.clear();
    };
    bool spriteSetup = false;
    // One camera-facing quad, `half` its half size along the camera's right and up.
    auto sprite = [&](const Texture* t, vec3 c, vec2 half, glm::vec4 colour) -> bool {
        if (!spriteSetup) {
            // The lamps' program is built at the first lamp shown: a level by day, with the brakes
            // off, shows none and the driver keeps no program for them.
            if (!buildProgram(5)) return false;
            spriteSetup = true;
            glUseProgram(spriteProgram);
            glUniformMatrix4fv(spriteProj, 1, GL_FALSE, &v.viewProj[0][0]);
            glUniform1i(spriteTexture, 0);
            glBindSampler(0, samplerClamp);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glBindVertexArray(spriteVao);
        }
        const GLuint tex = t ? t->id : glow;
        if (tex != spriteTex) {
            flushSprites();
            spriteTex = tex;
            spriteOne = t && t->oneChannel;
        }
        const vec3 rx = camRight * half.x, ry = camUp * half.y;
        const SpriteVertex a{c - rx - ry, {0, 0}, colour}, b{c + rx - ry, {1, 0}, colour},
            d{c + rx + ry, {1, 1}, colour}, e{c - rx + ry, {0, 1}, colour};
        spriteVerts.insert(spriteVerts.end(), {a, b, d, a, d, e});
        ++stats.sprites;
        return true;
    };
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const auto* s = o->getComponent<SpriteRenderer>();
        if (!s || !s->enabled() || s->color.a <= 0) continue;
        const vec3 sc = o->transform().localScale();
        if (!sprite(texture(s->sprite), o->transform().position(),
                    vec2(s->size.x * 0.5f * std::abs(sc.x), s->size.y * 0.5f * std::abs(sc.y)), s->color))
            return;
    }
    // At Medium and High a soft glow round every lamp that shines all round (a street lamp's head; the
    // cars' beams have sprites of their own).
    if (mode >= 2)
        for (const LampNear& l : lampsNear)
            if (l.dir.w < -1.0f && !sprite(nullptr, vec3(l.pos), vec2(kLampGlowSize * 0.5f), glm::vec4(l.colour * kLampGlow, 1)))
                return;
    flushSprites();
}

// The meshes that stay put this frame (staticNow) differ from those baked: objects that
// changed while baked are drawn on their own from now on; the rest is baked again.
void Renderer::Impl::bakeStatic(vec3 camPos) {
    if (!baked.empty()) {
        std::unordered_map<const MeshRenderer*, const StaticMesh*> before;
        before.reserve(baked.size());
        for (const StaticMesh& b : baked) before.emplace(b.mesh, &b);
        for (const StaticMesh& s : staticNow) {
            const auto it = before.find(s.mesh);
            if (it != before.end() && it->second->object == s.object && !(*it->second == s))
                moversSeen.push_back(s.object);
        }
    }
    std::sort(moversSeen.begin(), moversSeen.end());
    moversSeen.erase(std::unique(moversSeen.begin(), moversSeen.end()), moversSeen.end());
    movers = moversSeen;  // those no longer drawn are forgotten
    std::erase_if(staticNow, [&](const StaticMesh& s) {
        if (!std::binary_search(movers.begin(), movers.end(), s.object)) return false;
        opaque.push_back({s.mesh, s.model, glm::length(vec3(s.model[3]) - camPos), s.vao, s.first, s.count, s.color,
                          s.emissive, s.shininess, s.reflect, s.shape == gl::Shape::Plane && !s.part, s.part});
        return true;
    });
    baked = staticNow;

    // Casters first (drawn at once in the shadow pass), then the other solids, planes last;
    // within each, one group per look.
    auto rank = [](const StaticMesh& s) {
        return s.shape == gl::Shape::Plane ? 2 : s.castShadows ? 0 : 1;
    };
    auto lookLess = [&](const StaticMesh& a, const StaticMesh& b) {
        const auto key = [&](const StaticMesh& s) {
            return std::make_tuple(rank(s), s.texture, s.color.r, s.color.g, s.color.b, s.color.a, s.emissive.r,
                                   s.emissive.g, s.emissive.b, s.shininess, s.reflect);
        };
        return key(a) < key(b);
    };
    std::vector<const StaticMesh*> order;
    order.reserve(baked.size());
    for (const StaticMesh& s : baked) order.push_back(&s);
    std::stable_sort(order.begin(), order.end(), [&](const StaticMesh* a, const StaticMesh* b) { return lookLess(*a, *b); });

    // Indexed: a vertex shared by several triangles of a mesh (most of a sphere's) is stored
    // once, so the driver transforms it once.
    struct VertexHash {
        size_t operator()(const MeshVertex& v) const {
            uint32_t b[8];
            std::memcpy(b, &v, sizeof b);
            size_t h = 0;
            for (uint32_t x : b) h = h * 1000003u ^ x;
            return h;
        }
    };
    struct VertexEq {
        bool operator()(const MeshVertex& a, const MeshVertex& b) const { return std::memcmp(&a, &b, sizeof a) == 0; }
    };
    static_assert(sizeof(MeshVertex) == 8 * sizeof(float));
    std::unordered_map<MeshVertex, uint32_t, VertexHash, VertexEq> shared;
    std::vector<MeshVertex> verts, shape;
    std::vector<uint32_t> indices;
    staticGroups.clear();
    staticCasterIndices = 0;
    staticCasterMeshes = 0;
    const StaticMesh* groupHead = nullptr;
    for (const StaticMesh* s : order) {
        if (!groupHead || lookLess(*groupHead, *s)) {
            groupHead = s;
            staticGroups.push_back({s->texture, s->color, s->emissive, s->shininess, s->reflect,
                                    s->shape == gl::Shape::Plane && !s->part,
                                    static_cast<GLint>(indices.size()), 0, 0});
        }
        shape.clear();
        if (s->part)
            shape = s->part->vertices;
        else
            gl::buildShape(s->shape, shape);
        shared.clear();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(s->model)));
        const bool mirrored = glm::determinant(glm::mat3(s->model)) < 0;
        for (size_t i = 0; i < shape.size(); i += 3) {
            const size_t first = indices.size();
            for (size_t k = 0; k < 3; ++k) {
                const MeshVertex& v = shape[i + k];
                const MeshVertex world{vec3(s->model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal,
                                       v.uv * s->uvScale};
                const auto [it, added] = shared.try_emplace(world, static_cast<uint32_t>(verts.size()));
                if (added) verts.push_back(world);
                indices.push_back(it->second);
            }
            // A mirrored object's triangles turn back to wind outward, as the others do.
            if (mirrored) std::swap(indices[first + 1], indices[first + 2]);
        }
        StaticGroup& g = staticGroups.back();
        g.count = static_cast<GLsizei>(indices.size()) - g.first;
        ++g.meshes;
        if (rank(*s) == 0) {
            staticCasterIndices = static_cast<GLsizei>(indices.size());
            ++staticCasterMeshes;
        }
    }
    glBindVertexArray(staticVao);
    glBindBuffer(GL_ARRAY_BUFFER, staticVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)),
                 verts.empty() ? nullptr : verts.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// ---------------------------------------------------------------- screens

// The top-level screens, in the order they are drawn (ascending sorting order, stable).
void Renderer::Impl::collectCanvases(World& w) {
    canvases.clear();
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        const auto* c = o->getComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        bool nested = false;
        for (GameObject* p = o->parent(); p && !nested; p = p->parent()) nested = p->getComponent<Canvas>() != nullptr;
        if (!nested) canvases.push_back(o.get());
    }
    if (canvases.empty()) return;
    // Stable insertion sort by sorting order (a handful of screens).
    for (size_t i = 1; i < canvases.size(); ++i) {
        GameObject* g = canvases[i];
        const int key = g->getComponent<Canvas>()->sortingOrder;
        size_t j = i;
        while (j > 0 && canvases[j - 1]->getComponent<Canvas>()->sortingOrder > key) {
            canvases[j] = canvases[j - 1];
            --j;
        }
        canvases[j] = g;
    }
}

// Whether some screen draws an opaque, unturned plain rectangle over the whole window.
bool Renderer::Impl::uiCoversScreen() const {
    for (const GameObject* c : canvases)
        if (coversScreen(c, false)) return true;
    return false;
}

bool Renderer::Impl::coversScreen(const GameObject* o, bool dimmed) const {
    if (!o->activeSelf()) return false;
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt && !o->getComponent<Canvas>()) return false;
    if (rt && std::abs(std::remainder(o->transform().localEulerAngles().z, 360.0f)) > 1e-3f) return false;
    const auto* button = o->getComponent<Button>();
    if (button && !button->interactable) dimmed = true;
    if (rt && !button && !dimmed) {
        const auto* img = o->getComponent<Image>();
        if (img && img->enabled() && !img->sprite && img->color.a >= 1.0f &&
            (img->type != "filled" || img->fillAmount >= 1.0f)) {
            const Rect r = rt->screenRect();
            if (r.x <= 0 && r.y <= 0 && r.x + r.w >= screen.x && r.y + r.h >= screen.y) return true;
        }
    }
    for (const GameObject* ch : o->children())
        if (coversScreen(ch, dimmed)) return true;
    return false;
}

void Renderer::Impl::drawUi(World&) {
    if (canvases.empty() || !buildUiProgram()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram);
    const mat4 ortho = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f);
    glUniformMatrix4fv(uiProj, 1, GL_FALSE, &ortho[0][0]);
    glUniform1i(uiTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    uiVerts.clear();
    uiBatchTexture = 0;
    uiBatchSampler = 0;
    uiBatchOneChannel = -1;
    scissor = Scissor{};
    for (GameObject* c : canvases) drawUiNode(c, Affine2{}, 1.0f, Scissor{});
    uiFlush();
    setScissor(Scissor{});
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::drawUiNode(GameObject* o, const Affine2& parentXf, float dim, const Scissor& clip) {
    if (!o->activeSelf()) return;
    const auto* rt = o->getComponent<RectTransform>();
    const bool isCanvas = o->getComponent<Canvas>() != nullptr;
    Rect r;
    if (rt) {
        r = rt->screenRect();
    } else if (isCanvas) {
        r = {0, 0, screen.x, screen.y};
    } else {
        return;  // not part of a screen's layout
    }
    Affine2 xf = parentXf;
    // The transform's z angle turns the element (and its children) about its centre.
    const float z = o->transform().localEulerAngles().z;
    if (rt && std::abs(std::remainder(z, 360.0f)) > 1e-3f) {
        const float a = glm::radians(z), c = std::cos(a), s = std::sin(a);
        const glm::mat2 rot(c, s, -s, c);
        const vec2 centre = r.center();
        Affine2 local{rot, centre - rot * centre};
        xf = Affine2{parentXf.m * local.m, parentXf.m * local.t + parentXf.t};
    }
    const auto* button = o->getComponent<Button>();
    float childDim = dim;
    if (button && !button->interactable) childDim *= 0.55f;
    // The first drawn graphic on the object (Image before Text, as they are rarely together).
    for (const auto& comp : o->components()) {
        if (!comp->enabled()) continue;
        if (const auto* img = componentCast<Image>(comp.get())) drawImage(*img, r, xf, dim, button);
        else if (const auto* txt = componentCast<Text>(comp.get())) drawText(*txt, r, xf, childDim);
    }
    Scissor inner = clip;
    if (o->getComponent<RectMask>()) {
        const Rect m = r;
        int x0 = static_cast<int>(std::floor(m.x)), y0 = static_cast<int>(std::floor(m.y));
        int x1 = static_cast<int>(std::ceil(m.x + m.w)), y1 = static_cast<int>(std::ceil(m.y + m.h));
        if (clip.on) {
            x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
            x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
        }
        inner = Scissor{true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    for (GameObject* ch : o->children()) {
        if (inner.on != scissor.on || (inner.on && (inner.x != scissor.x || inner.y != scissor.y ||
                                                    inner.w != scissor.w || inner.h != scissor.h))) {
            uiFlush();
            setScissor(inner);
        }
        drawUiNode(ch, xf, childDim, inner);
    }
    if (inner.on != clip.on || inner.x != clip.x || inner.y != clip.y || inner.w != clip.w || inner.h != clip.h) {
        uiFlush();
        setScissor(clip);
    }
}

void Renderer::Impl::drawImage(const Image& img, const Rect& r, const Affine2& xf, float dim, const Button* button) {
    glm::vec4 colour = img.color;
    if (button && !button->interactable) {
        // Disabled: washed-out grey, half transparent.
        const float grey = glm::dot(vec3(colour), vec3(0.3f, 0.59f, 0.11f));
        colour = glm::vec4(glm::mix(vec3(colour), vec3(grey), 0.7f) * 0.78f, colour.a * 0.5f);
    } else if (button && button->pressed) {
        colour = glm::vec4(vec3(colour) * 0.72f, colour.a);
    }
    colour.a *= dim;
    if (colour.a <= 0) return;
    glm::ivec2 size{0};
    const bool picture = img.sprite && pictureDims(img.sprite, size);
    gl::ImageLook look;
    look.type = gl::imageTypeFromName(img.type);
    look.fill = gl::fillMethodFromName(img.fillMethod);
    look.fillAmount = img.fillAmount;
    look.preserveAspect = img.preserveAspect;
    look.textureSize = picture ? vec2(size) : vec2(0);
    const Canvas* canvas = img.gameObject()->getComponent<RectTransform>()
                               ? img.gameObject()->getComponent<RectTransform>()->canvas()
                               : nullptr;
    look.pixelScale = canvas ? canvas->scaleFactor() : 1.0f;
    look.color = colour;
    const auto build = [&] {
        imageVerts.clear();
        gl::buildImage(r, look, imageVerts);
        if (!xf.identity())
            for (UiVertex& v : imageVerts) v.pos = xf(v.pos);
    };
    build();
    // The picture with the mip levels this drawing size reads (see Pictures.h).
    const Texture* t = picture ? texture(img.sprite, gl::firstLevelNeeded(gl::smallestLevelOfDetail(
                                                                            imageVerts.data(), imageVerts.size(), vec2(size)),
                                                                        gl::levelCount(size.x, size.y)))
                               : nullptr;
    if (picture && !t) {  // unreadable after all: a plain colour
        look.textureSize = vec2(0);
        build();
    }
    uiBind(t ? t->id : white, t ? samplerClamp : samplerAtlas, t ? t->oneChannel : true);
    uiVerts.insert(uiVerts.end(), imageVerts.begin(), imageVerts.end());
    stats.uiTriangles += static_cast<int>(imageVerts.size() / 3);
}

void Renderer::Impl::drawText(const Text& t, const Rect& r, const Affine2& xf, float dim) {
    if (t.text.empty() || t.color.a * dim <= 0) return;
    const Canvas* canvas = nullptr;
    if (const auto* rt = t.gameObject()->getComponent<RectTransform>()) {
        canvas = rt->canvas();
        // A label on a panel that is still growing in waits until the panel is nearly whole, rather than
        // standing full size over it (or being set again at every size of the growth).
        const vec2 k = rt->placement().scale;
        if (std::min(k.x, k.y) < 0.9f) return;
    }
    const int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(t.fontSize) *
                                                           (canvas ? canvas->scaleFactor() : 1.0f))),
                              1, 512);
    gl::Font& f = font(t.bold);
    if (!f.isOpen()) return;
    const gl::TextAlign align = gl::textAlignFromName(t.alignment);
    CachedText& cached = texts[&t];
    cached.lastFrame = frame;
    const int language = translationGeneration();
    if (cached.text != t.text || cached.language != language || cached.pixelSize != px || cached.bold != t.bold ||
        cached.align != align || cached.rect.x != r.x || cached.rect.y != r.y || cached.rect.w != r.w ||
        cached.rect.h != r.h) {
        cached.text = t.text;
        cached.language = language;
        cached.pixelSize = px;
        cached.bold = t.bold;
        cached.align = align;
        cached.rect = r;
        cached.glyphs.clear();
        // The player reads the text in their language; the game keeps it in English.
        gl::layoutText(f, translate(t.text), px, r, align, cached.glyphs);
    }
    GlyphAtlas& a = atlas(px, t.bold);
    // Rasterise new glyphs first, so the atlas is whole before this label's quads are batched.
    for (const auto& pg : cached.glyphs) glyph(a, f, pg.glyph, px);
    uiBind(a.texture, samplerAtlas, true);
    glm::vec4 colour = t.color;
    colour.a *= dim;
    const float iw = 1.0f / static_cast<float>(a.width), ih = 1.0f / static_cast<float>(a.height);
    const bool turn = !xf.identity();
    for (const auto& pg : cached.glyphs) {
        const GlyphAtlas::Glyph& g = a.glyphs[pg.glyph];
        if (g.w == 0) continue;
        const float x0 = pg.pen.x + g.bearing.x, y1 = pg.pen.y + g.bearing.y;
        const float x1 = x0 + static_cast<float>(g.w), y0 = y1 - static_cast<float>(g.h);
        const vec2 uv0{static_cast<float>(g.x) * iw, static_cast<float>(g.y + g.h) * ih};
        const vec2 uv1{static_cast<float>(g.x + g.w) * iw, static_cast<float>(g.y) * ih};
        UiVertex v0{{x0, y0}, uv0, colour}, v1{{x1, y0}, {uv1.x, uv0.y}, colour}, v2{{x1, y1}, uv1, colour},
            v3{{x0, y1}, {uv0.x, uv1.y}, colour};
        if (turn) v0.pos = xf(v0.pos), v1.pos = xf(v1.pos), v2.pos = xf(v2.pos), v3.pos = xf(v3.pos);
        uiVerts.insert(uiVerts.end(), {v0, v1, v2, v0, v2, v3});
        stats.uiTriangles += 2;
    }
}

void Renderer::Impl::uiBind(GLuint tex, GLuint sampler, bool oneChannel) {
    if (tex == uiBatchTexture && sampler == uiBatchSampler) return;
    uiFlush();
    uiBatchTexture = tex;
    uiBatchSampler = sampler;
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, sampler);
    if (uiBatchOneChannel != int{oneChannel}) {
        uiBatchOneChannel = oneChannel;
        glUniform1f(uiOneChannel, oneChannel ? 1.0f : 0.0f);
    }
}

void Renderer::Impl::uiFlush() {
    if (uiVerts.empty()) return;
    const size_t bytes = uiVerts.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    if (bytes > uiVboBytes) {
        uiVboBytes = std::max(bytes * 2, size_t{256} * 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiVerts.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts.size()));
    ++stats.drawCalls;
    uiVerts.clear();
}

void Renderer::Impl::setScissor(const Scissor& s) {
    scissor = s;
    if (s.on) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.x, s.y, s.w, s.h);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// ---------------------------------------------------------------- Renderer

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() { shutdown(); }
bool Renderer::init() {
    if (impl_->ready) return true;
    if (!impl_->init()) {
        impl_->ready = true;  // free what was made
        impl_->destroy();
        return false;
    }
    return true;
}
bool Renderer::initialised() const { return impl_->ready; }
bool Renderer::prepareScreens() {
    if (!impl_->ready || !impl_->buildUiProgram()) return false;
    impl_->warmUpUi();
    return true;
}
bool Renderer::prepareAhead() { return impl_->ready && impl_->prepareOne(); }
void Renderer::render(World& world) {
    world.refreshViews();
    if (impl_->ready) impl_->render(world);
}
void Renderer::setGraphicsMode(int mode) { impl_->mode = std::clamp(mode, 1, 3); }
int Renderer::graphicsMode() const { return impl_->mode; }
const Renderer::Stats& Renderer::stats() const { return impl_->stats; }
void Renderer::shutdown() { impl_->destroy(); }

}  // namespace tv
