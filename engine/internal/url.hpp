#pragma once
#include <string>
#include <string_view>

namespace eng::internal {
/// Why `url` may not be handed to the browser, or empty when it may: only an http or https
/// address with a host, free of white space, quotes, angle brackets and control characters.
std::string WebAddressProblem(std::string_view url);
}  // namespace eng::internal
