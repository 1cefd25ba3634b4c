// Costs of the utility library's hot paths: text fields through iconv, the DES text cipher
// (a fresh cipher context per call), digests, and draining a record from the front.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/log.hpp"
#include "util/DataTransform.hpp"

namespace {

const std::string kChinese = "讀取之字串長度太長了資料長度不足請稍後再試一次謝謝";

void BM_Big5FieldRoundTrip(benchmark::State& state) {
  const int size = DataTransform::Get_StringLength(kChinese);
  for (auto _ : state) {
    ByteList list;
    DataTransform::Add_String(list, size, kChinese);
    benchmark::DoNotOptimize(DataTransform::Get_String(list, size));
  }
}
BENCHMARK(BM_Big5FieldRoundTrip);

void BM_EncryptDES(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(DataTransform::EncryptDES(text, "12345678", "abcdefgh"));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncryptDES)->Arg(8)->Arg(1024);

void BM_DecryptDES(benchmark::State& state) {
  const std::string hex = DataTransform::EncryptDES(std::string(1024, 'x'), "12345678", "abcdefgh");
  for (auto _ : state) benchmark::DoNotOptimize(DataTransform::DecryptDES(hex, "12345678", "abcdefgh"));
}
BENCHMARK(BM_DecryptDES);

void BM_Sha1(benchmark::State& state) {
  const std::string text(1024, 'a');
  for (auto _ : state) benchmark::DoNotOptimize(DataTransform::SHA1_Encrypt(text));
  state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Sha1);

// Readers remove from the front, so draining n fields costs O(n^2) byte moves; this shows
// where that starts to matter.
void BM_DrainIntegers(benchmark::State& state) {
  ByteList record;
  for (int i = 0; i < state.range(0); ++i) DataTransform::Add_Int(record, i);
  for (auto _ : state) {
    ByteList list = record;
    while (!list.empty()) benchmark::DoNotOptimize(DataTransform::Get_Int(list));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrainIntegers)->Arg(64)->Arg(4096);

}  // namespace

int main(int argc, char** argv) {
  eng::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
