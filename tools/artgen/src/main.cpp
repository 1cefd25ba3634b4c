// artgen: draws every texture of the game into a Textures folder.
//   artgen <textures-dir> [--only TEXT] [--scale S] [--sheet DIR] [--icons DIR]
// --only draws just the files whose path contains TEXT; --scale paints them at S
// pixels a design unit, each beside its design-size file as NAME@Sx.png; --sheet
// also writes review composites (not game assets) into DIR; --icons also writes
// the web page's home-screen icons into DIR.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "art.hpp"
#include "contact_sheet.hpp"
#include "lamp_patterns.hpp"
#include "png_writer.hpp"

namespace {
// "Lobby/btn_wide.png" at scale 2 is "Lobby/btn_wide@2x.png", the name the game looks for.
std::string scaledPath(const std::string& path, float scale) {
  if (scale == 1) return path;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "@%gx", static_cast<double>(scale));
  return path.substr(0, path.size() - 4) + suffix + ".png";
}
}  // namespace

int main(int argc, char** argv) {
  using namespace artgen;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <textures-dir> [--only TEXT] [--scale S] [--sheet DIR] [--icons DIR]\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[1];
  std::string only;
  std::string sheetDir;
  std::string iconDir;
  float scale = 1;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--only") {
      only = argv[i + 1];
    } else if (flag == "--scale") {
      char* end = nullptr;
      scale = std::strtof(argv[i + 1], &end);
      if (*end != '\0' || !(scale >= 0.25f && scale <= 8)) {
        std::fprintf(stderr, "--scale: '%s' is not a number from 0.25 to 8\n", argv[i + 1]);
        return 2;
      }
    } else if (flag == "--sheet") {
      sheetDir = argv[i + 1];
    } else if (flag == "--icons") {
      iconDir = argv[i + 1];
    } else {
      std::fprintf(stderr, "unknown option %s\n", flag.c_str());
      return 2;
    }
  }
  try {
    verifyMachine16Examples();
    ArtList art;
    addMachinePartsArt(art);
    addPanelArt(art);
    addCabinetArt(art);
    addPaytableArt(art);
    addLobbyArt(art);
    addLoadingArt(art);
    addDialogArt(art);
    addAdsArt(art);
    setArtScale(scale);
    std::vector<Canvas> reviewSmall;
    std::vector<Canvas> reviewLarge;
    for (const ArtItem& item : art) {
      if (!only.empty() && item.path.find(only) == std::string::npos) continue;
      if (scale != 1 && !item.atAnyScale) continue;
      const auto start = std::chrono::steady_clock::now();
      const Canvas c = item.draw();
      writePng(c, outDir + "/" + scaledPath(item.path, scale));
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      if (!sheetDir.empty()) {
        if (c.width() <= 120 && c.height() <= 160) {
          reviewSmall.push_back(upscaledForReview(c, c.width() <= 40 ? 4 : 2));
        } else {
          reviewLarge.push_back(c);
        }
      }
      std::printf("%-40s %4dx%-4d %6lld ms\n", item.path.c_str(), c.pixelWidth(), c.pixelHeight(), static_cast<long long>(ms));
    }
    if (!sheetDir.empty()) {
      writeContactSheets(sheetDir);
      writeGallery(sheetDir, "gallery_small.png", reviewSmall, 1000);
      writeGallery(sheetDir, "gallery_large.png", reviewLarge, 1400);
    }
    if (!iconDir.empty()) {
      setArtScale(1);  // each icon is drawn at its own pixel size
      ArtList icons;
      addWebIcons(icons);
      for (const ArtItem& item : icons) {
        const Canvas c = item.draw();
        writePng(c, iconDir + "/" + item.path);
        std::printf("%-40s %4dx%-4d\n", item.path.c_str(), c.width(), c.height());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
