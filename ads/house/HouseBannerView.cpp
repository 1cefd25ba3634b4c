/*
 * A banner strip that is drawn only while it is loaded, not hidden and not destroyed. A successful
 * load, Show and Hide each set a flag and leave the rest to Refresh, which creates the strip when
 * first needed and afterwards switches it on and off. Load results go out as events through the
 * runtime's Deliver.
 */
#include "ads/house/HouseBannerView.hpp"

#include "ads/house/HouseAdLink.hpp"
#include "ads/house/HouseStats.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"

namespace ads::sdk {
namespace {
constexpr int kBannerLayer = 900;  // over the screens, under full-screen ads
}

HouseBannerView::HouseBannerView(std::weak_ptr<HouseRuntime> runtime, std::string unitId,
                                 AdSize size, AdPosition position)
    : runtime_(std::move(runtime)), unitId_(std::move(unitId)), size_(size), position_(position) {}

HouseBannerView::~HouseBannerView() {
  // Released on whatever thread let go last; the strip is the world's, so it is left to the
  // world (Destroy() removes it on the main thread).
}

void HouseBannerView::LoadAd(const AdRequest&) {
  auto rt = runtime_.lock();
  if (!rt || destroyed_) return;
  // A waiting load doesn't keep the view alive. This needs a view owned by a shared_ptr, as
  // CreateBanner makes it.
  std::weak_ptr<HouseBannerView> weak = weak_from_this();
  rt->After(rt->settings().Of(HouseKind::Banner).delay, [weak] {
    auto self = weak.lock();
    auto r = self ? self->runtime_.lock() : nullptr;
    // Released or destroyed during the delay: neither event fires.
    if (!r || self->destroyed_) return;
    const HouseFormat& f = r->settings().Of(HouseKind::Banner);
    bool failed = r->Roll(f.failure);
    // Fill is rolled only if the load didn't fail. With failure 0.1 and fill 0.8, 10% end in an
    // internal error, 18% in no fill and 72% load.
    if (failed || !r->Roll(f.fill)) {
      AdError error = failed ? AdError{0, "Internal error."} : AdError{3, "No fill."};
      r->Deliver([self, error] { self->loadFailed.Fire(error); });
      return;
    }
    self->loaded_ = true;
    self->Refresh();
    r->Deliver([self] { self->loaded.Fire(); });
  });
}

void HouseBannerView::Show() {
  hidden_ = false;
  Refresh();
}

void HouseBannerView::Hide() {
  hidden_ = true;
  Refresh();
}

void HouseBannerView::Destroy() {
  // Final: nothing resets this flag, so a later Show can't bring the strip back.
  destroyed_ = true;
  if (strip_) eng::World::Destroy(strip_);
  strip_ = {};
  visible_ = false;
}

void HouseBannerView::Refresh() {
  bool visible = loaded_ && !hidden_ && !destroyed_;
  if (visible && !strip_) {
    eng::GameObject* obj = eng::World::Create("HouseBanner");
    float y = position_ == AdPosition::Bottom ? size_.height / 2.0f
                                              : eng::Screen::kHeight - size_.height / 2.0f;
    obj->SetPosition({eng::Screen::kWidth / 2.0f, y, 0});
    auto* image = obj->AddComponent<eng::Image>();
    image->texture = eng::Texture::Load("Textures/Ads/ad_banner");
    image->size = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
    image->layer = kBannerLayer;
    // Its "Play" button, where the strip's art paints it (x 380-472 of 480, full height 9-41).
    float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
    eng::GameObject* cta = eng::World::Create("HouseBanner_Cta", obj);
    // The button's centre is x 426 of 480, so at width 480 it sits 186 right of the strip's
    // centre; y 25 of 50 gives 0.
    cta->SetLocalPosition({w * (426.0f / 480 - 0.5f), h * (0.5f - 25.0f / 50), 0});
    HouseAdLink::Attach(cta, "Textures/Ads/ad_banner_cta", {w * 104 / 480, h * 44 / 50},
                        kBannerLayer);
    strip_ = obj;
  }
  if (strip_) strip_->SetActive(visible);
  // Counts changes from unseen to visible, so a repeated Show adds nothing.
  if (visible && !visible_) HouseStats::CountShown(HouseKind::Banner);
  visible_ = visible;
}

}  // namespace ads::sdk
