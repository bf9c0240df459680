/*
 * Walks the UI objects in draw order and turns their images, sliders and texts into shapes for the
 * batch, which must already have begun its layer. For each object, draw() combines animation,
 * button press and placement into one transform and passes fading on as alpha, so the drawing
 * methods work in the object's plain rectangle. The focus ring comes last, and the transform is
 * then set back to identity for whoever uses the batch next.
 */
#include "desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "desktop/TextureCache.h"
#include "desktop/UiBatch.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimated.h"
#include "platform/ui/UiGeometry.h"

namespace engine::desktop {
namespace {

// The point where a ray from the rectangle's centre at `angle` (radians, y up) leaves it.
glm::vec2 edge_point(const Rect& r, float angle) {
  // The ray ends at whichever side it meets first. For a 200 x 100 rectangle at 45 degrees, tx is
  // 141 and ty is 70.7, so the point lies (50, 50) from the centre. A direction almost parallel to
  // an axis gets a huge distance on the other, which leaves the choice to the side it can reach.
  const glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
  const glm::vec2 dir{std::cos(angle), std::sin(angle)};
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return glm::vec2{r.x, r.y} + half + dir * std::min(tx, ty);
}

// A held button and everything on it shrink a little towards the button's centre, so the press
// shows under the finger whatever the button's colours are.
glm::mat3 press_map(const GameObject& object) {
  constexpr float kPressedScale = 0.93f;
  // The search starts at the object and climbs, so a label shrinks together with the button that
  // holds it. The nearest pressed, interactable button decides; others on the way are passed over.
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const auto* button = o->get_component<Button>();
    if (button == nullptr || !button->pressed() || !button->interactable()) continue;
    const auto* rt = o->get_component<RectTransform>();
    if (rt == nullptr) break;
    const Rect r = rt->canvas_rect();
    const glm::vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = kPressedScale;
    // This shift keeps the centre in place: with the centre at x = 100, 100 maps to 93 + 7 = 100,
    // and an edge at 200 moves in to 186 + 7 = 193.
    m[2] = glm::vec3(c * (1.0f - kPressedScale), 1.0f);
    return m;
  }
  return glm::mat3(1.0f);
}

}  // namespace

Color UiRenderer::outline_for(const Color& ink) {
  // Light text gets a dark rim and dark text a light one, so neither sinks into the world.
  const float luminance = 0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b;
  // White has luminance 1 and gets the dark rim; pure red has 0.2126 and gets the light one. The
  // rim's alpha follows the ink's, so both fade together.
  return luminance > 0.45f ? Color{0.05f, 0.05f, 0.1f, 0.85f * ink.a}
                           : Color{1, 1, 1, 0.55f * ink.a};
}

// Looks for words inside the name, whatever their case: "UpperLeft" gives horizontal 0 and
// vertical 1. An axis without a known word stays centred.
TextAlign UiRenderer::alignment_of(const std::string& text) {
  std::string a;
  for (char c : text) a.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  TextAlign align;
  if (a.find("left") != std::string::npos) align.horizontal = 0;
  if (a.find("right") != std::string::npos) align.horizontal = 1;
  if (a.find("upper") != std::string::npos || a.find("top") != std::string::npos) {
    align.vertical = 1;
  }
  if (a.find("lower") != std::string::npos || a.find("bottom") != std::string::npos) {
    align.vertical = 0;
  }
  return align;
}

void UiRenderer::draw(const std::vector<GameObject*>& order, const Button* hovered,
                      const GameObject* focused) {
  for (GameObject* object : order) {
    const UiLook look = UiAnimated::look_of(*object);
    // Skips fully faded objects, and a NaN alpha too. Each remaining object must have a
    // RectTransform, as the next line uses it unchecked.
    if (!(look.alpha > 0.0f)) continue;
    const Rect r = object->get_component<RectTransform>()->canvas_rect();
    // Applied from right to left: the object's own placement first, then the press, then the
    // animation, so an animated panel carries its pressed button along.
    batch_.set_transform(look.map * press_map(*object) * UiGeometry::to_canvas(*object));
    Color tint = Color::white();
    if (const auto* button = object->get_component<Button>(); button && button->enabled()) {
      // The button's state colour reaches only images; sliders and texts below receive just the
      // fade.
      tint = button->state_color(button == hovered);
    }
    tint.a *= look.alpha;
    for (const auto& component : object->components()) {
      if (!component->alive() || !component->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        draw_image(*image, r, tint);
      } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
        draw_slider(*slider, r, look.alpha);
      } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
        draw_text(*text, r, look.alpha);
      }
    }
  }
  if (focused != nullptr) draw_focus(*focused);
  batch_.set_transform(glm::mat3(1.0f));
}

