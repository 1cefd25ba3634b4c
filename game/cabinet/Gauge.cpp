#include "game/cabinet/Gauge.hpp"

#include "engine/ui.hpp"

namespace gauge {

void CopyAll(eng::Texture& to, const eng::Texture* from) { CopyRows(to, from, kHeight); }

// Every pixel (x, y) of the block, x < 60 and y < rows, is copied as it is; by rows, since the
// gauge is redrawn every frame of a press.
void CopyRows(eng::Texture& to, const eng::Texture* from, int rows) {
  to.CopyBlock(from, kWidth, rows);
  to.Apply();
}

int RowsFor(float power) { return static_cast<int>(power * 150.0f) / 20; }

void ShowTexture(const eng::ObjectRef& gaugeObject, const std::shared_ptr<eng::Texture>& tex) {
  if (auto* s = gaugeObject->GetComponent<eng::Sprite>()) s->texture = tex;
  if (auto* img = gaugeObject->GetComponent<eng::Image>()) img->texture = tex;
}

}  // namespace gauge
