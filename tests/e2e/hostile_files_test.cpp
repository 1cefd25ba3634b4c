// Every file the game reads, written hostile, one row each: the real binary headless on a copy
// of the assets folder (or on a stored preferences file, or a font named by PACHINKO_FONT) with
// that one file replaced. For every row the run must end by itself with the expected exit code
// within a bounded time, the fault must give the row's log line (one, or the few the row
// allows) and no other new line, the stored balance must be untouched or the bad file kept
// aside byte for byte, and the next start, with the hostile file still in place, must play a
// whole game and store its balance (or, for a broken template, stop again with the same line).
//
// This is the one list of hostile files. Unit suites test how each reader words and recovers
// from a fault; a new hostile file belongs here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pachinko_run.hpp"

namespace {

namespace fs = std::filesystem;

// Which file of the game a row replaces.
enum class Kind { Prefs, Texts, Template, Ads, Links, Png, Wav, Ogg, Font };

enum class Outcome {
  Plays,      // exit 0; the stored balance as it was
  KeptAside,  // exit 0; the bad stored file kept byte for byte under the next free name
              // prefs.json.corrupt[.N], and the first-start balance stored in its place
  LeftAlone,  // exit 0; a stored file that cannot be read stays exactly as it is, unsaved over
  Stops,      // exit 2 (a broken template); the stored balance as it was
};

// Writes the hostile file at `to` (nothing is there yet); `original` is the real file it
// replaces, under the source tree's assets folder ("" for the stored file and the font).
using Writer = std::function<void(const fs::path& to, const fs::path& original)>;

struct Row {
  const char* name;
  Kind file;
  const char* asset;  // under assets/, with its extension; "" for the stored file and the font
  Writer write;
  const char* log;  // a fragment of the line the fault gives ("" when it gives none)
  Outcome outcome;
  int lines = 1;  // how many lines the fault may give
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const fs::path& to, const std::string& bytes) {
  std::ofstream(to, std::ios::binary) << bytes;
}

// ---- how rows write their files ----

Writer Bytes(std::string bytes) {
  return [bytes](const fs::path& to, const fs::path&) { Put(to, bytes); };
}

// Large contents are made when the row runs, not when the table is built.
Writer Made(std::function<std::string()> make) {
  return [make](const fs::path& to, const fs::path&) { Put(to, make()); };
}

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// `open` n times, then `close` n times, between `before` and `after`.
Writer Nested(std::string before, std::string open, std::string close, size_t n,
              std::string after) {
  return Made([=] { return before + Repeat(open, n) + Repeat(close, n) + after; });
}

// The real file, changed by `edit`.
Writer Edited(std::function<void(std::string&)> edit) {
  return [edit](const fs::path& to, const fs::path& original) {
    std::string bytes = ReadAll(original);
    edit(bytes);
    Put(to, bytes);
  };
}

// The real file (or nothing), then zeros up to `size` bytes: a hole that costs no disk.
Writer PaddedTo(uintmax_t size) {
  return [size](const fs::path& to, const fs::path& original) {
    Put(to, original.empty() ? "" : ReadAll(original));
    fs::resize_file(to, size);
  };
}

Writer Truncated(double fraction) {
  return Edited([fraction](std::string& b) { b.resize(static_cast<size_t>(b.size() * fraction)); });
}

void PutLittleEndian(std::string& b, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// A RIFF WAV's format chunk sits at byte 12 in the files soundgen writes: channels at 22,
// sample rate at 24, bytes a second at 28, block size at 32, bits at 34.
Writer WavHeader(int channels, uint64_t rate, int bits) {
  return Edited([=](std::string& b) {
    PutLittleEndian(b, 22, static_cast<uint64_t>(channels), 2);
    PutLittleEndian(b, 24, rate, 4);
    PutLittleEndian(b, 28, rate * static_cast<uint64_t>(channels) * (bits / 8), 4);
    PutLittleEndian(b, 32, static_cast<uint64_t>(channels) * (bits / 8), 2);
    PutLittleEndian(b, 34, static_cast<uint64_t>(bits), 2);
  });
}

// The checksum of a PNG chunk (over its type and data).
uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// An Ogg page: capture pattern, version, flags, granule, serial, sequence, checksum (not
// checked by the game), one segment table and the body.
std::string OggPage(const std::string& body, uint64_t granule, uint32_t serial, uint32_t seq,
                    int flags) {
  std::string p = "OggS";
  p += '\0';
  p += static_cast<char>(flags);
  std::string g(8, '\0'), s(4, '\0'), q(4, '\0'), crc(4, '\0');
  PutLittleEndian(g, 0, granule, 8);
  PutLittleEndian(s, 0, serial, 4);
  PutLittleEndian(q, 0, seq, 4);
  p += g + s + q + crc;
  size_t left = body.size();
  std::string table;
  while (left >= 255) table += static_cast<char>(255), left -= 255;
  table += static_cast<char>(left);
  p += static_cast<char>(table.size());
  return p + table + body;
}

std::string VorbisId(int channels, uint32_t rate) {
  std::string id("\x01vorbis", 7);
  std::string rest(23, '\0');
  rest[4] = static_cast<char>(channels);
  PutLittleEndian(rest, 5, rate, 4);
  return id + rest;
}

Writer Link(std::function<std::string(const fs::path& to)> target) {
  return [target](const fs::path& to, const fs::path&) { fs::create_symlink(target(to), to); };
}

// A device in the place of a file: read naively, it never ends.
std::string DevZero(const fs::path&) { return "/dev/zero"; }

Writer Folder() {
  return [](const fs::path& to, const fs::path&) { fs::create_directories(to / "inside"); };
}

// ---- the rows ----

constexpr const char* kStoredFile = "prefs.json";
const std::string kStored = "{\n  \"Ads_cnt\": 0,\n  \"ZorUzed02_Credit\": 4321\n}\n";
constexpr int kStoredBalance = 4321, kFirstStartBalance = 1000;

std::string Credit(const std::string& value) {
  return "{\"Ads_cnt\": 0, \"ZorUzed02_Credit\": " + value + "}";
}

// The stored balance beside one sound switch of the given value.
std::string Switch(const std::string& key, const std::string& value) {
  return "{\"Ads_cnt\": 0, \"ZorUzed02_Credit\": 4321, \"" + key + "\": " + value + "}";
}

// A value of another shape is said when the file is read, and the copy kept aside when the
// first save replaces the file.
constexpr const char* kOddValue = "neither a 32-bit integer nor a string|kept a copy";
// A broken ads file: both readers of it say so, and the ads it would have set up say why they
// cannot show.
constexpr const char* kBrokenAds = "Settings/ads.json|no ads mode|no ad unit";

// A broken language file: its lines, or the game's word that there is none, and each label
// that then keeps its own text.
constexpr const char* kBrokenTexts = "LANGUAGE|TEXT: no text for key|没有此语言的预编译";
// The reader's line and one for each label of the loading screen and the lobby (the sound
// settings' two and the credits among them).
constexpr int kBrokenTextsLines = 15;

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      // The stored preferences. Only a missing file is a first start.
      {"PrefsEmpty", Kind::Prefs, "", Bytes(""), "not a JSON object", Outcome::KeptAside},
      {"PrefsTruncated", Kind::Prefs, "", Bytes("{\"ZorUzed02_Credit\": 43"), "not a JSON object",
       Outcome::KeptAside},
      {"PrefsArray", Kind::Prefs, "", Bytes("[4321]"), "not a JSON object", Outcome::KeptAside},
      {"PrefsNumberTooLarge", Kind::Prefs, "", Bytes("1e999"), "not a JSON object",
       Outcome::KeptAside},
      {"PrefsString", Kind::Prefs, "", Bytes("\"ZorUzed02_Credit\""), "not a JSON object",
       Outcome::KeptAside},
      {"PrefsNull", Kind::Prefs, "", Bytes("null"), "not a JSON object", Outcome::KeptAside},
      {"PrefsBinary", Kind::Prefs, "", Bytes(std::string("\x00\xff\xfe{\x01", 5)),
       "not a JSON object", Outcome::KeptAside},
      {"PrefsBadUtf8InAString", Kind::Prefs, "",
       Bytes("{\"name\": \"\xff\xfe\", \"ZorUzed02_Credit\": 4321}"), "not a JSON object",
       Outcome::KeptAside},
      {"PrefsOneByteOver1MiB", Kind::Prefs, "", Made([] {
         return Credit("4321") + std::string((1 << 20) + 1 - Credit("4321").size(), ' ');
       }),
       "larger than 1 MiB", Outcome::KeptAside},
      {"Prefs50MB", Kind::Prefs, "", Made([] {
         return "{\"pad\": \"" + std::string(50'000'000, 'x') + "\", \"ZorUzed02_Credit\": 4321}";
       }),
       "larger than 1 MiB", Outcome::KeptAside},
      {"PrefsValueNested200000Deep", Kind::Prefs, "",
       Nested("{\"ZorUzed02_Credit\": 4321, \"x\": ", "[", "]", 200000, "}"), "nested deeper",
       Outcome::KeptAside},
      {"PrefsNested200000DeepAtTheTop", Kind::Prefs, "", Nested("", "[", "]", 200000, ""),
       "nested deeper", Outcome::KeptAside},
      {"PrefsObjectsNested100000Deep", Kind::Prefs, "",
       Nested("{\"ZorUzed02_Credit\": 4321, \"x\": ", "{\"a\":", "}", 100000, "}"), "nested deeper",
       Outcome::KeptAside},
      {"PrefsValueNested5000Deep", Kind::Prefs, "",
       Nested("{\"ZorUzed02_Credit\": 4321, \"x\": ", "[", "]", 5000, "}"), "nested deeper",
       Outcome::KeptAside},
      {"PrefsUnclosedNesting", Kind::Prefs, "", Made([] { return std::string(900000, '['); }),
       "nested deeper", Outcome::KeptAside},
      // Values of another shape: dropped with one line; the file is kept aside before the
      // first save replaces it (the balance is reset on a balance that cannot be read).
      {"PrefsBalanceAsString", Kind::Prefs, "", Bytes(Credit("\"4321\"")), "kept a copy",
       Outcome::KeptAside},
      {"PrefsBalanceFractional", Kind::Prefs, "", Bytes(Credit("4321.5")), kOddValue,
       Outcome::KeptAside, 2},
      {"PrefsBalance1e30", Kind::Prefs, "", Bytes(Credit("1e30")), kOddValue, Outcome::KeptAside,
       2},
      {"PrefsBalanceOver32Bits", Kind::Prefs, "", Bytes(Credit("4294967296")), kOddValue,
       Outcome::KeptAside, 2},
      {"PrefsBalanceUnder32Bits", Kind::Prefs, "", Bytes(Credit("-2147483649")), kOddValue,
       Outcome::KeptAside, 2},
      {"PrefsBalanceAsArray", Kind::Prefs, "", Bytes(Credit("[4321]")), kOddValue,
       Outcome::KeptAside, 2},
      {"PrefsBalanceAsObject", Kind::Prefs, "", Bytes(Credit("{\"v\": 4321}")), kOddValue,
       Outcome::KeptAside, 2},
      {"PrefsBalanceTrue", Kind::Prefs, "", Bytes(Credit("true")), kOddValue, Outcome::KeptAside,
       2},
      {"PrefsAdsCountOver64Bits", Kind::Prefs, "",
       Bytes("{\"Ads_cnt\": 18446744073709551616, \"ZorUzed02_Credit\": 4321}"), kOddValue,
       Outcome::Plays, 2},
      {"PrefsBalanceNull", Kind::Prefs, "", Bytes(Credit("null")), kOddValue, Outcome::KeptAside,
       2},
      {"PrefsBalanceNestedArray", Kind::Prefs, "",
       Nested("{\"ZorUzed02_Credit\": ", "[", "]", 100, "}"), kOddValue, Outcome::KeptAside, 2},
      {"PrefsBigArrayValue", Kind::Prefs, "",
       Made([] { return "{\"ZorUzed02_Credit\": 4321, \"x\": [" + Repeat("1,", 300000) + "1]}"; }),
       kOddValue, Outcome::Plays, 2},
      {"PrefsKeyWithANewline", Kind::Prefs, "",
       Bytes("{\"ZorUzed02_Credit\": 4321, \"a\\nb\": [1]}"), kOddValue, Outcome::Plays, 2},
      {"PrefsManyOddKeys", Kind::Prefs, "",
       [](const fs::path& to, const fs::path&) {
         std::string s = "{\"ZorUzed02_Credit\": 4321";
         for (int i = 0; i < 50000; ++i) s += ",\"k" + std::to_string(i) + "\":[]";
         Put(to, s + "}");
       },
       kOddValue, Outcome::Plays, 2},
      // A sound switch is 0 or 1: any other number is said and the sound stays on; another
      // shape is dropped as every odd value is. The balance beside it is kept.
      {"PrefsSoundSwitchSeven", Kind::Prefs, "", Bytes(Switch("Sound_Off", "7")), "not 0 or 1",
       Outcome::Plays},
      {"PrefsMusicSwitchNegative", Kind::Prefs, "", Bytes(Switch("Music_Off", "-2147483648")),
       "not 0 or 1", Outcome::Plays},
      {"PrefsEffectsSwitchAsArray", Kind::Prefs, "", Bytes(Switch("Effects_Off", "[1]")), kOddValue,
       Outcome::Plays, 2},
      {"PrefsUtf8Bom", Kind::Prefs, "", Bytes("\xef\xbb\xbf" + Credit("4321")), "", Outcome::Plays},
      {"PrefsUtf16", Kind::Prefs, "", Bytes(std::string("\xff\xfe{\0}\0", 6)), "not a JSON object",
       Outcome::KeptAside},
      {"PrefsTrailingBytes", Kind::Prefs, "", Bytes(Credit("4321") + " {}"), "not a JSON object",
       Outcome::KeptAside},
      // Read whole, under the cap, it is stored again (without the indentation that would take
      // it over), not refused at every save.
      {"PrefsManyKeysJustUnder1MiB", Kind::Prefs, "", Made([] {
         std::string s = Credit("4321").substr(0, Credit("4321").size() - 1);
         for (int i = 0; s.size() < 1'000'000; ++i)
           s += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
         return s + "}";
       }),
       "", Outcome::Plays},
      // Earlier copies are never replaced: the new one takes the next free name.
      {"PrefsCorruptWithEarlierCopies", Kind::Prefs, "",
       [](const fs::path& to, const fs::path&) {
         Put(to, "{\"ZorUzed02_Credit\": 43");
         Put(fs::path(to.string() + ".corrupt"), "first");
         Put(fs::path(to.string() + ".corrupt.1"), "second");
       },
       "moved to DIR/prefs.json.corrupt.2", Outcome::KeptAside},
      {"PrefsAFolder", Kind::Prefs, "", Folder(), "not a regular file", Outcome::LeftAlone},
      {"PrefsALinkToItself", Kind::Prefs, "", Link([](const fs::path& to) { return to.string(); }),
       "cannot be opened", Outcome::LeftAlone},
      {"PrefsALinkToACorruptFile", Kind::Prefs, "",
       [](const fs::path& to, const fs::path&) {
         Put(to.parent_path() / "elsewhere.json", "{\"ZorUzed02_Credit\": 43");
         fs::create_symlink(to.parent_path() / "elsewhere.json", to);
       },
       "not a JSON object", Outcome::KeptAside},
      {"PrefsALinkToADevice", Kind::Prefs, "", Link(DevZero), "not a regular file",
       Outcome::LeftAlone},

      // Language texts.
      {"TextsEmpty", Kind::Texts, "Texts/English.txt", Bytes(""), kBrokenTexts, Outcome::Plays,
       kBrokenTextsLines},
      {"TextsBinary", Kind::Texts, "Texts/English.txt",
       Bytes(std::string("\x00\x01\xff\xfe\n\x00:\x00\n", 9)), kBrokenTexts, Outcome::Plays,
       kBrokenTextsLines},
      {"TextsBadUtf8", Kind::Texts, "Texts/English.txt",
       Edited([](std::string& b) { b.insert(b.size() / 2, "\xc3\x28\xff"); }), kBrokenTexts,
       Outcome::Plays, kBrokenTextsLines},
      // Cut inside a text, past its key's ':', wherever the texts' lines fall: the last text
      // is short, no warning.
      {"TextsTruncatedMidLine", Kind::Texts, "Texts/English.txt",
       Edited([](std::string& b) {
         size_t colon = b.find(':', b.size() / 2);
         b.resize(colon == std::string::npos ? b.size() / 2 : colon + 3);
       }),
       "", Outcome::Plays},
      {"TextsOneLongLine", Kind::Texts, "Texts/English.txt",
       Edited([](std::string& b) { b += "Long:" + std::string(500000, 'x') + "\n"; }), "",
       Outcome::Plays},
      {"TextsAFolder", Kind::Texts, "Texts/ChineseTraditional.txt", Folder(), kBrokenTexts,
       Outcome::Plays, kBrokenTextsLines},
      {"TextsALinkToADevice", Kind::Texts, "Texts/English.txt", Link(DevZero), kBrokenTexts,
       Outcome::Plays, kBrokenTextsLines},

      // Templates.
      {"TemplateEmpty", Kind::Template, "Prefabs/GameMenu.json", Bytes(""),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateNotUtf8", Kind::Template, "Prefabs/GameMenu.json", Bytes("{\"name\": \"\xff\"}"),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateNested200000Deep", Kind::Template, "Prefabs/GameMenu.json",
       Nested("{\"name\": \"GameMenu\", \"x\": ", "[", "]", 200000, "}"),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateStartNested200000Deep", Kind::Template, "Scenes/Start.json",
       Nested("", "{\"a\":", "}", 200000, ""), "TEMPLATE: Scenes/Start", Outcome::Stops},
      {"TemplateLongBrokenString", Kind::Template, "Prefabs/GameMenu.json",
       Made([] { return "{\"name\": \"" + std::string(100000, 'x') + "\x01\"}"; }),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateNumberTooLarge", Kind::Template, "Prefabs/GameMenu.json",
       Bytes("{\"name\": \"GameMenu\", \"angle\": 1e999}"), "TEMPLATE: Prefabs/GameMenu",
       Outcome::Stops},
      {"TemplateChildrenNested100Deep", Kind::Template, "Prefabs/GameMenu.json",
       Nested("", "{\"name\": \"GameMenu\", \"children\": [", "]}", 100, ""),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateIncludesItself", Kind::Template, "Prefabs/GameMenu.json",
       Bytes("{\"template\": \"Prefabs/GameMenu\"}"),
       "TEMPLATE: cycle Prefabs/GameMenu -> Prefabs/GameMenu", Outcome::Stops},
      {"TemplateAFolder", Kind::Template, "Prefabs/GameMenu.json", Folder(),
       "TEMPLATE: no template 'Prefabs/GameMenu'", Outcome::Stops},
      {"TemplateALinkToADevice", Kind::Template, "Prefabs/GameMenu.json", Link(DevZero),
       "TEMPLATE: no template 'Prefabs/GameMenu'", Outcome::Stops},
      {"TemplateTruncated", Kind::Template, "Prefabs/GameMenu.json", Truncated(0.5),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"TemplateMachineTruncated", Kind::Template, "Prefabs/PinBallGame/PinBallGame_16.json",
       Truncated(0.7), "TEMPLATE: Prefabs/PinBallGame/PinBallGame_16", Outcome::Stops},
      {"TemplateBinary", Kind::Template, "Scenes/Start.json",
       Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)), "TEMPLATE: Scenes/Start", Outcome::Stops},

      // The house ads' settings.
      {"AdsEmpty", Kind::Ads, "Settings/ads.json", Bytes(""), kBrokenAds, Outcome::Plays, 4},
      {"AdsNotAnObject", Kind::Ads, "Settings/ads.json", Bytes("[1, 2]"), kBrokenAds,
       Outcome::Plays, 4},
      {"AdsNested200000Deep", Kind::Ads, "Settings/ads.json",
       Nested("{\"house\": ", "[", "]", 200000, "}"), kBrokenAds, Outcome::Plays, 4},
      {"AdsTruncated", Kind::Ads, "Settings/ads.json", Truncated(0.5), kBrokenAds, Outcome::Plays,
       4},
      {"AdsALinkToADevice", Kind::Ads, "Settings/ads.json", Link(DevZero), kBrokenAds,
       Outcome::Plays, 4},

      // The lobby's web addresses.
      {"LinksEmpty", Kind::Links, "Settings/links.json", Bytes(""), "Settings/links",
       Outcome::Plays},
      {"LinksNotStrings", Kind::Links, "Settings/links.json",
       Bytes("{\"policy\": 5, \"store\": null}"), "Settings/links", Outcome::Plays, 2},
      {"LinksNested200000Deep", Kind::Links, "Settings/links.json",
       Nested("{\"policy\": ", "[", "]", 200000, "}"), "Settings/links", Outcome::Plays},
      {"LinksTruncated", Kind::Links, "Settings/links.json", Truncated(0.5), "Settings/links",
       Outcome::Plays},
      {"LinksALinkToADevice", Kind::Links, "Settings/links.json", Link(DevZero),
       "SETTINGS: no Settings/links.json", Outcome::Plays},

      // Pictures.
      {"PngEmpty", Kind::Png, "Textures/Loading/loading_bg.png", Bytes(""),
       "IMAGE: cannot load 'Textures/Loading/loading_bg'", Outcome::Plays},
      {"PngTruncated", Kind::Png, "Textures/Lobby/lobby_bg.png", Truncated(0.5),
       "IMAGE: cannot load 'Textures/Lobby/lobby_bg'", Outcome::Plays},
      {"PngNotAPicture", Kind::Png, "Textures/Lobby/coin_icon.png", Bytes("GIF89a not a png"),
       "IMAGE: cannot load 'Textures/Lobby/coin_icon'", Outcome::Plays},
      {"PngHeaderOnly", Kind::Png, "Textures/Lobby/card16.png",
       Edited([](std::string& b) { b.resize(33); }), "IMAGE: cannot load 'Textures/Lobby/card16'",
       Outcome::Plays},
      {"PngAFolder", Kind::Png, "Textures/Lobby/card15.png", Folder(),
       "IMAGE: cannot load 'Textures/Lobby/card15'", Outcome::Plays},
      {"PngALinkToADevice", Kind::Png, "Textures/Lobby/title_plate.png", Link(DevZero),
       "IMAGE: cannot load 'Textures/Lobby/title_plate'", Outcome::Plays},
      {"PngBadPixelData", Kind::Png, "Textures/Lobby/btn_wide.png", Edited([](std::string& b) {
         for (size_t i = b.size() / 3; i < b.size() / 2; ++i) b[i] = static_cast<char>(b[i] ^ 0x5a);
       }),
       "IMAGE: cannot load 'Textures/Lobby/btn_wide'", Outcome::Plays},

      // Sounds: the coin tick is loaded when a machine opens.
      {"WavEmpty", Kind::Wav, "Sounds/coin_tick.wav", Bytes(""), "AUDIO: clip 'Sounds/coin_tick'",
       Outcome::Plays},
      {"WavTruncatedHeader", Kind::Wav, "Sounds/coin_tick.wav", Truncated(0.001),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"WavNoChannels", Kind::Wav, "Sounds/coin_tick.wav", WavHeader(0, 22050, 16),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"WavRateZero", Kind::Wav, "Sounds/coin_tick.wav", WavHeader(1, 0, 16),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"OggEmpty", Kind::Ogg, "Sounds/coin_tick.ogg", Bytes(""), "AUDIO: clip 'Sounds/coin_tick'",
       Outcome::Plays},
      {"OggNotVorbis", Kind::Ogg, "Sounds/coin_tick.ogg",
       Bytes(OggPage("\x01opus-ish-bytes-here", 0, 1, 0, 2)), "AUDIO: clip 'Sounds/coin_tick'",
       Outcome::Plays},
      {"OggRateZero", Kind::Ogg, "Sounds/coin_tick.ogg",
       Bytes(OggPage(VorbisId(2, 0), 0, 1, 0, 2) + OggPage("x", 44100, 1, 1, 4)),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"OggPageLongerThanTheFile", Kind::Ogg, "Sounds/coin_tick.ogg", Edited([](std::string& b) {
         b = OggPage(VorbisId(2, 44100), 0, 1, 0, 2);
         b.resize(b.size() - 5);
       }),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"WavALinkToADevice", Kind::Wav, "Sounds/coin_tick.wav", Link(DevZero),
       "AUDIO: no clip 'Sounds/coin_tick'", Outcome::Plays},
      {"WavDataLongerThanTheFile", Kind::Wav, "Sounds/coin_tick.wav",
       Edited([](std::string& b) { PutLittleEndian(b, 40, 0xfffffff0u, 4); }), "", Outcome::Plays},
      {"OggALinkToADevice", Kind::Ogg, "Sounds/coin_tick.ogg", Link(DevZero),
       "AUDIO: no clip 'Sounds/coin_tick'", Outcome::Plays},

      // The font named by PACHINKO_FONT.
      {"FontEmpty", Kind::Font, "", Bytes(""), "PACHINKO_FONT", Outcome::Plays},
      {"FontNotAFont", Kind::Font, "", Made([] { return Repeat("not a font ", 1000); }),
       "PACHINKO_FONT", Outcome::Plays},
      {"FontTruncatedHeader", Kind::Font, "", Bytes(std::string("\x00\x01\x00\x00\x00\x10", 6)),
       "PACHINKO_FONT", Outcome::Plays},
      {"FontAFolder", Kind::Font, "", Folder(), "PACHINKO_FONT", Outcome::Plays},
      {"FontALinkToADevice", Kind::Font, "", Link(DevZero), "PACHINKO_FONT", Outcome::Plays},

      // ---- Limits: sizes, ranges, a header's overflow, a cycle of templates. Kept together at
      // the end of the table.
      {"WavHugeRateTwoChannels", Kind::Wav, "Sounds/coin_tick.wav", WavHeader(2, 2147483647, 16),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"AdsDurationHuge", Kind::Ads, "Settings/ads.json", Edited([](std::string& b) {
         nlohmann::json j = nlohmann::json::parse(b);
         j["house"]["formats"]["interstitial"]["duration"] = 1e30;
         b = j.dump(2);
       }),
       "duration", Outcome::Plays},
      {"Texts50MB", Kind::Texts, "Texts/English.txt",
       Made([] { return Repeat("no colon on this line\n", 50'000'000 / 22); }), kBrokenTexts,
       Outcome::Plays, kBrokenTextsLines},
      {"PngHuge", Kind::Png, "Textures/Lobby/lobby_bg.png", Edited([](std::string& b) {
         // A header (with its checksum right) claiming 12000 x 12000 pixels, over the real,
         // far smaller image stream.
         auto be32 = [&](size_t at, uint32_t v) {
           for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
         };
         be32(16, 12000);
         be32(20, 12000);
         be32(29, Crc32(std::string_view(b).substr(12, 17)));
       }),
       "IMAGE", Outcome::Plays},
      {"LinksLongAddress", Kind::Links, "Settings/links.json", Made([] {
         return "{\"policy\": \"https://example.com/" + std::string(1 << 20, 'a') + "\"}";
       }),
       "Settings/links", Outcome::Plays},
      {"TemplateCycleOfTwo", Kind::Template, "Prefabs/GameMenu.json",
       [](const fs::path& to, const fs::path&) {
         Put(to, "{\"template\": \"Prefabs/CycleB\"}");
         Put(to.parent_path() / "CycleB.json", "{\"template\": \"Prefabs/GameMenu\"}");
       },
       "TEMPLATE: cycle Prefabs/GameMenu -> Prefabs/CycleB -> Prefabs/GameMenu", Outcome::Stops},
      {"TemplateOver4MiB", Kind::Template, "Prefabs/GameMenu.json", PaddedTo((4 << 20) + 1),
       "TEMPLATE: Prefabs/GameMenu", Outcome::Stops},
      {"AdsOver256KiB", Kind::Ads, "Settings/ads.json", PaddedTo((256 << 10) + 1), kBrokenAds,
       Outcome::Plays, 4},
      {"TextsAFaultOnEveryLine", Kind::Texts, "Texts/English.txt",
       Edited([](std::string& b) { b += Repeat("Loading_Title\n", 50000); }), "LANGUAGE",
       Outcome::Plays, 6},
      {"PngOver16MiB", Kind::Png, "Textures/Lobby/coin_icon.png", PaddedTo((16 << 20) + 1),
       "IMAGE: cannot load 'Textures/Lobby/coin_icon'", Outcome::Plays},
      {"WavOver32MiB", Kind::Wav, "Sounds/coin_tick.wav", PaddedTo((32 << 20) + 1),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"OggHours", Kind::Ogg, "Sounds/coin_tick.ogg",
       Bytes(OggPage(VorbisId(2, 22050), 0, 1, 0, 2) + OggPage("x", uint64_t{1} << 40, 1, 1, 4)),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"OggHugeRate", Kind::Ogg, "Sounds/coin_tick.ogg",
       Bytes(OggPage(VorbisId(2, 0xffffffffu), 0, 1, 0, 2) + OggPage("x", 44100, 1, 1, 4)),
       "AUDIO: clip 'Sounds/coin_tick'", Outcome::Plays},
      {"FontOver64MiB", Kind::Font, "", PaddedTo((64 << 20) + 1), "PACHINKO_FONT", Outcome::Plays},
  };
  return rows;
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// ---- running a row ----