// A bright ring with a dark rim around the focused button, drawn over everything so that a
// panel's frame cannot hide it, and readable on light and dark buttons alike. It moves and fades
// with the button as the button's panel slides or fades in.
void UiRenderer::draw_focus(const GameObject& focused) {
  constexpr float kGap = 4.0f, kRing = 5.0f, kRim = 2.0f;
  const UiLook look = UiAnimated::look_of(focused);
  if (!(look.alpha > 0.0f)) return;
  const Rect r = focused.get_component<RectTransform>()->canvas_rect();
  batch_.set_transform(look.map * press_map(focused) * UiGeometry::to_canvas(focused));
  // From the button outwards there are 4 pixels of gap, 5 of ring and 2 of rim, 11 in all. Since
  // frame() draws inwards, each rectangle is grown to the outer edge of its band.
  const float out = kGap + kRing + kRim;
  batch_.frame({r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out},
               Color{0.05f, 0.05f, 0.1f, 0.9f * look.alpha}, kRim);
  const float ring = kGap + kRing;
  batch_.frame({r.x - ring, r.y - ring, r.width + 2 * ring, r.height + 2 * ring},
               Color{1.0f, 0.82f, 0.1f, look.alpha}, kRing);
}

void UiRenderer::draw_image(const Image& image, const Rect& r, const Color& tint) {
  Color color = image.color * tint;
  unsigned texture = 0;
  if (const Sprite* sprite = image.sprite.get()) {
    color = color * sprite->tint();
    if (sprite->texture()) texture = batch_.textures().get(sprite->texture()->file());
  }
  const float amount = image.fill_amount();
  if (const Sprite* sprite = image.sprite.get();
      sprite && image.fillMethod == FillMethod::None && sprite->border() != glm::vec4(0)) {
    // Borders count only for an image without a fill method; a partly filled one takes the plain
    // paths below.
    draw_sliced(r, *sprite, color, texture);
    return;
  }
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // The texture range is cut together with the rectangle, so the picture is uncovered rather
      // than squeezed: 0.25 of a width of 200 draws 50 pixels showing the picture's left quarter.
      batch_.rect({r.x, r.y, r.width * amount, r.height}, color, texture, {0, 0}, {amount, 1});
      return;
    case FillMethod::Vertical:
      batch_.rect({r.x, r.y, r.width, r.height * amount}, color, texture, {0, 0}, {1, amount});
      return;
    case FillMethod::Radial:
      draw_radial(r, amount, color, texture);
      return;
    default:
      batch_.rect(r, color, texture);
  }
}

