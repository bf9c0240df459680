/*
 * Holds the GLSL for three passes, each a vertex and fragment pair: meshes in colour, the same
 * meshes as depth only, and the sky. The depth pass reuses the mesh pass's attribute locations,
 * and the mesh fragment shader compares against its result through `shadow_map`. Lighting is
 * worked out on squared colours and returned to display values by a square root. `horizon_color`
 * is already a display value: the mesh shader blends it in after that conversion and the sky
 * writes it unconverted, so far meshes fade to the same colour as the sky behind them.
 */
#include "desktop/WorldShaders.h"

namespace engine::desktop::world_shaders {

// A mat4 attribute fills four locations, so `model` takes 4 to 7 and the normal matrix's columns
// start at 8. `surface.w` picks the kind of surface: between 0.5 and 1.5 the grass colour replaces
// tint and baked colour and forces full opacity; above 1.5 the fragment shader thins the haze.
// `v_shadow` is used without a divide by w, so `shadow_matrix` has to be affine and map straight
// to 0..1.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 baked;
layout(location = 4) in mat4 model;
layout(location = 8) in vec3 normal_x;
layout(location = 9) in vec3 normal_y;
layout(location = 10) in vec3 normal_z;
layout(location = 11) in vec4 tint;
layout(location = 12) in vec4 emission_lit;
layout(location = 13) in vec4 surface;
uniform mat4 view_projection;
uniform mat4 shadow_matrix;
uniform float shadow_normal_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_shadow;
flat out vec4 v_emission_lit;
flat out vec4 v_surface;

float hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

// The lawn's colour at a grid corner: blotches of two greens and a finer grain, worked out per
// vertex of the ground grid so that no pixel pays for a texture.
vec3 grass(vec2 p) {
  vec2 cell = floor(p / 9.0);
  float broad = hash(cell) * 0.6 + hash(floor(p / 31.0)) * 0.4;
  float fine = hash(floor(p / 1.5));
  return mix(vec3(0.14, 0.28, 0.07), vec3(0.24, 0.39, 0.10), broad) * (0.85 + 0.3 * fine);
}

void main() {
  vec4 world = model * vec4(position, 1.0);
  v_normal = mat3(normal_x, normal_y, normal_z) * normal;
  v_world = world.xyz;
  v_uv = uv;
  // The baked occlusion darkens the colour only, never the opacity.
  v_color = surface.w > 0.5 && surface.w < 1.5 ? vec4(grass(world.xz), 1.0) : vec4(tint.rgb * baked.rgb, tint.a);
  // Moved a little along the normal, so that lit faces do not shadow themselves.
  vec3 n = normalize(v_normal);
  v_shadow = (shadow_matrix * vec4(world.xyz + n * shadow_normal_offset, 1.0)).xyz;
  v_emission_lit = emission_lit;
  v_surface = surface;
  gl_Position = view_projection * world;
}
)";

// `v_surface` carries roughness, metalness, a texture switch and the surface kind;
// `v_emission_lit.w` below 0.5 returns early, before tone mapping and fog. Points outside the
// shadow map count as sunlit. Roughness 1 gives a highlight exponent of 2, roughness 0.5 about 90.
// Strong reflection also raises opacity, at most halfway: alpha 0.3 becomes 0.65 when `f` reaches
// 1, so glass turns denser at glancing angles. Fog starts at distance 70 and is squared: at 310
// the ramp is 0.5 and the blend 0.25, full at 550 unless `haze` caps it at 0.55.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_shadow;
flat in vec4 v_emission_lit;
flat in vec4 v_surface;
uniform sampler2D albedo_map;
uniform sampler2DShadow shadow_map;
uniform int shadows;
uniform float shadow_texel;
uniform vec3 camera_position;
uniform vec3 sun_direction;
uniform vec3 sun_color;
uniform vec3 sky_ambient;
uniform vec3 ground_ambient;
uniform vec3 horizon_color;
uniform float fog_amount;
uniform int flat_colours;
out vec4 out_color;

vec3 to_linear(vec3 c) { return c * c; }
vec3 to_display(vec3 c) { return sqrt(max(c, vec3(0.0))); }

