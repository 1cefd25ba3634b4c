#include "art.hpp"
namespace artgen {
void addLoadingArt(ArtList&) {}
}  // namespace artgen
