#pragma once
#include <memory>

#include "engine/object.hpp"
#include "engine/render.hpp"

/// Gives a grid lamp its own texture (its number) before its first frame.
class Cs_LinkLight : public eng::Component {
 public:
  std::shared_ptr<eng::Texture> LineLight_Tx;
  void Start() override;
};
