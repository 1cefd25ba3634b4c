#pragma once
#include <vector>

namespace eng {
class Widget;
namespace internal {
/// Active widgets back to front: by layer, then hierarchy order.
std::vector<Widget*> WidgetsInDrawOrder();
}  // namespace internal
}  // namespace eng
