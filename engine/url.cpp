// The one gate between an address from data (settings, a lobby link) and the system's browser.
#include "engine/internal/url.hpp"

#include <optional>

#include "engine/app.hpp"

namespace eng::internal {
namespace {

std::optional<std::string_view> AfterScheme(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"})
    if (url.substr(0, scheme.size()) == scheme) return url.substr(scheme.size());
  return std::nullopt;
}

// The browser is started with a C string: a NUL would cut the address short, and a line
// break or escape byte has no place in one.
bool HasControl(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

// "user:pass@host:port" up to the path; the host is what is left without user and port.
bool HasHost(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    return close != std::string_view::npos && close > 1;
  }
  return !authority.substr(0, authority.find(':')).empty();
}

}  // namespace

std::string WebAddressProblem(std::string_view url) {
  std::optional<std::string_view> rest = AfterScheme(url);
  if (!rest) return "only http and https addresses";
  if (url.size() > Platform::kMaxAddressBytes)
    return "longer than the " + std::to_string(Platform::kMaxAddressBytes) + " bytes of a web address";
  if (HasControl(url)) return "control character in the address";
  if (url.find_first_of(" \"'`<>") != std::string_view::npos)
    return "space or quote in the address";
  if (!HasHost(*rest)) return "no host in the address";
  return {};
}

}  // namespace eng::internal
