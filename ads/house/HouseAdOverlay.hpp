#pragma once
// A shown house ad: a full-screen overlay over the game (a modal, so the game under it gets no
// touches) with the advert card, a title naming the ad kind, a countdown, the card's call to
// action (it opens our store page), and a close button that appears when the countdown ends.
// Rewarded kinds play as videos (a running progress bar, moving art) and also offer "Skip",
// which closes at once and forfeits the reward. In a headless run the ad closes by itself when
// the countdown ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/render.hpp"

namespace eng {
class Label;
}

namespace ads::sdk {

class HouseAdTrailer;

struct OverlayLook {
  std::string texture;  ///< the card, 400 x 640
  std::string cta;      ///< the card's call-to-action button alone, laid over the card's own
  std::string title;
  eng::Color backdrop;
  bool rewarded = false;
  bool gems = false;  ///< the cave trailer: its gems move while the video plays
  bool testAd = false;
};

class HouseAdOverlay : public eng::Component {
 public:
  /// Builds the overlay on the main thread. `onCompleted` runs when the countdown ends,
  /// `onClosed(completed)` when the ad goes away; both on the main thread.
  static HouseAdOverlay* Open(const OverlayLook& look, float duration,
                              std::function<void()> onCompleted,
                              std::function<void(bool completed)> onClosed);
  /// The overlay on screen, if any (tests and screenshots).
  static HouseAdOverlay* Current();
  /// The pictures an overlay of `look` opens with, loaded: what a loaded ad keeps until it is
  /// shown, so that the frame that opens it decodes none of them.
  static std::vector<std::shared_ptr<eng::Texture>> LoadPictures(const OverlayLook& look);

  void Update() override;
  void OnDestroy() override;
  void BTN_Close();
  void BTN_Skip();
  /// Closes now; the reward is lost if the countdown has not ended.
  void Close();

  bool completed() const { return completed_; }
  float remaining() const { return remaining_; }

 private:
  void Build(const OverlayLook& look);
  void ShowCountdown();

  float duration_ = 0;
  float remaining_ = 0;
  int shownSeconds_ = -1;
  bool rewarded_ = false;
  bool completed_ = false;
  bool closed_ = false;
  eng::Label* countdown_ = nullptr;
  HouseAdTrailer* trailer_ = nullptr;
  eng::GameObject* closeButton_ = nullptr;
  eng::GameObject* skipButton_ = nullptr;
  std::function<void()> onCompleted_;
  std::function<void(bool)> onClosed_;
};

}  // namespace ads::sdk