std::vector<std::string> Lines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The warnings and errors of `log`, with the row's folder named alike in every run.
std::multiset<std::string> Faults(const std::string& log, const fs::path& dir) {
  std::multiset<std::string> out;
  for (std::string l : Lines(log)) {
    if (l.rfind("[WARN] ", 0) != 0 && l.rfind("[ERROR] ", 0) != 0) continue;
    for (size_t at; (at = l.find(dir.string())) != std::string::npos;)
      l.replace(at, dir.string().size(), "DIR");
    out.insert(l);
  }
  return out;
}

// What a run logged beyond what the same run on the real files logs.
std::vector<std::string> NewFaults(const std::multiset<std::string>& run,
                                   const std::multiset<std::string>& clean) {
  std::vector<std::string> out;
  std::multiset<std::string> left = clean;
  for (const std::string& l : run) {
    auto it = left.find(l);
    if (it != left.end())
      left.erase(it);
    else
      out.push_back(l);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (size_t i = 0; i < lines.size() && i < 12; ++i)
    s += "  " + lines[i].substr(0, 300) + (lines[i].size() > 300 ? "..." : "") + "\n";
  if (lines.size() > 12) s += "  ... " + std::to_string(lines.size() - 12) + " more\n";
  return s;
}

// `log` is one fragment, or a few joined by '|' (a fault the texts and the font both see).
bool NamesTheFault(const std::string& line, const std::string& log) {
  for (size_t start = 0;;) {
    size_t bar = log.find('|', start);
    if (line.find(log.substr(start, bar - start)) != std::string::npos) return true;
    if (bar == std::string::npos) return false;
    start = bar + 1;
  }
}

// Where in the game the file is read, so a short run meets it.
std::vector<std::string> Where(const Row& row) {
  std::string asset = row.asset;
  if (row.file == Kind::Wav || row.file == Kind::Ogg)
    return {"--scene", "Prefabs/PinBallGame/PinBallGame_16", "--frames", "30"};
  if (asset.rfind("Prefabs/PinBallGame/", 0) == 0)
    return {"--scene", asset.substr(0, asset.size() - 5), "--frames", "30"};
  std::vector<std::string> args = {"--frames", "900"};  // through the loading screen to the lobby
  if (asset == "Texts/ChineseTraditional.txt") args.insert(args.end(), {"--lang", "zh-TW"});
  if (asset == "Texts/English.txt") args.insert(args.end(), {"--lang", "en"});
  return args;
}

constexpr int kTimeoutSeconds = 180;

class HostileFiles : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pachinko-hostile-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    e2e::Mirror(PACHINKO_SOURCE_ASSETS, dir / "assets");
  }
  void TearDown() override {
    ::unsetenv("PACHINKO_ASSETS");
    ::unsetenv("PACHINKO_FONT");
    fs::remove_all(dir);
  }

  e2e::PachinkoRun Run(std::vector<std::string> args) {
    std::vector<std::string> all = {
        "--headless", "--ads", "off", "--seed", "1", "--prefs", (dir / kStoredFile).string()};
    all.insert(all.end(), args.begin(), args.end());
    ::setenv("PACHINKO_ASSETS", (dir / "assets").c_str(), 1);
    return e2e::RunPachinko(all, {}, kTimeoutSeconds);
  }

  fs::path dir;
};

