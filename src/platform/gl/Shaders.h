/*
 * Holds the GLSL text of the renderer's programs as constants. Some pieces are not complete alone:
 * SKY_FUNCTIONS and TONE_MAP are placeholders for the text of kSkyFunctions and kToneMap, and
 * SHADOWS and LOCAL_LIGHTS need values before compiling, since they choose the variant. The sky
 * functions use uniforms they do not declare, so the host shader must declare these above the
 * placeholder. Vertex outputs and fragment inputs meet by name and type, so a change to one side
 * needs the same change on the other. The mesh, screen and sprite colours come out premultiplied
 * by alpha, which the blending has to match.
 */
#pragma once
// GLSL sources of the renderer, written once for GLSL 3.30 and GLSL ES 3.00:
// the header line (version, precision) is prepended at compile time.
namespace tv::gl::shaders {

// The sky's own look, shared by the sky and the clear coat that mirrors it.
inline constexpr const char* kSkyFunctions = R"(
float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise2(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x), mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}
// Along `dir`: the gradient from the horizon to the zenith; by day the sun's glow and soft clouds (of
// `octaves` layers of noise); by night (uNight) stars and the moon, low in the moonlight's quarter.
// How high the place's skyline stands (radians above the horizon) toward azimuth `a`, and (in w) how
// lit a window there is at night. 1 city, 2 harbour, 3 desert, 4 mountains, 5 hills.
vec2 skyline(float a, float up) {
    if (uBackdrop == 1) {
        float cell = floor(a * 26.0);
        float h = 0.025 + 0.09 * hash12(vec2(cell, 3.0)) * hash12(vec2(cell, 7.0) * 1.7);
        vec2 win = vec2(fract(a * 26.0 * 6.0), fract(up * 160.0));
        float lit = step(0.55, hash12(floor(vec2(a * 156.0, up * 160.0)))) * step(0.3, win.x) * step(0.4, win.y);
        return vec2(h, lit);
    }
    if (uBackdrop == 2) {
        float cell = floor(a * 18.0);
        float h = 0.018 + 0.02 * hash12(vec2(cell, 1.0));
        float crane = step(0.82, hash12(vec2(floor(a * 9.0), 5.0)));
        float f = fract(a * 9.0);
        h = max(h, crane * (step(abs(f - 0.3), 0.012) * 0.16 + step(abs(up - 0.15), 0.006) * step(0.15, f) * step(f, 0.8) * 0.16));
        return vec2(h, 0.0);
    }
    if (uBackdrop == 3) return vec2(0.012 + 0.06 * smoothstep(0.52, 0.6, noise2(vec2(a * 2.5, 1.0))) + 0.01 * noise2(vec2(a * 30.0, 2.0)), 0.0);
    if (uBackdrop == 4) {
        float r = 1.0 - abs(noise2(vec2(a * 3.0, 4.0)) * 2.0 - 1.0);
        return vec2(0.03 + 0.11 * r * r + 0.025 * noise2(vec2(a * 14.0, 6.0)), 0.0);
    }
    if (uBackdrop == 5) return vec2(0.015 + 0.035 * noise2(vec2(a * 2.0, 8.0)), 0.0);
    return vec2(-1.0, 0.0);
}

vec3 skyColour(vec3 dir, int octaves) {
    vec3 rgb = mix(uHorizon, uZenith, pow(max(dir.y, 0.0), 0.55));
    if (uNight < 0.5) {
        float sun = max(dot(dir, uToLight), 0.0);
        rgb += uLightColor * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
        if (dir.y > 0.0) {
            vec2 p = dir.xz / (dir.y + 0.12) * 0.9;
            float c = 0.0, a = 0.55;
            for (int i = 0; i < octaves; ++i) {
                c += a * noise2(p);
                p = p * 2.1 + vec2(5.2, 1.3);
                a *= 0.5;
            }
            c = smoothstep(0.42, 0.78, c) * smoothstep(0.0, 0.18, dir.y);
            vec3 cloud = mix(vec3(1.0), uHorizon, 0.2) * (0.92 + 0.08 * uLightColor);
            rgb = mix(rgb, cloud, c * 0.9);
        }
    } else {
        vec3 moon = normalize(vec3(uToLight.x, 0.0, uToLight.z) + vec3(0.0, 0.45, 0.0));
        float m = max(dot(dir, moon), 0.0);
        if (dir.y > 0.0) {
            vec2 cell = dir.xz / (dir.y + 0.35) * 60.0;
            float h = hash12(floor(cell));
            vec2 f = fract(cell) - 0.5;
            float star = step(0.975, h) * smoothstep(0.18, 0.0, length(f)) * (0.4 + 0.6 * fract(h * 37.0));
            rgb += vec3(star) * smoothstep(0.0, 0.15, dir.y) * (1.0 - smoothstep(0.99, 0.999, m));
        }
        rgb += uLightColor * pow(m, 60.0) * 0.25;
        rgb = mix(rgb, vec3(0.96, 0.95, 0.88), smoothstep(0.99965, 0.99975, m));
    }
    if (uBackdrop > 0 && dir.y < 0.2) {
        // The place far off: a silhouette a little darker than the haze it stands in, from the ground's
        // far edge (below the true horizon, seen from above) up to its skyline.
        float a = atan(dir.x, dir.z) / 3.14159265 + 1.0;
        float up = asin(clamp(dir.y, -1.0, 1.0));
        vec2 s = skyline(a, up);
        if (up < s.x && (uBackdrop != 2 || up >= 0.0)) {  // the harbour's sheds stand across the water
            vec3 far = uNight > 0.5 ? uZenith * 0.6 : mix(uHorizon, mix(uHorizon, uZenith, 0.5) * vec3(0.7, 0.74, 0.8), 0.55);
            if (uBackdrop == 3) far = mix(uHorizon, vec3(0.76, 0.56, 0.42), 0.45);
            if (uBackdrop == 5) far = mix(uHorizon, vec3(0.42, 0.55, 0.4), 0.45);
            rgb = far + (uNight > 0.5 ? vec3(1.0, 0.8, 0.45) * s.y * 0.5 : vec3(0.0));
        }
    }
    return rgb;
}
)";

