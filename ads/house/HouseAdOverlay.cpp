/*
 * Runs one full-screen ad from opening to closing. Open builds the object tree and records it as
 * the current overlay; Update counts remaining_ down and, at zero, sets completed_, swaps the skip
 * button for the close button and calls onCompleted. Close and OnDestroy share closed_, so
 * whichever comes first calls onClosed, and it learns whether the countdown had ended.
 */
#include "ads/house/HouseAdOverlay.hpp"

#include <cmath>

#include "ads/house/HouseAdLink.hpp"
#include "ads/house/HouseAdTrailer.hpp"
#include "engine/app.hpp"
#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "game/common/LanguageMar.hpp"
#include "game/common/LanguageText.hpp"

namespace ads::sdk {
namespace {

// Above every screen of the game and above the banner.
constexpr int kLayer = 1000;
constexpr float kCenterX = eng::Screen::kWidth / 2.0f;
constexpr float kCenterY = eng::Screen::kHeight / 2.0f;
// The card's centre, and its call to action, above the overlay's centre.
constexpr float kCardY = -10;
// The card is 640 high, so its top edge lies 320 above its centre, and the button's centre 597
// below that edge: -10 + 320 - 597 = -287.
constexpr float kCtaY = kCardY + 320 - 597;

// Can outlive the overlay it names, so Current() checks it for null and for an object already
// being destroyed.
eng::ObjectRef g_current;
constexpr const char* kCloseTexture = "Textures/Ads/ad_close";

eng::GameObject* Child(eng::GameObject* parent, const std::string& name, eng::Vec2 local) {
  eng::GameObject* obj = eng::World::Create(name, parent);
  obj->SetLocalPosition({local.x, local.y, 0});
  return obj;
}

eng::Label* AddLabel(eng::GameObject* obj, const std::string& text, int size, int layer) {
  auto* label = obj->AddComponent<eng::Label>();
  label->text = text;
  label->fontSize = size;
  label->size = {440, 36};
  label->layer = layer;
  label->outline = true;
  label->fit = true;
  return label;
}

void OnClick(eng::GameObject* buttonObj, eng::GameObject* overlay, const char* method) {
  auto* button = buttonObj->AddComponent<eng::Button>();
  button->onClick.push_back({eng::ObjectRef(overlay), "HouseAdOverlay", method});
}

}  // namespace

// The fields are filled before Build runs, because Build reads rewarded_ to decide on the trailer
// and the skip button, and remaining_ for the first countdown text.
HouseAdOverlay* HouseAdOverlay::Open(const OverlayLook& look, float duration,
                                     std::function<void()> onCompleted,
                                     std::function<void(bool)> onClosed) {
  eng::GameObject* root = eng::World::Create("HouseAd");
  root->SetPosition({kCenterX, kCenterY, 0});
  auto* overlay = root->AddComponent<HouseAdOverlay>();
  overlay->duration_ = duration;
  overlay->remaining_ = duration;
  overlay->rewarded_ = look.rewarded;
  overlay->onCompleted_ = std::move(onCompleted);
  overlay->onClosed_ = std::move(onClosed);
  overlay->Build(look);
  g_current = root;
  return overlay;
}

std::vector<std::shared_ptr<eng::Texture>> HouseAdOverlay::LoadPictures(const OverlayLook& look) {
  std::vector<std::shared_ptr<eng::Texture>> pictures{eng::Texture::Load(look.texture),
                                                      eng::Texture::Load(kCloseTexture)};
  if (!look.cta.empty()) pictures.push_back(eng::Texture::Load(look.cta));
  return pictures;
}

HouseAdOverlay* HouseAdOverlay::Current() {
  eng::GameObject* obj = g_current.get();
  return obj && !obj->destroying() ? obj->GetComponent<HouseAdOverlay>() : nullptr;
}

void HouseAdOverlay::Build(const OverlayLook& look) {
  eng::GameObject* root = &gameObject();
  root->AddComponent<eng::Modal>();
  auto* backdrop = root->AddComponent<eng::Image>();
  backdrop->size = {static_cast<float>(eng::Screen::kWidth), static_cast<float>(eng::Screen::kHeight)};
  backdrop->color = look.backdrop;
  backdrop->layer = kLayer;

  auto* card = Child(root, "HouseAd_Card", {0, kCardY})->AddComponent<eng::Image>();
  card->texture = eng::Texture::Load(look.texture);
  card->size = {400, 640};
  card->layer = kLayer + 1;
  card->raycastTarget = false;
  if (rewarded_) trailer_ = HouseAdTrailer::Attach(root, look.gems, kCardY, kLayer + 2);
  if (!look.cta.empty())
    HouseAdLink::Attach(Child(root, "HouseAd_Cta", {0, kCtaY}), look.cta, {272, 62}, kLayer + 2);

  // Left of centre, and short of the close / skip box in the top right corner.
  AddLabel(Child(root, "HouseAd_Title", {-60, 370}), look.title, 22, kLayer + 2)->size = {330, 36};
  if (look.testAd) AddLabel(Child(root, "HouseAd_Test", {0, 338}), LanguageMar::Word("Ad_Test"), 18, kLayer + 2);
  countdown_ = AddLabel(Child(root, "HouseAd_Countdown", {0, -370}), "", 22, kLayer + 2);

  closeButton_ = Child(root, "HouseAd_Close", {200, 370});
  auto* close = closeButton_->AddComponent<eng::Image>();
  close->texture = eng::Texture::Load(kCloseTexture);
  close->size = {48, 48};
  close->layer = kLayer + 3;
  OnClick(closeButton_, root, "BTN_Close");
  // Stays inactive until Update sees the countdown end.
  closeButton_->SetActive(false);

  if (rewarded_) {
    // Where the close button comes once the countdown is over; the two never show together.
    skipButton_ = Child(root, "HouseAd_Skip", {186, 370});
    auto* box = skipButton_->AddComponent<eng::Image>();
    box->size = {96, 40};
    box->color = {0, 0, 0, 0.55f};
    box->layer = kLayer + 3;
    OnClick(skipButton_, root, "BTN_Skip");
    auto* text = AddLabel(Child(skipButton_, "HouseAd_SkipText", {0, 0}), LanguageMar::Word("Ad_Skip"), 18, kLayer + 4);
    text->size = {96, 40};
  }
  ShowCountdown();
}

// Rounds up, so 4.2 seconds left reads 5. The text is rewritten only when the whole second
// changes; shownSeconds_ starts at -1, so the first call always writes. The completed_ test
// matters for a duration of 0: Build has then already shown 0, and without the test the final
// wording would never replace it.
void HouseAdOverlay::ShowCountdown() {
  int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
  if (seconds == shownSeconds_ && !completed_) return;
  shownSeconds_ = seconds;
  std::string n = std::to_string(seconds);
  if (completed_)
    countdown_->text = rewarded_ ? LanguageMar::Word("Ad_RewardEarned") : "";
  else
    countdown_->text = language::Fill(LanguageMar::Word(rewarded_ ? "Ad_RewardIn" : "Ad_CloseIn"),
                                      "seconds", n);
}

void HouseAdOverlay::Update() {
  // Lets the completion steps below run only once, and not at all after a skip.
  if (completed_ || closed_) return;
  remaining_ -= eng::Time::deltaTime();
  // Elapsed time is what has been used up: 10 seconds long with 7.5 left shows second 2.5. On the
  // last frame it can pass the duration, which Show clamps for the bar.
  if (trailer_) trailer_->Show(duration_ - remaining_, duration_);
  if (remaining_ > 0) {
    ShowCountdown();
    return;
  }
  // Set before the calls below: ShowCountdown picks the final wording by it, and a Close made from
  // onCompleted_ or the headless branch must report true.
  completed_ = true;
  ShowCountdown();
  closeButton_->SetActive(true);
  if (skipButton_) skipButton_->SetActive(false);
  if (onCompleted_) onCompleted_();
  if (eng::App::headless()) Close();
}

// A press that arrives before the countdown ends is ignored; leaving early goes through BTN_Skip.
void HouseAdOverlay::BTN_Close() {
  if (completed_) Close();
}

// Pressed during the countdown, this reports false to onClosed_, which is how the reward is
// forfeited.
void HouseAdOverlay::BTN_Skip() { Close(); }

void HouseAdOverlay::Close() {
  if (closed_) return;
  // Set before Destroy and the callback, so that neither OnDestroy nor a second Close from inside
  // onClosed_ reports the end twice.
  closed_ = true;
  eng::World::Destroy(&gameObject());
  if (onClosed_) onClosed_(completed_);
}

void HouseAdOverlay::OnDestroy() {
  // Wiped with the world (a test, the end of the run) while still on screen: say it closed, so
  // no caller waits for an end that never comes.
  if (!closed_) {
    closed_ = true;
    if (onClosed_) onClosed_(completed_);
  }
}

ENG_COMPONENT(HouseAdOverlay, eng::Method("BTN_Close", &HouseAdOverlay::BTN_Close),
              eng::Method("BTN_Skip", &HouseAdOverlay::BTN_Skip));

}  // namespace ads::sdk