// A filmic curve: keeps mid-tones, rolls highlights off instead of clipping them.
vec3 tone_map(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float sun_visibility() {
  if (shadows == 0) return 1.0;
  if (v_shadow.x <= 0.0 || v_shadow.x >= 1.0 || v_shadow.y <= 0.0 || v_shadow.y >= 1.0 ||
      v_shadow.z >= 1.0) return 1.0;
  // Two bilinear comparisons either side of the point: eight texels, a soft edge.
  float d = shadow_texel * 0.75;
  return 0.5 * (texture(shadow_map, v_shadow + vec3(-d, -d, 0.0)) +
                texture(shadow_map, v_shadow + vec3(d, d, 0.0)));
}

void main() {
  vec4 albedo = v_color;
  if (v_surface.z > 0.5) {
    vec4 t = texture(albedo_map, v_uv);
    albedo *= vec4(to_linear(t.rgb), t.a);
  }
  if (flat_colours == 1 || v_emission_lit.w < 0.5) {
    // Unlit surfaces show their colour as authored: markers, bays and lenses read exactly.
    out_color = vec4(to_display(albedo.rgb + v_emission_lit.rgb), albedo.a);
    return;
  }
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 to_eye = camera_position - v_world;
  float distance = length(to_eye);
  vec3 v = to_eye / max(distance, 1e-4);
  vec3 l = -sun_direction;
  float roughness = clamp(v_surface.x, 0.04, 1.0);
  float metal = v_surface.y;
  float ndl = max(dot(n, l), 0.0);
  float sun = ndl * sun_visibility();
  vec3 ambient = mix(ground_ambient, sky_ambient, n.y * 0.5 + 0.5);
  vec3 diffuse = albedo.rgb * (1.0 - metal);
  vec3 f0 = mix(vec3(0.04), albedo.rgb, metal);
  vec3 h = normalize(l + v);
  float shininess = exp2(11.0 * (1.0 - roughness) + 1.0);
  float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
  float facing = 1.0 - max(dot(n, v), 0.0);
  float fresnel = facing * facing * facing * facing * facing;
  vec3 f = f0 + (vec3(1.0) - f0) * fresnel * (1.0 - roughness);
  // Glossy paint and glass mirror the sky above and the ground below.
  vec3 r = reflect(-v, n);
  vec3 reflected = mix(ground_ambient, sky_ambient * 1.4, smoothstep(-0.2, 0.3, r.y));
  vec3 color = diffuse * (ambient + sun_color * sun) + f * highlight * sun_color * sun +
               f * reflected * (1.0 - roughness) + v_emission_lit.rgb;
  float alpha = mix(albedo.a, 1.0, max(f.r, f.g) * 0.5);
  vec3 shown = to_display(tone_map(color));
  float fog = clamp((distance - 70.0) / 480.0, 0.0, 1.0);
  // Distant hills keep some of their colour through the haze.
  float haze = v_surface.w > 1.5 ? 0.55 : 1.0;
  shown = mix(shown, horizon_color, min(fog * fog, haze) * fog_amount);
  out_color = vec4(shown, alpha);
}
)";

// Reads only locations 0 and 4, which must stay equal to those in `kLitVertex` for the same mesh
// and instance attributes to serve both. The offset along the normal is absent here because the
// lit pass applies it when it looks the shadow up.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 4) in mat4 model;
uniform mat4 view_projection;
void main() {
  gl_Position = view_projection * (model * vec4(position, 1.0));
}
)";

// Empty because the rasteriser writes depth by itself; OpenGL ES still needs a fragment shader to
// link the program.
const char* const kDepthFragment = R"(
void main() {
}
)";

// One oversized triangle covers the screen, built from `gl_VertexID` 0 to 2 with no vertex
// attributes. Setting z equal to w puts it at depth 1, so a `GL_LESS` test against a buffer
// cleared to 1 would reject it. The direction stays unnormalised so that it interpolates linearly;
// the fragment shader normalises it per pixel.
const char* const kSkyVertex = R"(
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 inverse_view_projection;
out vec3 v_direction;
void main() {
  vec2 p = corners[gl_VertexID];
  vec4 near_point = inverse_view_projection * vec4(p, -1.0, 1.0);
  vec4 far_point = inverse_view_projection * vec4(p, 1.0, 1.0);
  v_direction = far_point.xyz / far_point.w - near_point.xyz / near_point.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Clouds lie on a flat layer: dividing by `up` stretches them towards the horizon, and the added
// 0.12 keeps that division finite there. They fade in between `up` 0 and 0.18, which hides the
// stretched part. The coordinates leave 0..1 and drift with `time`, one tile along the first axis
// every 250 units, so `noise_map` has to repeat without a seam.
const char* const kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 sky_color;
uniform vec3 horizon_color;
uniform vec3 sun_direction;
uniform sampler2D noise_map;
uniform float time;
out vec4 out_color;

void main() {
  vec3 d = normalize(v_direction);
  float up = d.y;
  vec3 zenith = sky_color * 0.78;
  vec3 color = mix(horizon_color, zenith, pow(clamp(up, 0.0, 1.0), 0.5));
  float toward_sun = max(dot(d, -sun_direction), 0.0);
  float t2 = toward_sun * toward_sun, t4 = t2 * t2, t8 = t4 * t4;
  color += vec3(1.0, 0.9, 0.7) * (smoothstep(0.9994, 0.9998, toward_sun) * 2.0 + t8 * t4 * 0.18);
  if (up > 0.0) {
    vec2 p = d.xz / (up + 0.12) * 0.35 + vec2(time * 0.004, time * 0.0015);
    vec4 noise = texture(noise_map, p);
    float cloud = noise.r * 0.65 + noise.g * 0.35;
    float cover = smoothstep(0.52, 0.78, cloud) * smoothstep(0.0, 0.18, up);
    vec3 cloud_color = mix(vec3(0.80, 0.83, 0.88), vec3(1.0), smoothstep(0.6, 0.9, cloud));
    color = mix(color, cloud_color, cover * 0.85);
  }
  out_color = vec4(color, 1.0);
}
)";

}  // namespace engine::desktop::world_shaders