// What the row's folder holds beside the assets: each name with its kind and bytes (a link as
// "-> target"), so a run can be held to what it may change.
std::map<std::string, std::string> Beside(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    std::error_code ec;
    fs::file_status st = fs::symlink_status(e.path(), ec);
    if (name == "assets") continue;
    if (fs::is_symlink(st))
      out[name] = "-> " + fs::read_symlink(e.path(), ec).string();
    else if (fs::is_directory(st))
      out[name] = "a folder";
    else
      out[name] = ReadAll(e.path());
  }
  return out;
}

int StoredBalance(const fs::path& file) {
  nlohmann::json j = nlohmann::json::parse(ReadAll(file), nullptr, false);
  if (!j.is_object() || !j.contains("ZorUzed02_Credit")) return -1;
  return j["ZorUzed02_Credit"].is_number_integer() ? j["ZorUzed02_Credit"].get<int>() : -1;
}

// The copies a run kept aside: names it added beside the stored file.
std::vector<std::string> NewCopies(const std::map<std::string, std::string>& before,
                                   const std::map<std::string, std::string>& after) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : after)
    if (name.rfind("prefs.json.corrupt", 0) == 0 && !before.count(name)) out.push_back(name);
  return out;
}

// Nothing a run found beside the stored file changed, or went (the stored file aside).
void ExpectEarlierFilesKept(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after) {
  for (const auto& [name, bytes] : before) {
    if (name == kStoredFile) continue;
    auto it = after.find(name);
    EXPECT_TRUE(it != after.end() && it->second == bytes) << name << " changed or went";
  }
  for (const auto& [name, bytes] : after)
    EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a temporary file left: " << name;
}

