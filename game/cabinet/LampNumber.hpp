#pragma once
// A board lamp's number drawn over it while the lamp is tinted red or green: the number painted
// in the lamp's picture is dark, and a red tint turns it dark red on red. The number is a label
// of its own (white, outlined) that follows the lamp's sprite: shown with it, hidden with it,
// and left out while the lamp is white, where the painted number reads well.
#include <cstdint>

#include "engine/object.hpp"
#include "engine/ui.hpp"

class LampNumber : public eng::Component {
 public:
  /// Adds the number to a lamp once; a lamp that already carries one keeps it.
  static void Attach(const eng::ObjectRef& lamp, int32_t number);

  void Start() override;
  void Update() override;
  /// Whether the number label is drawn this frame (tests read it).
  bool numberShown() const;

 private:
  eng::ObjectRef number_;
  eng::Sprite* sprite_ = nullptr;
};
