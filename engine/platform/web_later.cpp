// The files that come after the start, in the page: web_later.js fetches them and writes them
// into the assets folder; the game asks it where they are.
#include <emscripten.h>

#include "engine/resources.hpp"

namespace eng {
namespace {

EM_JS(int, LaterState, (), {
  return ['none', 'arriving', 'here', 'failed'].indexOf(Module['pachinkoLater'].state);
});
EM_JS(void, LaterFetch, (), { Module['pachinkoLater'].fetch(); });
EM_JS(void, LaterShow, (int shown), { Module['pachinkoLater'].show(shown !== 0); });

}  // namespace

LaterFiles Resources::LaterFilesState() {
  switch (LaterState()) {
    case 1: return LaterFiles::Arriving;
    case 2: return LaterFiles::Here;
    case 3: return LaterFiles::Failed;
    default: return LaterFiles::NotFetched;
  }
}
void Resources::FetchLaterFiles() { LaterFetch(); }
void Resources::ShowLaterProgress(bool shown) { LaterShow(shown ? 1 : 0); }

}  // namespace eng
