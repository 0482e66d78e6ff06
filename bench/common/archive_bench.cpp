// Peak memory of reading KMZ files (the counters of bench/support/peak_memory.h):
// a zip bomb whose KML document unpacks to 1000 MiB from about 1 MB, which
// the reader refuses before unpacking it, and a real 200 MiB document, which
// it holds once. The archives come from the tests' own ZIP writer.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/peak_memory.h"
#include "common/archive/kml_from_kmz.h"
#include "support/zip_writer.h"

namespace {

// A KMZ whose doc.kml is a KML text of `mebibytes` MiB.
std::string kmzOfDocument(std::size_t mebibytes) {
  std::string block = "<kml><Document>";
  block.resize(std::size_t{1} << 20, ' ');
  return orvane::testing::zipArchive(
      {{.path = "files/icon.png", .content = "png"}, {.path = "doc.kml", .content = block, .repeat = mebibytes}});
}

void readKmz(benchmark::State& state, std::size_t mebibytes) {
  const std::string kmz = kmzOfDocument(mebibytes);
  for (auto _ : state) {
    const orvane::bench::PeakMemory peak;
    const auto text = orvane::common::kmlTextFromKmz(kmz, "bench.kmz");
    state.counters["kml_MiB"] = text ? static_cast<double>(text->size()) / (1 << 20) : 0.0;
    peak.report(state);
  }
  state.counters["kmz_KiB"] = static_cast<double>(kmz.size()) / 1024;
}

void BM_KmzBombOf1000MiB(benchmark::State& state) { readKmz(state, 1000); }
BENCHMARK(BM_KmzBombOf1000MiB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KmzDocumentOf200MiB(benchmark::State& state) { readKmz(state, 200); }
BENCHMARK(BM_KmzDocumentOf200MiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
