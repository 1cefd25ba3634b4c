#include "art.hpp"
namespace artgen {
void addLobbyArt(ArtList&) {}
}  // namespace artgen
