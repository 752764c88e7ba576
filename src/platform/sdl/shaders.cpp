// Shader bodies, kept to what desktop GL 3.3 core and GLES 3.0 both accept.
#include "platform/sdl/shaders.h"

namespace sky::gl::shaders {

// Faces are flat and the light is directional, so the diffuse term, the sky/ground ambient and
// the shadow bias are settled per vertex; a fragment samples its surface texture, looks up its
// shadow and mixes in the fog. Each feature is a define, so that a build computes only what its
// draws use (a software rasteriser runs both sides of every branch): SHADOW 1 takes one bilinear
// compare, 2 four; TEXTURE samples the surface layers; FOG 1 is linear, 2 exponential. HIGH adds
// the sun's highlight per pixel. Linear fog is linear in the view depth, so its factor is worked
// out per vertex and interpolated exactly; only the clamp needs a pixel.
const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aSurface;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uTint;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 vBase;
out vec3 vDiffuse;
#if SHADOW > 0
out vec3 vShadow;
#endif
#ifdef TEXTURE
out vec3 vUv;
#endif
#ifdef HIGH
out vec3 vView;
out vec3 vNormal;
uniform vec3 uEye;
#endif
#if FOG == 1
uniform vec3 uFog;
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(uModel) * aNormal);
    float ndl = max(dot(n, uLightDir), 0.0);
    vec4 c = aColor * uTint;
    // A texture with its own colours keeps them: only the alpha of the tint applies.
    if (aSurface.z > 0.5 && aSurface.w < 0.5) c.rgb = vec3(1.0);
    // Light from the sky above, less from the ground below.
    vec3 hemi = uAmbient * mix(vec3(0.62, 0.58, 0.55), vec3(1.08, 1.1, 1.15), n.y * 0.5 + 0.5);
    vBase = vec4(c.rgb * mix(hemi, vec3(1.0), uUnlit), c.a);
    vDiffuse = c.rgb * uLightColor * ndl * (1.0 - uUnlit);
#ifdef TEXTURE
    vUv = aSurface.xyz;
#endif
#ifdef HIGH
    // Linear in the position, so interpolating it is exact; only its length needs a pixel.
    vView = uEye - world.xyz;
    vNormal = n;
#endif
#if SHADOW > 0
    vec4 l = uLightViewProj * world;
    vShadow = l.xyz / l.w * 0.5 + 0.5;
    vShadow.z -= 0.0008 + 0.002 * (1.0 - ndl);
#endif
    gl_Position = uViewProj * world;
#if FOG == 1
    // The view depth (clip w) stands for the distance, as in the exponential fog.
    vFog = (gl_Position.w - uFog.y) / max(uFog.z - uFog.y, 0.001);
#endif
}
)";

const std::string_view kLitFragment = R"(
in vec4 vBase;
in vec3 vDiffuse;
#if SHADOW > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uTexel;
#endif
#ifdef TEXTURE
in vec3 vUv;
uniform mediump sampler2DArray uSurfaces;
#endif
#ifdef HIGH
in vec3 vView;
in vec3 vNormal;
uniform vec3 uLightDir;
#endif
#if FOG == 1
in float vFog;
#elif FOG == 2
uniform vec3 uFog;
#endif
#if FOG > 0
uniform vec4 uFogColor;
#endif
out vec4 oColor;

#if SHADOW > 0
float Shadow(vec3 p) {
    if (any(greaterThanEqual(abs(p.xy - 0.5), vec2(0.5))) || p.z >= 1.0) return 1.0;
#if SHADOW == 1
    return texture(uShadowMap, p);
#else
    float s = texture(uShadowMap, p + vec3(-uTexel, -uTexel, 0.0));
    s += texture(uShadowMap, p + vec3(uTexel, -uTexel, 0.0));
    s += texture(uShadowMap, p + vec3(-uTexel, uTexel, 0.0));
    s += texture(uShadowMap, p + vec3(uTexel, uTexel, 0.0));
    return s * 0.25;
#endif
}
#endif

void main() {
#if SHADOW > 0
    float lit = mix(1.0, Shadow(vShadow), uShadowStrength);
#else
    float lit = 1.0;
#endif
    vec3 c = vBase.rgb + vDiffuse * lit;
#ifdef HIGH
    // Faces are flat, so the normal needs no normalising; the power of 48 by squarings
    // (x^16 * x^32) is far cheaper per pixel than pow's exp and log.
    vec3 h = uLightDir + normalize(vView);
    float s = max(dot(vNormal, h), 0.0) * inversesqrt(max(dot(h, h), 1e-6));
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    c += vDiffuse * (s * s * s * 0.6 * lit);
#endif
#ifdef TEXTURE
    // Layer 0 is plain white: untextured corners of a textured draw keep their colour.
    c *= texture(uSurfaces, vUv).rgb;
#endif
#if FOG == 1
    c = mix(c, uFogColor.rgb, clamp(vFog, 0.0, 1.0));
#elif FOG == 2
    // The view depth (clip w) stands for the distance: free here, and close to it on screen.
    float f = 1.0 - exp(-uFog.z / gl_FragCoord.w);
    c = mix(c, uFogColor.rgb, f);
#endif
    oColor = vec4(c, vBase.a);
}
)";

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uLightMVP;
void main() { gl_Position = uLightMVP * vec4(aPos, 1.0); }
)";

const std::string_view kDepthFragment = R"(
void main() {}
)";

