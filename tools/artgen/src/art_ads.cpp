#include "art.hpp"
namespace artgen {
void addAdsArt(ArtList&) {}
}  // namespace artgen
