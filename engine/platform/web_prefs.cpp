#include <emscripten.h>

#include "engine/log.hpp"
#include "engine/platform/prefs_store.hpp"

namespace eng::internal {
namespace {

// The page's side (web_prefs.js) has mounted the folder and copied the stored files in before
// main, or left the reason it could not.
EM_JS(int, StoreProblem, (char* why, int size), {
  var store = Module['pachinkoStore'];
  var problem = store ? store.problem : 'the page did not set up its storage';
  if (!problem) return 0;
  stringToUTF8(String(problem), why, size);
  return 1;
});

EM_JS(void, StoreFlush, (), { Module['pachinkoStore'].flush(); });

constexpr const char* kFolder = "/store/";

}  // namespace

// A private window, or storage the player turned off: one warning, and the game runs from its
// first-start values in memory, saving nothing (rather than failing every save as an error).
std::string PrefsFolder() {
  char why[256] = {};
  if (StoreProblem(why, sizeof why)) {
    LogWarning(std::string("PREFS: this browser keeps no storage for the page (") + why +
               "); starting from the first-start balance, and nothing is kept after this visit");
    return "";
  }
  return kFolder;
}

void PrefsSaved() { StoreFlush(); }

}  // namespace eng::internal
