#include "art.hpp"
namespace artgen {
void addPaytableArt(ArtList&) {}
}  // namespace artgen