// The sky on a grid over the screen (SkyGrid), shaded per corner from the corner's direction
// through the view: the colours change slowly over the sky, so the pixels only interpolate.
// Drawn first, over the whole view, before the opaque scene. Below kSkyPlainBelow it is the
// horizon's darkened colour alone (the sun's glow aside), which the view is cleared with.
const std::string_view kSkyVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uInverse;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform float uTurn;
uniform vec3 uSunDir;
uniform vec4 uFogColor;
uniform float uFogOn;
out vec3 vColor;
void main() {
    vec4 far = uInverse * vec4(aPos.xy, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float up = dir.y;
    vec3 sky = mix(uHorizon.rgb, uTop.rgb, pow(clamp(up, 0.0, 1.0), 0.55));
    if (up < 0.0) sky = mix(uHorizon.rgb, uHorizon.rgb * 0.55, clamp(-up * 3.0, 0.0, 1.0));
    // Cloud bands fixed to the sky: they turn with the rotation property.
    float az = atan(dir.z, dir.x) + uTurn;
    float el = clamp(up, 0.0, 1.0);
    float band = sin(az * 5.0 + sin(az * 3.0) * 1.7) * sin(az * 11.0 + el * 9.0) +
                 0.6 * sin(az * 17.0 - el * 23.0);
    float cloud = smoothstep(0.35, 1.1, band) * smoothstep(0.02, 0.12, el) *
                  (1.0 - smoothstep(0.25, 0.55, el));
    sky = mix(sky, vec3(1.0), cloud * 0.75);
    // The sun's wide glow; its disk is drawn apart (kSunVertex).
    float sun = max(dot(dir, uSunDir), 0.0);
    sky += vec3(1.0, 0.9, 0.7) * pow(sun, 12.0) * 0.2;
    sky = mix(sky, uFogColor.rgb, uFogOn * (1.0 - smoothstep(0.0, 0.15, abs(up))) * 0.8);
    vColor = sky;
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// The sun's disk: a small square around the sun's direction on the far plane, added over the
// sky, as faint through the horizon's fog as the sky's own colours.
const std::string_view kSunVertex = R"(
uniform mat4 uViewRotProj;
uniform vec3 uSunDir;
uniform vec3 uSunRight;
uniform vec3 uSunUp;
out vec3 vDir;
void main() {
    int i = gl_VertexID % 6;
    vec2 c = vec2(i == 1 || i == 2 || i == 4 ? 1.0 : -1.0, i == 2 || i == 4 || i == 5 ? 1.0 : -1.0);
    vDir = uSunDir + uSunRight * c.x + uSunUp * c.y;
    gl_Position = (uViewRotProj * vec4(vDir, 1.0)).xyww;
}
)";

const std::string_view kSunFragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform float uFogOn;
out vec4 oColor;
void main() {
    vec3 dir = normalize(vDir);
    float sun = max(dot(dir, uSunDir), 0.0);
    float fog = uFogOn * (1.0 - smoothstep(0.0, 0.15, abs(dir.y))) * 0.8;
    oColor = vec4(vec3(1.0, 0.9, 0.7) * pow(sun, 600.0) * 2.0 * (1.0 - fog), 1.0);
}
)";

const std::string_view kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uMVP;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// MODE, one build each: 0 plain colour, 1 colour times the texture's coverage (text), 2 a
// particle's soft mask (vShape: where it starts to fade, 1 for a rectangle instead of round, how
// much it fades towards the ends), 3 opaque colour (no discard, so that nothing but the colour is
// computed), 4 a rounded panel (vUv: pixels from its centre; vShape: half size, corner radius,
// shadow), 5 colour times a picture whose colour is premultiplied by its alpha (sprites).
const std::string_view kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 oColor;

float RoundBox(vec2 p, vec2 extent, float r) {
    vec2 q = abs(p) - extent + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    vec4 c = vColor;
#if MODE == 4
    float d = RoundBox(vUv, vShape.xy, vShape.z);
    float inside = clamp(0.5 - d, 0.0, 1.0);
    float rim = clamp(vShape.w * 0.18, 1.5, 3.5);
    vec3 body = mix(c.rgb, c.rgb * 0.58, smoothstep(-rim - 0.75, -rim + 0.75, d));
    // A faint sheen along the top edge, fading down the sides (a hard stop at the middle showed
    // as a notch in the border).
    body += vec3(0.10) * smoothstep(-rim * 2.5, -rim, d) *
            smoothstep(0.0, vShape.y * 0.7, vUv.y) * (1.0 - smoothstep(-rim, -rim + 1.0, d));
    float s = max(vShape.w, 0.001);
    float ds = RoundBox(vUv + vec2(0.0, s * 0.4), vShape.xy, vShape.z);
    float shade = 0.38 * (1.0 - smoothstep(-s * 0.5, s, ds)) * (1.0 - inside);
    float a = inside * c.a;
    float outA = a + shade * c.a * c.a;
    if (outA <= 0.003) discard;
    oColor = vec4(body * (a / outA), outA);
#else
#if MODE == 1
    c.a *= texture(uTexture, vUv).r;
#elif MODE == 5
    vec4 t = texture(uTexture, vUv);
    c = vec4(c.rgb * t.rgb / max(t.a, 0.0001), c.a * t.a);
#elif MODE == 2
    vec2 q = abs(vUv * 2.0 - 1.0) * vec2(1.0, vShape.z);
    float r = mix(length(q), max(q.x, q.y), vShape.y);
    c.a *= 1.0 - smoothstep(vShape.x, 1.0, r);
#endif
#if MODE != 3
    if (c.a <= 0.003) discard;
#endif
    oColor = c;
#endif
}
)";

}  // namespace sky::gl::shaders
