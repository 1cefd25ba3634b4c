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
#include "tests/engine/clip_files.hpp"
#include "tests/engine/probe.hpp"

using eng::World;

namespace {

namespace fs = std::filesystem;

// A silent mono 16-bit PCM WAV of `seconds` at 22050 Hz.
void WriteWav(const fs::path& file, float seconds) {
  std::ofstream(file, std::ios::binary)
      << clip_files::Wav(22050, 1, 16, static_cast<uint32_t>(seconds * 22050));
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

// A screen left (its root object destroyed) lets go of the pictures only it used; one that
// another screen still shows stays the same picture, and a file that failed stays failed, said
// once.
TEST_F(EngineTest, LeavingAScreenLetsGoOfWhatOnlyItUsed) {
  const fs::path dir = fs::temp_directory_path() / ("pachinko-release-" + std::to_string(::getpid()));
  fs::create_directories(dir / "Textures");
  eng::GameObject* painter = World::Create("Painter");
  painter->SetPosition({240, 427, 0});
  auto* paint = painter->AddComponent<eng::Sprite>();
  paint->size = {480, 854};
  for (const char* name : {"Only", "Shared"}) {
    ASSERT_TRUE(eng::Renderer::Screenshot((dir / "Textures" / (std::string(name) + ".png")).string()));
  }
  World::Destroy(painter);
  eng::App::Frame();
  eng::Resources::SetRoot(dir.string());

  eng::GameObject* machine = World::Create("Machine");
  machine->AddComponent<eng::Sprite>()->texture = eng::Texture::Load("Textures/Only");
  World::Create("Lamp", machine)->AddComponent<eng::Sprite>()->texture =
      eng::Texture::Load("Textures/Shared");
  World::Create("Lobby")->AddComponent<eng::Sprite>()->texture = eng::Texture::Load("Textures/Shared");
  eng::LogCapture log;
  EXPECT_EQ(eng::Texture::Load("Textures/Missing"), nullptr);
  const std::weak_ptr<eng::Texture> only = eng::Texture::Load("Textures/Only");
  const std::shared_ptr<eng::Texture> shared = eng::Texture::Load("Textures/Shared");

  World::Destroy(machine);
  eng::App::Frame();
  EXPECT_TRUE(only.expired()) << "kept after its screen went";
  EXPECT_EQ(eng::Texture::Load("Textures/Shared"), shared);
  EXPECT_NE(eng::Texture::Load("Textures/Only"), nullptr);  // read again when asked again
  EXPECT_EQ(eng::Texture::Load("Textures/Missing"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u) << "the missing file said more than once";
  fs::remove_all(dir);
}

// Each kind's limit holds whatever the file is: up to it the file is read, past it not at all.
TEST_F(TempAssetsTest, FilesOverTheirKindsLimitAreNotRead) {
  struct Case {
    eng::FileKind kind;
    const char* what;
  } cases[] = {{eng::FileKind::LanguageText, "1 MiB a language text"},
               {eng::FileKind::Template, "4 MiB a template"},
               {eng::FileKind::Settings, "256 KiB a settings file"},
               {eng::FileKind::Image, "16 MiB a picture"},
               {eng::FileKind::Sound, "32 MiB a sound clip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t limit = eng::Resources::MaxBytes(c.kind);
    Resize("Limit.bin", limit);
    eng::FileRead at = eng::Resources::ReadFile("Limit", ".bin", c.kind);
    ASSERT_TRUE(at.bytes);
    EXPECT_EQ(at.bytes->size(), limit);
    EXPECT_EQ(at.problem, "");
    Resize("Limit.bin", limit + 1);
    eng::FileRead over = eng::Resources::ReadFile("Limit", ".bin", c.kind);
    EXPECT_FALSE(over.bytes);
    EXPECT_EQ(over.problem, std::string("'Limit.bin' is larger than the ") + c.what + " may have");
  }
  eng::FileRead missing = eng::Resources::ReadFile("Nothing", ".bin", eng::FileKind::Settings);
  EXPECT_FALSE(missing.bytes);
  EXPECT_EQ(missing.problem, "");
  std::filesystem::create_directories(root_ / "Folder.bin");
  eng::FileRead folder = eng::Resources::ReadFile("Folder", ".bin", eng::FileKind::Settings);
  EXPECT_FALSE(folder.bytes);
  EXPECT_EQ(folder.problem, "") << "a folder is no file";
}

// A PNG's header alone: signature, the IHDR chunk with the given size, and no pixel data.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
  return png + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');  // RGBA 8-bit; CRC
}

// The header says what decoding would cost before anything is decoded; each refusal is one line.
TEST_F(TempAssetsTest, PicturesOverTheLimitsAreRefusedBeforeDecoding) {
  Write("Textures/Huge.png", PngHeader(12000, 12000));
  Write("Textures/Wide.png", PngHeader(4097, 1));
  Write("Textures/Heavy.png", PngHeader(16, 16));
  Resize("Textures/Heavy.png", eng::Resources::MaxBytes(eng::FileKind::Image) + 1);
  Write("Textures/NotPng.png", "BM this is no picture at all");
  struct Case {
    const char* path;
    const char* line;
  } cases[] = {
      {"Textures/Huge",
       "IMAGE: cannot load 'Textures/Huge' (12000 x 12000 pixels, over the 4096 x 4096 a picture may have)"},
      {"Textures/Wide",
       "IMAGE: cannot load 'Textures/Wide' (4097 x 1 pixels, over the 4096 x 4096 a picture may have)"},
      {"Textures/Heavy",
       "IMAGE: cannot load 'Textures/Heavy' ('Textures/Heavy.png' is larger than the 16 MiB a picture "
       "may have)"},
      {"Textures/NotPng", "IMAGE: cannot load 'Textures/NotPng' (not a PNG file)"},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(eng::Texture::Load(c.path), nullptr) << c.path;
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
  }
}

}  // namespace
