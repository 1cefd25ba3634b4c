// Opening an address from the page: a new tab that cannot reach back into ours (no opener,
// no referrer), so a page we link to cannot navigate the game's tab somewhere else.
#include <emscripten.h>

#include <string>

#include "engine/platform/browser.hpp"

namespace eng::browser {
namespace {

EM_JS(void, OpenTab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

}  // namespace

void OpenInNewTab(const std::string& url) { OpenTab(url.c_str()); }
}  // namespace eng::browser
