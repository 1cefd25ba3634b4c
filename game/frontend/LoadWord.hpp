#pragma once
// Replaces the text of the label on its object by the localised text of `keyWord`.
#include <string>

#include "engine/object.hpp"

class LoadWord : public eng::Component {
 public:
  std::string keyWord;
  void Awake() override;
  void Start() override;

 private:
  void Apply();
  bool applied_ = false;
};
