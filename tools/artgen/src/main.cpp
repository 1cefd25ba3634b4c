// artgen: draws every texture of the game into a Textures folder.
//   artgen <textures-dir> [--only TEXT] [--sheet DIR] [--icons DIR]
// --only draws just the files whose path contains TEXT; --sheet also writes
// review composites (not game assets) into DIR; --icons also writes the web
// page's home-screen icons into DIR.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "art.hpp"
#include "contact_sheet.hpp"
#include "lamp_patterns.hpp"
#include "png_writer.hpp"

int main(int argc, char** argv) {
  using namespace artgen;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <textures-dir> [--only TEXT] [--sheet DIR] [--icons DIR]\n", argv[0]);
    return 2;
  }
  const std::string outDir = argv[1];
  std::string only;
  std::string sheetDir;
  std::string iconDir;
  // Options come as flag and value pairs; testing i + 1 keeps the read of argv[i + 1] in range.
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--only") {
      only = argv[i + 1];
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
    // Runs before any drawing, so a pay-table mismatch ends the program with no texture written.
    verifyMachine16Examples();
    // The add functions fill the list; each picture is painted later by item.draw(), so items
    // skipped by --only cost no drawing time.
    ArtList art;
    addMachinePartsArt(art);
    addPanelArt(art);
    addCabinetArt(art);
    addPaytableArt(art);
    addLobbyArt(art);
    addLoadingArt(art);
    addDialogArt(art);
    addAdsArt(art);
    std::vector<Canvas> reviewSmall;
    std::vector<Canvas> reviewLarge;
    for (const ArtItem& item : art) {
      if (!only.empty() && item.path.find(only) == std::string::npos) continue;
      const auto start = std::chrono::steady_clock::now();
      // The clock started above covers both the drawing and the PNG writing.
      const Canvas c = item.draw();
      writePng(c, outDir + "/" + item.path);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
      if (!sheetDir.empty()) {
        if (c.width() <= 120 && c.height() <= 160) {
          // Small sprites are enlarged so details can be judged: a width of 40 gets factor 4, a
          // width of 41 to 120 gets 2.
          reviewSmall.push_back(upscaledForReview(c, c.width() <= 40 ? 4 : 2));
        } else {
          reviewLarge.push_back(c);
        }
      }
      std::printf("%-40s %4dx%-4d %6lld ms\n", item.path.c_str(), c.width(), c.height(), static_cast<long long>(ms));
    }
    if (!iconDir.empty()) {
      // Icons have their own list, so --only does not filter them and they stay out of the review
      // galleries.
      ArtList icons;
      addWebIcons(icons);
      for (const ArtItem& item : icons) {
        const Canvas c = item.draw();
        writePng(c, iconDir + "/" + item.path);
        std::printf("%-40s %4dx%-4d\n", item.path.c_str(), c.width(), c.height());
      }
    }
    // The galleries hold just what this run drew, so combining --sheet with --only narrows them
    // too.
    if (!sheetDir.empty()) {
      writeContactSheets(sheetDir);
      writeGallery(sheetDir, "gallery_small.png", reviewSmall, 1000);
      writeGallery(sheetDir, "gallery_large.png", reviewLarge, 1400);
    }
  } catch (const std::exception& e) {
    // Files written before the exception stay on disk. Exit code 1 means a failed run, 2 a bad
    // command line.
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