TEST_P(HostileFiles, OneLineNoCrashNothingLostAndTheNextStartPlays) {
  const Row& row = GetParam();
  const fs::path stored = dir / kStoredFile;
  const fs::path font = dir / "font.ttf";
  const std::vector<std::string> where = Where(row);

  // The same run on the real files, for the lines the game logs anyway.
  Put(stored, kStored);
  e2e::PachinkoRun clean = Run(where);
  ASSERT_EQ(clean.exitCode, 0) << clean.err;
  const std::multiset<std::string> cleanFaults = Faults(clean.err, dir);

  // The hostile file.
  fs::path target = row.file == Kind::Prefs  ? stored
                    : row.file == Kind::Font ? font
                                             : dir / "assets" / row.asset;
  fs::path original = *row.asset ? fs::path(PACHINKO_SOURCE_ASSETS) / row.asset : fs::path();
  fs::remove(target);  // a link into the source tree, never written through
  if (row.file == Kind::Ogg) fs::remove(fs::path(target).replace_extension(".wav"));
  if (row.file == Kind::Ogg) original = fs::path();
  row.write(target, original);
  if (row.file == Kind::Font) ::setenv("PACHINKO_FONT", font.c_str(), 1);
  std::error_code ec;  // a link to itself cannot be asked what it is
  const std::string hostile = fs::is_regular_file(target, ec) ? ReadAll(target) : "";
  if (row.file != Kind::Prefs) Put(stored, kStored);
  const std::map<std::string, std::string> before = Beside(dir);

  e2e::PachinkoRun r = Run(where);
  const int expectedExit = row.outcome == Outcome::Stops ? 2 : 0;
  ASSERT_FALSE(r.timedOut) << "no end within " << kTimeoutSeconds << " s";
  ASSERT_EQ(r.killedBy, 0) << r.err.substr(0, 4000);
  EXPECT_EQ(r.exitCode, expectedExit) << r.err.substr(0, 4000);

  const std::vector<std::string> faults = NewFaults(Faults(r.err, dir), cleanFaults);
  if (*row.log) {
    EXPECT_GE(faults.size(), 1u) << "no line for the fault";
    EXPECT_LE(faults.size(), static_cast<size_t>(row.lines)) << Joined(faults);
    std::vector<std::string> others;
    for (const std::string& l : faults)
      if (!NamesTheFault(l, row.log)) others.push_back(l);
    EXPECT_EQ(others, std::vector<std::string>{}) << "lines that do not name the fault:\n"
                                                  << Joined(others);
  } else {
    EXPECT_EQ(faults, std::vector<std::string>{}) << Joined(faults);
  }
  for (const std::string& l : faults) {
    EXPECT_LE(l.size(), 1000u) << "an overlong line: " << l.substr(0, 300);
    if (l.size() > 1000) break;
  }

  // The stored balance.
  const std::map<std::string, std::string> after = Beside(dir);
  ExpectEarlierFilesKept(before, after);
  const std::vector<std::string> copies = NewCopies(before, after);
  switch (row.outcome) {
    case Outcome::Plays:
    case Outcome::Stops:
      if (row.file != Kind::Prefs) {
        EXPECT_EQ(ReadAll(stored), kStored);
        EXPECT_EQ(copies, std::vector<std::string>{});
        break;
      }
      EXPECT_EQ(StoredBalance(stored), kStoredBalance);
      EXPECT_LE(copies.size(), 1u);  // a save dropped values this run cannot take
      for (const std::string& c : copies)
        EXPECT_TRUE(after.at(c) == hostile) << "the copy kept differs: " << c;
      break;
    case Outcome::KeptAside:
      EXPECT_EQ(StoredBalance(stored), kFirstStartBalance);
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_FALSE(fs::is_symlink(dir / copies[0])) << "a link is no copy";
      EXPECT_TRUE(after.at(copies[0]) == hostile) << "the copy kept differs: " << copies[0];
      break;
    case Outcome::LeftAlone:
      EXPECT_EQ(after.at(kStoredFile), before.at(kStoredFile));
      EXPECT_EQ(copies, std::vector<std::string>{});
      break;
  }

  // The next start, the hostile file still in place: a whole play, stored (a stored file left
  // alone is not saved over, which the bot reports with exit code 1).
  e2e::PachinkoRun next = Run({"--autoplay", "--plays", "1"});
  ASSERT_FALSE(next.timedOut);
  ASSERT_EQ(next.killedBy, 0) << next.err.substr(0, 4000);
  const std::map<std::string, std::string> later = Beside(dir);
  ExpectEarlierFilesKept(after, later);
  if (row.outcome == Outcome::Stops) {
    // The same line again; the bot stops with it (2), or, for a machine that cannot be built
    // and so keeps the player in the lobby, gives up there (3).
    EXPECT_TRUE(next.exitCode == 2 || next.exitCode == 3) << next.err.substr(0, 4000);
    EXPECT_TRUE(NamesTheFault(next.err, row.log)) << next.err.substr(0, 4000);
    EXPECT_EQ(ReadAll(stored), kStored);
    return;
  }
  EXPECT_EQ(next.exitCode, row.outcome == Outcome::LeftAlone ? 1 : 0) << next.err.substr(0, 4000);
  nlohmann::json summary = nlohmann::json::parse(next.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << next.out;
  EXPECT_EQ(summary["plays"], 1);
  if (row.outcome == Outcome::LeftAlone) {
    EXPECT_EQ(later.at(kStoredFile), before.at(kStoredFile));
    return;
  }
  EXPECT_TRUE(summary["ledger_balanced"].get<bool>()) << next.out;
  const int start = row.outcome == Outcome::KeptAside ? kFirstStartBalance : kStoredBalance;
  EXPECT_EQ(summary["start_balance"], start) << next.out;
  EXPECT_EQ(summary["stored_balance"], summary["final_balance"]) << next.out;
  EXPECT_EQ(StoredBalance(stored), summary["final_balance"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(Rows()),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- partial results for `sim merge` ----
// A partial result is written by `sim --blocks` and may travel between hosts: each row below
// is one file of a merge written hostile. The merge must end by itself with exit code 2, one
// line naming the file and the fault, and nothing on standard output.

// Two blocks of two plays each of machine 15, played once for every row.
const nlohmann::json& GoodPartial() {
  static const nlohmann::json j = [] {
    e2e::PachinkoRun r = e2e::RunPachinko(
        {"sim", "--machine", "15", "--plays", "6", "--block", "2", "--blocks", "0..1", "--seed", "4"});
    return nlohmann::json::parse(r.out, nullptr, false);
  }();
  return j;
}

// The good partial with `edit` applied to it.
Writer Partial(std::function<void(nlohmann::json&)> edit) {
  return Made([edit] {
    nlohmann::json j = GoodPartial();
    edit(j);
    return j.dump();
  });
}

struct PartialRow {
  const char* name;
  Writer write;
  const char* log;  // fragments of the line, '|' between alternatives
};

const std::vector<PartialRow>& PartialRows() {
  static const std::vector<PartialRow> rows = {
      {"Empty", Bytes(""), "is not JSON"},
      {"Truncated", Made([] { return GoodPartial().dump().substr(0, 80); }), "is not JSON"},
      {"Binary", Bytes(std::string("\x00\xff\xfe{\x01", 5)), "is not JSON"},
      {"NestedDeep", Nested("", "[", "]", 100000, ""), "is not JSON"},
      {"Over256MiB", PaddedTo((256u << 20) + 1), "larger than the 256 MiB"},
      {"AFolder", Folder(), "is not a file"},
      {"LinkToDevZero", Link(DevZero), "is not a file"},
      {"Missing", [](const fs::path&, const fs::path&) {}, "cannot be found"},
      {"OtherJson", Bytes("{\"plays\": 5}"), "is not a partial result"},
      {"OtherVersion", Partial([](auto& j) { j["version"] = 99; }), "another version"},
      {"NoMachine", Partial([](auto& j) { j["machine"] = 14; }), "neither 16 nor 15"},
      {"SeedZero", Partial([](auto& j) { j["seed"] = 0; }), "\"seed\""},
      {"BlocksNotAList", Partial([](auto& j) { j["blocks"] = "all"; }), "no list of \"blocks\""},
      {"BlockPastTheRun", Partial([](auto& j) { j["blocks"][1]["index"] = 3; }),
       "is not a block of the run"},
      {"BlockTwice", Partial([](auto& j) { j["blocks"][1]["index"] = 0; }), "has block 0 again"},
      {"NegativeStake", Partial([](auto& j) { j["blocks"][0]["stakes"] = -10; }), "\"stakes\""},
      {"HugeCount", Partial([](auto& j) { j["blocks"][0]["returned"] = 1e300; }), "\"returned\""},
      {"PocketsShort", Partial([](auto& j) { j["blocks"][0]["pockets"].erase(0); }), "\"pockets\""},
      {"SumNotANumber", Partial([](auto& j) { j["blocks"][0]["sum_ratio"] = "x"; }),
       "\"sum_ratio\""},
      {"MorePlaysThanTheBlock", Partial([](auto& j) { j["blocks"][0]["plays"] = 3; }),
       "more than it can hold"},
      {"StoppedBlock", Partial([](auto& j) { j["blocks"][1]["plays"] = 1; }), "its run was stopped"},
      {"OtherSweep", Partial([](auto& j) { j["blocks"][1]["sweep"][0] = 0; }), "launched differently"},
  };
  return rows;
}

class HostilePartials : public ::testing::TestWithParam<PartialRow> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pachinko-partial-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(HostilePartials, OneLineNamingTheFileAndNoReport) {
  ASSERT_TRUE(GoodPartial().is_object());
  // Beside the hostile file, the run's last block from a good file of its own.
  e2e::PachinkoRun rest = e2e::RunPachinko(
      {"sim", "--machine", "15", "--plays", "6", "--block", "2", "--blocks", "2..2", "--seed", "4"});
  ASSERT_EQ(rest.exitCode, 0) << rest.err;
  Put(dir / "rest.json", rest.out);
  const fs::path hostile = dir / "hostile.json";
  GetParam().write(hostile, fs::path());
  e2e::PachinkoRun r =
      e2e::RunPachinko({"sim", "merge", (dir / "rest.json").string(), hostile.string()}, {}, 60);
  ASSERT_FALSE(r.timedOut);
  ASSERT_EQ(r.killedBy, 0) << r.err.substr(0, 2000);
  EXPECT_EQ(r.exitCode, 2) << r.err.substr(0, 2000);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 2000);
  EXPECT_EQ(r.err.rfind("pachinko: sim merge: ", 0), 0u) << r.err;
  EXPECT_TRUE(NamesTheFault(r.err, GetParam().log)) << r.err;
  EXPECT_LE(r.err.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Table, HostilePartials, ::testing::ValuesIn(PartialRows()),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
