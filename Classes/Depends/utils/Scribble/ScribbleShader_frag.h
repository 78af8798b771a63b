// Fragment stage of the brush painter (GLSL ES 1.00), used with the engine's standard
// vertex stage. The brush picture gives only the shape (its alpha); the colours come from
// the target picture under the brush.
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

inline constexpr const char* ScribbleShader_frag = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D s_texture_brush;
uniform vec2 v_texSize_brush;
uniform float f_alpha_value_brush;

uniform sampler2D s_texture_target;
uniform vec2 v_texSize_target;
uniform float f_alpha_value_target;

uniform vec2 v_texCoord_target;
uniform int v_solid_brush;

void main() {
    vec2 uv = v_texCoord;
    vec4 brush = texture2D(s_texture_brush, uv);
    if (brush.a <= f_alpha_value_brush) discard;

    vec2 uv2 = (v_texCoord_target + uv * v_texSize_brush) / v_texSize_target;
    vec4 target = texture2D(s_texture_target, uv2);
    if (target.a < f_alpha_value_target) discard;

    vec4 color = v_fragmentColor * target;
    if (v_solid_brush == 0) color *= length(uv) * 0.5;
    gl_FragColor = color;
}
)";
