#include "art.hpp"
namespace artgen {
void addDialogArt(ArtList&) {}
}  // namespace artgen
