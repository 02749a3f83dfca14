#pragma once
// GLSL sources of the renderer, written once for GLSL 3.30 and GLSL ES 3.00:
// the header line (version, precision) is prepended at compile time.
namespace tv::gl::shaders {

// The scene: Lambert diffuse with a hemisphere ambient, a Blinn-Phong
// highlight scaled by shininess, emissive glow, the sun's shadow and fog.
// SHADOWS is 0 (none), 1 (one hardware-filtered tap) or 2 (4x4 filtered taps).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uUvScale;
uniform float uNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvScale;
    vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uShininess;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uShadowDistance;
// The ground's outline (x, z from and to, metres): ground melts into the haze toward it.
uniform vec4 uGroundBounds;
uniform float uIsGround;
// A clear coat (paint, glass, chrome): how much of the sky the surface mirrors.
uniform float uReflect;
uniform vec3 uZenith;
#if SHADOWS > 0
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
layout(location = 0) out vec4 fragColor;

float sunVisibility(float dist) {
#if SHADOWS == 0
    return 1.0;
#else
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOWS == 1
    float lit = texture(uShadowMap, p);
#else
    float lit = 0.0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            vec2 o = (vec2(float(i), float(j)) - 1.5) * uShadowTexel;
            lit += texture(uShadowMap, vec3(p.xy + o, p.z));
        }
    lit /= 16.0;
#endif
    // Shadows fade out toward the end of the shadowed distance.
    return mix(lit, 1.0, smoothstep(0.8 * uShadowDistance, uShadowDistance, dist));
#endif
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPos - vWorldPos;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float ndl = max(dot(n, uToLight), 0.0);
    float sun = ndl > 0.0 ? sunVisibility(dist) : 0.0;
    vec3 h = normalize(uToLight + v);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 128.0, uShininess)) * uShininess * 0.7;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * uAmbient;
    vec3 rgb = base.rgb * (ambient + uLightColor * ndl * sun) + uLightColor * highlight * sun + uEmissive;
    if (uReflect > 0.0) {
        // The sky's gradient mirrored in the coat, strongest at a grazing angle (Schlick's Fresnel); below
        // the horizon the ground's dim colour. The sun's sharp spot sits on top.
        vec3 r = reflect(-v, n);
        vec3 mirrored = r.y >= 0.0 ? mix(uFogColor, uZenith, pow(r.y, 0.55))
                                   : mix(uFogColor, uGroundAmbient * uAmbient * 0.6, min(-r.y * 5.0, 1.0));
        float f = 0.04 + 0.96 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
        rgb = mix(rgb, mirrored, uReflect * mix(0.08, 0.6, f));
        rgb += uLightColor * pow(max(dot(n, h), 0.0), 600.0) * uReflect * 2.0 * sun;
        base.a = mix(base.a, 1.0, f * uReflect * 0.6);
    }
    float fog = smoothstep(uFogRange.x, uFogRange.y, dist);
    if (uIsGround > 0.5) {
        vec2 toEdge = min(vWorldPos.xz - uGroundBounds.xy, uGroundBounds.zw - vWorldPos.xz);
        fog = max(fog, 1.0 - smoothstep(0.0, 20.0, min(toEdge.x, toEdge.y)));
    }
    rgb = mix(rgb, uFogColor, fog);
    fragColor = vec4(rgb * base.a, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0)); }
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The sky behind the scene: a gradient from a pale horizon to the camera's
// colour overhead, with a soft glow around the sun.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToLight;
uniform vec3 uLightColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = max(dir.y, 0.0);
    vec3 rgb = mix(uHorizon, uZenith, pow(up, 0.55));
    float sun = max(dot(dir, uToLight), 0.0);
    rgb += uLightColor * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(rgb, 1.0);
}
)";

// The 3D view, drawn into its own picture, copied to the screen with its edges
// smoothed (fast approximate antialiasing): where the brightness changes sharply,
// the pixel is blended along the edge; flat areas and fine texture are kept.
inline constexpr const char* kEdgeSmoothFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 m = texture(uScene, uv).rgb;
    vec3 nw = texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb;
    float lm = luma(m), lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.0312, hi * 0.125)) {  // no edge here
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Screens and 3D sprites: a premultiplied texture tinted by the vertex colour.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uOneChannel;  // 1: a coverage picture (glyphs, the white pixel), its one channel read as premultiplied white
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = mix(t, t.rrrr, uOneChannel) * vColor;
}
)";

}  // namespace tv::gl::shaders