// A soft shoulder over the brightest tones, so sunlit white keeps its shading instead of clipping.
inline constexpr const char* kToneMap = R"(
vec3 toneMap(vec3 c) {
    vec3 over = max(c - 0.75, 0.0);
    return min(c, 0.75) + over / (1.0 + over * 4.0);
}
)";

// The scene: Lambert diffuse with a hemisphere ambient, a Blinn-Phong
// highlight scaled by shininess, emissive glow, the sun's shadow and fog.
// SHADOWS is 0 (none), 1 (one hardware-filtered tap) or 2 (4x4 filtered taps); LOCAL_LIGHTS the number
// of lamps near the camera it adds (0: a scene with none lit uses the variant without them). The
// variant without shadows is Low's: it leaves out the clear coat's mirror of the sky too.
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
uniform mat4 uLightViewProjNear;  // the finer shadow map's, over the view's first metres
uniform float uNormalOffsetNear;
uniform float uTime;  // seconds, for what moves by itself
uniform float uSway;  // metres a tree's crown leans at its top in the wind
uniform float uWave;  // metres a flag's free end flutters
// The clear coat's mirror image of the sky, worked out at the vertices (the models are fine enough for
// it): the software renderer would pay for the sky's noise at every pixel of the paint.
uniform float uReflect;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uGroundAmbient;
uniform float uNight;
uniform int uBackdrop;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPos;
out vec4 vShadowNear;
out vec4 vMirror;  // the sky seen in the coat, and how much of it shows
SKY_FUNCTIONS
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
#if SHADOWS > 0
    // Two slow waves of wind, out of step from tree to tree; the foot stays put.
    float lift = clamp((world.y - 1.0) / 3.0, 0.0, 1.0);
    world.xz += uSway * lift * vec2(sin(uTime * 1.7 + world.x * 0.31 + world.z * 0.17), sin(uTime * 1.1 + world.z * 0.29) * 0.6);
    // A flag: waves running out from the pole along the cloth, growing toward its free end, across it.
    float free = aPos.x + 0.5;
    vec3 across = normalize(uModel[2].xyz);
    world.xyz += across * (uWave * free * (sin(uTime * 5.3 - free * 7.0 + uModel[3].x) * 0.8 + sin(uTime * 8.1 - free * 11.0) * 0.2));
#endif
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uUvScale;
    vShadowPos = uLightViewProj * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    vShadowNear = uLightViewProjNear * vec4(world.xyz + vNormal * uNormalOffsetNear, 1.0);
    vMirror = vec4(0.0);
#if SHADOWS > 0
    if (uReflect > 0.0) {
        // Schlick's Fresnel: strongest at a grazing angle; below the horizon the ground's dim colour.
        vec3 v = normalize(uCameraPos - world.xyz);
        vec3 r = reflect(-v, vNormal);
        vec3 mirrored = r.y >= 0.0 ? skyColour(r, 1) : mix(uHorizon, uGroundAmbient * uAmbient * 0.6, min(-r.y * 5.0, 1.0));
        float f = 0.04 + 0.96 * pow(1.0 - max(dot(vNormal, v), 0.0), 5.0);
        vMirror = vec4(mirrored, uReflect * mix(0.08, 0.6, f));
    }
#endif
    gl_Position = uViewProj * world;
}
)";

