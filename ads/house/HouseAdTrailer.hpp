#pragma once
// What a rewarded video shows while it runs: a progress bar over the foot of the picture that
// fills with the countdown and, for the cave trailer, its gems bobbing and twinkling. Moved by
// the overlay's own clock (game time), so a headless run draws the same frames every time.
#include <vector>

#include "engine/object.hpp"

namespace eng {
class Image;
}

namespace ads::sdk {

class HouseAdTrailer : public eng::Component {
 public:
  /// Builds the bar (and the gems when `gems`) as children of `overlay`, over the card drawn
  /// on `layer` and centred `cardY` above the overlay's centre.
  static HouseAdTrailer* Attach(eng::GameObject* overlay, bool gems, float cardY, int layer);
  /// Shows `elapsed` seconds of a video `duration` seconds long.
  void Show(float elapsed, float duration);

  float progress() const { return progress_; }

 private:
  struct Gem {
    eng::GameObject* body;
    eng::GameObject* sparkle;
    eng::Vec2 home;
    float size;
  };
  void AddGems(eng::GameObject* overlay, float cardY, int layer);

  eng::Image* fill_ = nullptr;
  std::vector<Gem> gems_;
  float progress_ = 0;
};

}  // namespace ads::sdk
