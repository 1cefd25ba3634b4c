/*
 * Makes an object a pressable picture that opens a web address: Attach adds the image, the link
 * and a button, and a press hands the url to links::OpenWebAddress.
 */
#include "ads/house/HouseAdLink.hpp"

#include "engine/registry.hpp"
#include "engine/render.hpp"
#include "engine/ui.hpp"
#include "game/common/LinkSettings.hpp"

namespace ads::sdk {

HouseAdLink* HouseAdLink::Attach(eng::GameObject* obj, const std::string& texture,
                                 eng::Vec2 size, int layer) {
  auto* image = obj->AddComponent<eng::Image>();
  image->texture = eng::Texture::Load(texture);
  image->size = size;
  image->layer = layer;
  auto* link = obj->AddComponent<HouseAdLink>();
  link->url = links::LinkSettings::Get().store;
  // Bound by name: both strings must match the component and method registered below.
  obj->AddComponent<eng::Button>()->onClick.push_back(
      {eng::ObjectRef(obj), "HouseAdLink", "BTN_Open"});
  return link;
}

void HouseAdLink::BTN_Open() { links::OpenWebAddress(url, "store"); }

ENG_COMPONENT(HouseAdLink, eng::Field("url", &HouseAdLink::url),
              eng::Method("BTN_Open", &HouseAdLink::BTN_Open));

}  // namespace ads::sdk
