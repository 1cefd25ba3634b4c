// Two assets folders that hold a file under the same resource path (a second root for a test,
// a tool or a designer's copy): each folder is served its own file, and each file is loaded once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "tests/engine/probe.hpp"

using eng::World;

namespace {

namespace fs = std::filesystem;

// A silent mono 16-bit PCM WAV of `seconds` at 22050 Hz.
void WriteWav(const fs::path& file, float seconds) {
  const uint32_t rate = 22050, frames = static_cast<uint32_t>(seconds * rate),
                 bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

TEST_F(EngineTest, EachAssetsFolderIsServedItsOwnFiles) {
  fs::path base = fs::temp_directory_path() / ("pachinko-roots-" + std::to_string(::getpid()));
  struct Root {
    fs::path dir;
    eng::Color colour;
    float seconds;
  };
  const std::vector<Root> roots{{base / "a", {1, 0, 0, 1}, 0.1f}, {base / "b", {0, 0, 1, 1}, 0.3f}};
  eng::GameObject* screen = World::Create("Screen");
  screen->SetPosition({240, 427, 0});
  auto* cover = screen->AddComponent<eng::Sprite>();
  cover->size = {480, 854};
  for (const Root& r : roots) {
    fs::create_directories(r.dir / "Textures");
    fs::create_directories(r.dir / "Sounds");
    cover->color = r.colour;
    ASSERT_TRUE(eng::Renderer::Screenshot((r.dir / "Textures" / "Same.png").string()));
    WriteWav(r.dir / "Sounds" / "Same.wav", r.seconds);
  }

  std::map<std::string, std::shared_ptr<eng::Texture>> firstLoad;
  for (int pass = 0; pass < 2; ++pass) {  // and back again
    for (const Root& r : roots) {
      eng::Resources::SetRoot(r.dir.string());
      auto texture = eng::Texture::Load("Textures/Same");
      ASSERT_TRUE(texture) << r.dir;
      EXPECT_EQ(eng::Texture::Pack(texture->GetPixel(240, 427)), eng::Texture::Pack(r.colour))
          << r.dir;
      auto clip = eng::AudioClip::Load("Sounds/Same");
      ASSERT_TRUE(clip) << r.dir;
      EXPECT_NEAR(clip->seconds(), r.seconds, 0.01) << r.dir;
      auto [kept, fresh] = firstLoad.try_emplace(r.dir.string(), texture);
      if (!fresh) EXPECT_EQ(kept->second, texture) << "loaded twice: " << r.dir;
    }
  }
  fs::remove_all(base);
}

}  // namespace
