// The brush painter's program (GLSL ES 1.00). The brush picture gives only the shape (its
// alpha); the colours come from the target picture under the brush.
//
// The target stands still on the canvas, so which target texel a canvas pixel reveals does
// not depend on where the stamp is: the vertex stage finds it from the vertex's canvas
// position and the target's bottom-left corner there (one value for every stamp), and any
// number of stamps can go in one draw call.
//
// Premultiplied alpha: every texture holds premultiplied colour and the canvas keeps it
// that way, because the canvas is shown with (ONE, ONE_MINUS_SRC_ALPHA).
//   Paint blends with (ONE, ZERO): the target texel, already premultiplied, is written as
//   it is, so opaque target pixels land in the canvas byte for byte and fully transparent
//   ones write (0, 0, 0, 0).
//   Erase blends with (ZERO, ZERO): whatever this stage outputs, the pixel becomes
//   (0, 0, 0, 0); only the two discards below decide where it happens.
//   The soft brush fades the straight alpha, which in premultiplied form means scaling all
//   four channels, so the canvas never holds a colour brighter than its alpha.
#pragma once

inline constexpr const char* ScribbleShader_vert = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform vec2 v_origin_target;
uniform vec2 v_scale_target;  // 1 / the target's size in pixels
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_texCoord2;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    vec2 fromCorner = a_position - v_origin_target;
    v_texCoord2 = vec2(fromCorner.x * v_scale_target.x, 1.0 - fromCorner.y * v_scale_target.y);
}
)";

inline constexpr const char* ScribbleShader_frag = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_texCoord2;

uniform sampler2D s_texture_brush;
uniform float f_alpha_value_brush;

uniform sampler2D s_texture_target;
uniform float f_alpha_value_target;

uniform int v_solid_brush;

void main() {
    vec2 uv = v_texCoord;
    vec4 brush = texture2D(s_texture_brush, uv);
    if (brush.a <= f_alpha_value_brush) discard;

    vec4 target = texture2D(s_texture_target, v_texCoord2);
    if (target.a < f_alpha_value_target) discard;

    vec4 color = v_fragmentColor * target;
    if (v_solid_brush == 0) color *= length(uv) * 0.5;
    gl_FragColor = color;
}
)";

// Where some stamp of a solid brush surely reaches (its brush pixels there are all opaque),
// a stroke writes what any stamp would: the target texel under the pixel, by the same tests
// of the target. Drawn with the painter's vertex stage; the target is the quad's texture.
inline constexpr const char* ScribbleShader_reveal_frag = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec2 v_texCoord2;

uniform sampler2D u_texture;
uniform float f_alpha_value_target;

void main() {
    vec4 target = texture2D(u_texture, v_texCoord2);
    if (target.a < f_alpha_value_target) discard;
    gl_FragColor = v_fragmentColor * target;
}
)";