// Corners keep their size and only the middle stretches, so a rounded button stays round at any
// size. Borders too big for the rectangle shrink evenly to fit.
void UiRenderer::draw_sliced(const Rect& r, const Sprite& sprite, const Color& color,
                             unsigned texture) {
  if (r.width <= 0 || r.height <= 0) return;
  const glm::vec2 tex(batch_.textures().size_of(texture));
  // The border holds left, bottom, right and top in texture pixels. Dividing by the texture's size
  // gives the cuts in the picture, and dividing by pixels_per_unit() gives the widths on the
  // canvas.
  const glm::vec4 b = sprite.border();
  const glm::vec2 uv_lo{b.x / tex.x, b.y / tex.y}, uv_hi{1 - b.z / tex.x, 1 - b.w / tex.y};
  glm::vec4 side = b / sprite.pixels_per_unit();
  // One factor serves both axes, so corners keep their proportions. Borders of 30 + 30 in a width
  // of 40 give 40 / 60, so each side becomes 20 and the middle column has no width, which rect()
  // drops. The small minimum avoids dividing by zero when an axis has no border.
  const float fit = std::min({1.0f, r.width / std::max(side.x + side.z, 1e-3f),
                              r.height / std::max(side.y + side.w, 1e-3f)});
  side *= fit;
  const float xs[4] = {r.x, r.x + side.x, r.x + r.width - side.z, r.x + r.width};
  const float ys[4] = {r.y, r.y + side.y, r.y + r.height - side.w, r.y + r.height};
  const float us[4] = {0, uv_lo.x, uv_hi.x, 1};
  const float vs[4] = {0, uv_lo.y, uv_hi.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      batch_.rect({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, color, texture,
                  {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
    }
  }
}

// Filled clockwise from twelve o'clock, as countdown rings and round gauges empty.
void UiRenderer::draw_radial(const Rect& r, float amount, const Color& color, unsigned texture) {
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  const float start = std::numbers::pi_v<float> * 0.5f;
  const float end = start - amount * kTau;
  std::vector<float> angles{start};
  // The corners, so that each wedge's outer side lies along one edge of the rectangle.
  const float corner = std::atan2(r.height, r.width);
  const float pi = std::numbers::pi_v<float>;
  for (float c : {corner, pi - corner, corner - pi, -corner}) {
    // The sweep runs from 90 degrees down to as low as -270 for a full circle, so each corner is
    // also tried whole turns away: the one at 135 degrees is met as -225. A quarter fill of a
    // square keeps only the corner at 45, giving two wedges, 90 to 45 and 45 to 0.
    for (int turn = -2; turn <= 1; ++turn) {
      const float a = c + kTau * static_cast<float>(turn);
      if (a < start && a > end) angles.push_back(a);
    }
  }
  // The start stays first; descending angles run clockwise, so neighbours in the list bound one
  // wedge.
  std::sort(angles.begin() + 1, angles.end(), std::greater<>());
  angles.push_back(end);
  const glm::vec2 lo{r.x, r.y}, size{r.width, r.height};
  const glm::vec2 centre = lo + size * 0.5f;
  std::vector<glm::vec2> points, uvs;
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    for (const glm::vec2& p : {centre, edge_point(r, angles[i]), edge_point(r, angles[i + 1])}) {
      points.push_back(p);
      // Texture coordinates come from the place in the whole rectangle, so the picture stays still
      // while the wedge changes.
      uvs.push_back((p - lo) / size);
    }
  }
  batch_.triangles(points, uvs, color, texture);
}

void UiRenderer::draw_slider(const Slider& slider, const Rect& r, float alpha) {
  const float n = slider.normalized();
  // A NaN would pass through std::clamp, so a value that is not finite shows as an empty slider.
  const float t = std::isfinite(n) ? std::clamp(n, 0.0f, 1.0f) : 0.0f;
  const float track_h = std::max(r.height * 0.35f, 2.0f);
  const Rect track{r.x, r.y + (r.height - track_h) * 0.5f, r.width, track_h};
  batch_.rect(track, {0.08f, 0.1f, 0.14f, 0.55f * alpha});
  batch_.rect({track.x, track.y, track.width * t, track.height}, {0.33f, 0.78f, 0.42f, alpha});
  const float knob = r.height;
  // The knob's centre follows the end of the filled part, so at either end half of it sticks out:
  // for a slider 200 x 20 at full, it spans 190 to 210.
  const Rect handle{r.x + r.width * t - knob * 0.5f, r.y, knob, knob};
  batch_.rect(handle, {1, 1, 1, alpha}, batch_.textures().disc());
}

void UiRenderer::draw_text(const Text& text, const Rect& r, float alpha) {
  Color ink = text.color;
  // Faded before outline_for() sees it, so that the rim takes on the same fade.
  ink.a *= alpha;
  batch_.text(r, text.drawn(), static_cast<float>(text.current_font_size()), ink,
              alignment_of(text.alignment), outline_for(ink));
}

}  // namespace engine::desktop