// The order of steps matters: light, mirrored sky, fog, tone curve, and multiplication by alpha
// last, because the earlier steps work on plain colour. A face turned from the sun skips the
// shadow lookup and loses its highlight as well. sunVisibility takes the near map first, then the
// wide one, and counts a point outside both as lit. With uShadowDistance 100, the wide map's
// shadow fades from 80 to 100 and is half gone at 90. A lamp of range 20 seen from 5 has fall
// 0.75, squared to 0.5625. Ground 10 m inside its outline is at least half haze.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPos;
in vec4 vShadowNear;
in vec4 vMirror;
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
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform float uNight;
uniform int uBackdrop;
// Lamps near the camera (LOCAL_LIGHTS of them, the unused ones dark): position and range, colour, and
// for a spot its axis with the cosine of its half-angle (below -1: all round).
#if LOCAL_LIGHTS > 0
uniform vec4 uLocalPos[LOCAL_LIGHTS];
uniform vec3 uLocalColor[LOCAL_LIGHTS];
uniform vec4 uLocalDir[LOCAL_LIGHTS];
#endif
#if SHADOWS > 0
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform highp sampler2DShadow uShadowNear;  // finer, over the view's first metres
uniform vec2 uShadowNearTexel;
#endif
layout(location = 0) out vec4 fragColor;
TONE_MAP

float sunVisibility(float dist) {
#if SHADOWS == 0
    return 1.0;
#else
    // The finer map where it reaches (its filter's width inside its edges): one tap at Medium, four
    // (its texels are small enough) at High.
    vec3 q = vShadowNear.xyz / vShadowNear.w * 0.5 + 0.5;
    if (q.x > 0.01 && q.x < 0.99 && q.y > 0.01 && q.y < 0.99 && q.z < 1.0) {
#if SHADOWS == 1
        return texture(uShadowNear, q);
#else
        vec2 t = uShadowNearTexel * 0.5;
        return 0.25 * (texture(uShadowNear, vec3(q.xy + vec2(-t.x, -t.y), q.z)) + texture(uShadowNear, vec3(q.xy + vec2(t.x, -t.y), q.z)) +
                       texture(uShadowNear, vec3(q.xy + vec2(-t.x, t.y), q.z)) + texture(uShadowNear, vec3(q.xy + vec2(t.x, t.y), q.z)));
#endif
    }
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
    vec3 lamps = vec3(0.0);
#if LOCAL_LIGHTS > 0
    // A variant of its own with a fixed count the compiler unrolls: a loop to a count known only while
    // drawing reads the lamps' arrays by a varying index, which costs a software renderer dearly.
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec3 d = uLocalPos[i].xyz - vWorldPos;
        float len = length(d);
        float fall = max(1.0 - len / uLocalPos[i].w, 0.0);
        // A spot (a headlight's beam) eases in over its first metres, so that a wall just in front of the
        // car is lit, not burnt white, and its light fades softly toward the edge of its cone.
#if SHADOWS == 0
        // Low's lamp: a spot's cone ramps straight from nothing at its edge to full 12 degrees in (a
        // 30-degree beam), and the light falls the same on every face near it (a pool on the ground reads
        // as it should), at about what the ground takes at High.
        float cone = uLocalDir[i].w < -1.0 ? 1.0 : clamp((dot(-d, uLocalDir[i].xyz) / len - uLocalDir[i].w) * 9.0, 0.0, 1.0) * min(len * 0.2, 1.0);
        lamps += uLocalColor[i] * (fall * fall * cone * 0.6);
#else
        // Here a face turned to the lamp takes more of its light than the ground does: for a spot that
        // part eases in over 13 m, so that a wall just ahead keeps its shading under the tone's shoulder
        // while the pool on the ground stays as bright; and the beam fades from near its axis all the
        // way to its edge.
        vec3 l = d / max(len, 1e-4);
        bool spot = uLocalDir[i].w > -1.0;
        float cone = spot ? smoothstep(uLocalDir[i].w, 1.0, dot(-l, uLocalDir[i].xyz)) : 1.0;
        float facing = max(dot(n, l), 0.0) * (spot ? min(len * 0.06, 0.8) : 0.8) + 0.2;
        lamps += uLocalColor[i] * (fall * fall * cone * (2.0 - cone) * facing);
#endif
    }
#endif
    vec3 rgb = base.rgb * (ambient + uLightColor * ndl * sun + lamps) + uLightColor * highlight * sun + uEmissive;
#if SHADOWS > 0
    // A branch the software renderer pays for at every pixel, taken or not: Low leaves it out.
    if (uReflect > 0.0) {
        // The sky mirrored in the coat (from the vertices), the sun's sharp spot on top.
        rgb = mix(rgb, vMirror.rgb, vMirror.a);
        rgb += uLightColor * pow(max(dot(n, h), 0.0), 600.0) * uReflect * 2.0 * sun;
        base.a = mix(base.a, 1.0, vMirror.a);
    }
