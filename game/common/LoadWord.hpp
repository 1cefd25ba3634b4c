#pragma once
// Replaces the text of the label on its object by the localised text of `keyWord`: as soon as
// the object is made (so its first drawn frame already speaks the language), and again at
// Start for labels made before the language manager had read its file.
#include <string>

#include "engine/object.hpp"

class LoadWord : public eng::Component {
 public:
  std::string keyWord;
  void Awake() override;
  void Start() override;

 private:
  void Apply(bool warn);
};
