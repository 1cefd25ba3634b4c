// Front-end work that runs per label draw (the text gradient) and once per start (the language
// text): both must stay far below a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/common/LanguageText.hpp"
#include "game/frontend/TextGradient.hpp"

namespace {

void BM_TextGradient(benchmark::State& state) {
  const int glyphs = static_cast<int>(state.range(0));
  std::vector<eng::UiVertex> mesh;
  for (int g = 0; g < glyphs; ++g)
    for (int k = 0; k < 4; ++k)
      mesh.push_back({{static_cast<float>(g * 20 + (k % 3 ? 18 : 0)), k < 2 ? 40.0f : 0.0f},
                      eng::Color::White(),
                      {0, 0}});
  TextGradient g;
  for (auto _ : state) {
    g.ModifyMesh(mesh);
    benchmark::DoNotOptimize(mesh.data());
  }
  state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_TextGradient)->Arg(16)->Arg(256);

void BM_ParseLanguageText(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text += "Key_" + std::to_string(i) + ":Some localised text|on two lines\n";
  for (auto _ : state) benchmark::DoNotOptimize(language::ParseLanguageText(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLanguageText)->Arg(30)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
