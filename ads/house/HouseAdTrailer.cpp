/*
 * Draws the moving parts of a rewarded ad over its card. Attach creates the boxes once and keeps
 * pointers to them in fill_ and gems_; Show then places them from the elapsed time and duration
 * alone, carrying nothing over from the frame before. The layout is written in card pixels, and
 * FromCard turns it into positions relative to the overlay.
 */
#include "ads/house/HouseAdTrailer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace ads::sdk {
namespace {

// The card's picture area in card pixels (400 x 640, y down), where the art generator paints.
constexpr float kCardW = 400, kCardH = 640;
// The bar along the picture's foot.
constexpr float kBarX0 = 46, kBarX1 = 354, kBarY = 364, kBarH = 8;

// Moves the origin from the card's top left corner to the overlay's centre and flips y. With cardY
// -10, card point (200, 200) becomes (0, -10 + 320 - 200) = (0, 110).
eng::Vec2 FromCard(float x, float y, float cardY) {
  return {x - kCardW / 2, cardY + kCardH / 2 - y};
}

eng::Image* Box(eng::GameObject* parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                eng::Color color, int layer) {
  eng::GameObject* obj = eng::World::Create(name, parent);
  obj->SetLocalPosition({at.x, at.y, 0});
  auto* image = obj->AddComponent<eng::Image>();
  image->size = size;
  image->color = color;
  image->layer = layer;
  image->raycastTarget = false;
  return image;
}

struct GemLook {
  float x, y, size;
  eng::Color color;
};
// Where the cave's gems sit (card pixels), how large, in which colour; the larger first, so the
// small ones twinkle in front.
constexpr GemLook kGems[] = {
    {200, 200, 62, {0.24f, 0.88f, 1.0f, 1}}, {120, 270, 38, {1.0f, 0.24f, 0.6f, 1}},
    {290, 280, 42, {0.49f, 1.0f, 0.35f, 1}}, {150, 150, 28, {1.0f, 0.82f, 0.23f, 1}},
    {270, 140, 30, {0.63f, 0.35f, 1.0f, 1}},
};
// The gem texture is a 112-pixel tile around a gem of size 40.
constexpr float kGemTile = 112.0f / 40.0f;

}  // namespace

HouseAdTrailer* HouseAdTrailer::Attach(eng::GameObject* overlay, bool gems, float cardY,
                                       int layer) {
  auto* trailer = overlay->AddComponent<HouseAdTrailer>();
  if (gems) trailer->AddGems(overlay, cardY, layer);
  eng::Vec2 bar = FromCard((kBarX0 + kBarX1) / 2, kBarY, cardY);
  Box(overlay, "HouseAd_Progress", bar, {kBarX1 - kBarX0, kBarH}, {1, 1, 1, 0.3f}, layer);
  // Starts with no width, one layer above the pale track so that it covers it as it grows.
  trailer->fill_ = Box(overlay, "HouseAd_ProgressFill", bar, {0, kBarH}, {1.0f, 0.24f, 0.6f, 1},
                       layer + 1);
  // Sets the opening pose before the first Update. The duration must be above 0 here, or the bar
  // would start full.
  trailer->Show(0, 1);
  return trailer;
}

void HouseAdTrailer::AddGems(eng::GameObject* overlay, float cardY, int layer) {
  auto gemTexture = eng::Texture::Load("Textures/Ads/ad_gem");
  auto sparkleTexture = eng::Texture::Load("Textures/Ads/ad_sparkle");
  for (const GemLook& g : kGems) {
    eng::Vec2 home = FromCard(g.x, g.y, cardY);
    // The box is scaled up for the tile's margin: a gem of size 62 needs 62 * 2.8 = 173.6.
    eng::Image* body = Box(overlay, "HouseAd_Gem", home, {g.size * kGemTile, g.size * kGemTile},
                           g.color, layer);
    body->texture = gemTexture;
    eng::Image* sparkle = Box(overlay, "HouseAd_Sparkle", home, {g.size * 0.7f, g.size * 0.7f},
                              eng::Color::White(), layer);
    sparkle->texture = sparkleTexture;
    gems_.push_back({&body->gameObject(), &sparkle->gameObject(), home, g.size});
  }
}

void HouseAdTrailer::Show(float elapsed, float duration) {
  // A duration of 0 or less counts as finished, which also avoids dividing by zero.
  progress_ = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  float width = (kBarX1 - kBarX0) * progress_;
  fill_->size.x = width;
  eng::Vec3 at = fill_->gameObject().localPosition();
  // A box is placed by its centre, so the centre moves right by half the width to hold the left
  // edge still. At half progress the width is 154 and x is -154 + 77 = -77, leaving the edge at
  // -154.
  fill_->gameObject().SetLocalPosition({(kBarX0 - kCardW / 2) + width / 2, at.y, at.z});
  for (size_t i = 0; i < gems_.size(); ++i) {
    const Gem& g = gems_[i];
    // Offsets each gem by 1.3 radians from the one before, so they don't move in step.
    float phase = static_cast<float>(i) * 1.3f;
    float bob = 0.12f * g.size * std::sin(elapsed * 2.4f + phase);
    float sway = 0.06f * g.size * std::sin(elapsed * 1.1f + phase * 1.7f);
    g.body->SetLocalPosition({g.home.x + sway, g.home.y + bob, 0});
    g.body->SetLocalAngle(9.0f * std::sin(elapsed * 1.6f + phase));
    // The glint runs round the gem's upper edge and flares once a turn.
    float turn = elapsed * 1.8f + phase;
    g.sparkle->SetLocalPosition({g.home.x + sway + 0.45f * g.size * std::cos(turn),
                                 g.home.y + bob + 0.35f * g.size + 0.12f * g.size * std::sin(turn),
                                 0});
    // Maps the sine's -1 to 1 onto an opacity of 0 to 1.
    float flare = 0.5f + 0.5f * std::sin(elapsed * 4.0f + phase * 2.1f);
    g.sparkle->GetComponent<eng::Image>()->color = {1, 1, 1, flare};
  }
}

ENG_COMPONENT(HouseAdTrailer);

}  // namespace ads::sdk