#endif
    float fog = smoothstep(uFogRange.x, uFogRange.y, dist);
    if (uIsGround > 0.5) {
        vec2 toEdge = min(vWorldPos.xz - uGroundBounds.xy, uGroundBounds.zw - vWorldPos.xz);
        fog = max(fog, 1.0 - smoothstep(0.0, 20.0, min(toEdge.x, toEdge.y)));
    }
    rgb = mix(rgb, uFogColor, fog);
#if SHADOWS > 0
    rgb = toneMap(rgb);  // Low leaves it out: every pixel counts on a software renderer
#endif
    fragColor = vec4(rgb * base.a, base.a);
}
)";

// Carries nothing but positions into the light's view, reading the same attribute 0 as
// kMeshVertex. There is one light matrix, so one pass fills one map, and it has to be the matrix
// kMeshVertex later gets for that map; otherwise the depths compared there would belong to
// different places. The push along the normal that keeps a surface from shading itself is applied
// in kMeshVertex at lookup, not here, so the map holds the true surface. Sway and flutter are not
// applied either: a caster's shadow keeps the shape the mesh has at rest.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// Empty on purpose: the depth that the shadow map needs is written by the pipeline from the
// interpolated position, and no colour output is declared. The stage is still supplied because
// OpenGL ES 3.0 does not link a program without a fragment shader. Nothing is discarded and no
// texture is read, so a shadow has the outline of the mesh's triangles, even where the texture is
// transparent. Work added here would be paid for at each covered pixel of the map.
inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The sky behind the scene: a gradient from a pale horizon to the camera's colour overhead, with the
// sun's glow and clouds by day, stars and the moon by night.
inline constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// kSkyVertex makes one triangle from vertex numbers 0, 1 and 2, with corners (-1,-1), (3,-1) and
// (-1,3), which covers the screen without a vertex buffer. Here each pixel is taken back to a
// point on the far plane, and the line from the camera to it gives the direction, so uInvViewProj
// and uCameraPos must belong to the same camera. water() meets the plane y = 0: from height 2 with
// dir.y -0.1 the factor is 20. The lower limits on height and slope keep that division finite at
// the horizon. With uCloudLayers 0 no clouds appear.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uNight;
uniform int uBackdrop;
uniform int uCloudLayers;
uniform float uTime;  // seconds, for the water's ripples (Low holds it still)
layout(location = 0) out vec4 fragColor;
SKY_FUNCTIONS
TONE_MAP
// The harbour's water past the quay's edge, at the ground's height: deep green-blue with ripples
// drifting over it, mirroring the sky more the flatter it is seen.
vec3 water(vec3 dir) {
    vec2 at = uCameraPos.xz + dir.xz * (max(uCameraPos.y, 0.5) / max(-dir.y, 1e-3));
    float ripple = noise2(at * 0.45 + vec2(uTime * 0.35, uTime * 0.2)) * 0.6 + noise2(at * 1.3 - vec2(uTime * 0.5, 0.0)) * 0.4;
    float facing = min(-dir.y * 3.0, 1.0);
    vec3 mirrored = mix(uHorizon, uZenith, 0.25 + 0.3 * ripple);
    vec3 deep = vec3(0.07, 0.2, 0.25) * (0.85 + 0.3 * ripple) * (uNight > 0.5 ? 0.35 : 1.0);
    return mix(mirrored, deep, facing * 0.8);
}
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 rgb = skyColour(dir, uCloudLayers);
    if (uBackdrop == 2 && dir.y < 0.0) rgb = water(dir);
    fragColor = vec4(toneMap(rgb), 1.0);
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

// Differs from kUiVertex in taking positions with three coordinates; its outputs are the same, so
// kUiFragment fits both. One matrix is applied and nothing is turned toward the camera here, so
// the corners must already face it when they arrive, and uProj has to include the view as well as
// the projection. The colour is multiplied by its alpha at the corners: red at alpha 0.5 goes on
// as (0.5, 0, 0, 0.5). Interpolating such values keeps the hue of a fully transparent corner from
// bleeding into its neighbours. No fog is mixed in, so distance does not pale a sprite.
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

// Texture and vertex colour are both premultiplied, so their plain product is premultiplied too
// and needs blending with factors ONE and ONE_MINUS_SRC_ALPHA; multiplying by alpha again would
// darken soft edges. uOneChannel is a switch and must be exactly 0 or 1, as a value between would
// mix the two readings. A one-channel red texture samples as (r, 0, 0, 1), so without the switch a
// glyph would come out as a solid box. With it, coverage 0.25 under the colour (0.5, 0, 0, 0.5)
// gives (0.125, 0, 0, 0.125).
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
