#include "game/cabinet/Gauge.hpp"

#include "engine/ui.hpp"

namespace gauge {

void CopyAll(eng::Texture& to, const eng::Texture* from) { CopyRows(to, from, kHeight); }

void CopyRows(eng::Texture& to, const eng::Texture* from, int rows) {
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < rows; ++y)
      to.SetPixel(x, y, from ? from->GetPixel(x, y) : eng::Color::Clear());
  to.Apply();
}

int RowsFor(float power) { return static_cast<int>(power * 150.0f) / 20; }

void ShowTexture(const eng::ObjectRef& gaugeObject, const std::shared_ptr<eng::Texture>& tex) {
  if (!gaugeObject) return;
  if (auto* s = gaugeObject->GetComponent<eng::Sprite>()) s->texture = tex;
  if (auto* img = gaugeObject->GetComponent<eng::Image>()) img->texture = tex;
}

}  // namespace gauge
