#pragma once
// The call to action of a house ad: a press opens the address it leads to (our store page),
// through the same gate as every address the game opens. The ad itself goes on: a rewarded
// video keeps counting down, as a player who looks at the store and comes back expects.
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace ads::sdk {

class HouseAdLink : public eng::Component {
 public:
  std::string url;

  /// Makes `obj` a pressable call to action that shows `texture` in a `size` box on `layer`
  /// and leads to our store address from the link settings.
  static HouseAdLink* Attach(eng::GameObject* obj, const std::string& texture, eng::Vec2 size,
                             int layer);
  void BTN_Open();
};

}  // namespace ads::sdk
