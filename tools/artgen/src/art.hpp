#pragma once

// Every texture the game loads, as a path under assets/Textures and the
// function that draws it. Each art file registers its own textures.

#include <functional>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace artgen {

struct ArtItem {
  std::string path;  // relative to the Textures folder, with ".png"
  std::function<Canvas()> draw;
  // Off for a picture whose pixels the game copies by design pixel (the power gauge's rows):
  // it exists at the design's own scale only.
  bool atAnyScale = true;
};
using ArtList = std::vector<ArtItem>;

void addMachinePartsArt(ArtList& out);
void addPanelArt(ArtList& out);
void addCabinetArt(ArtList& out);
void addPaytableArt(ArtList& out);
void addLobbyArt(ArtList& out);
void addLoadingArt(ArtList& out);
void addDialogArt(ArtList& out);
void addAdsArt(ArtList& out);
// Not textures: the web page's home-screen icons, paths relative to the icons folder.
void addWebIcons(ArtList& out);

// Pieces reused by the lobby cards and the contact sheet.
Canvas drawCabinet(int machine);
Canvas drawBall(float scale = 1);  // 36 px across at scale 1
Canvas drawPin();
Canvas drawPartition();
Canvas drawSmallLamp();
Canvas drawLampMarkLine();
Canvas drawLampMarkNext();
Canvas drawLampMarkFree();
Canvas drawLink16(int lamp);
Canvas drawBoard15(int lamp);
Canvas drawPlunger();
Canvas drawGauge(bool full);
Canvas drawFloor();
Canvas drawPanelButton(const std::string& name);
Canvas drawFireButton();
Canvas drawTopBar();

}  // namespace artgen
