// The propagator on the published verification element sets at their published
// times (goal: 3 million propagations a second on the states that succeed), and
// a geostationary set propagated 1, 30 and 365 days after its epoch (goal: the
// same cost at every age).
//
// Measured (release, one thread, a 16-core machine at load 14-35): the mix
// 1.78-1.83 M/s when every call integrated from the epoch (1.69-1.80 M/s with
// the seven failures thrown), 2.56-2.79 M/s resuming from checkpoints
// (2.69-2.78 M/s with the failures as values); the geostationary set 0.63 /
// 4.0 / 44 us at 1 / 30 / 365 days from the epoch, 0.36 / 0.37 / 0.38 us from
// checkpoints. With the record keeping its powers and inclination terms and
// angles reduced without fmod's loop (the same results to the bit): 3,111 ->
// 2,763 instructions a propagation (callgrind), best runs 2.78 -> 2.97-3.01
// M/s at load 15-18. Of what is left about 1,890 instructions are the C
// library's sines, cosines, arc tangents and powers (15.4 calls a
// propagation, each with an argument only that call's time gives) and most of
// the rest the model's own arithmetic and the register spills around those
// calls, which stay as they are.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aerospace/satellites/core/sgp4_propagator.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

struct VerificationCall {
  std::size_t set;
  double minutes;
  bool fails;
};

struct VerificationMix {
  std::vector<Sgp4Record> records;
  std::vector<Sgp4ResonanceCheckpoints> checkpoints;  // one beside each record
  std::vector<VerificationCall> calls;
};

std::vector<std::string> dataLines(const char* name) {
  std::ifstream in(std::string(ORVANE_SGP4_VERIFICATION) + "/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('#')) lines.push_back(line);
  }
  return lines;
}

VerificationMix verificationMix() {
  VerificationMix mix;
  std::stringstream text;
  for (const std::string& line : dataLines("sgp4_verification_sets.txt")) text << line << '\n';
  for (const TleRecord& set : parseTleList(text.str())) {
    mix.records.emplace_back();
    initSgp4State(mix.records.back(), set.elements);
  }
  mix.checkpoints.resize(mix.records.size());
  for (const std::string& line : dataLines("sgp4_verification_states.csv")) {
    std::stringstream cells(line);
    std::string set, catalog, minutes, error;
    std::getline(cells, set, ',');
    std::getline(cells, catalog, ',');
    std::getline(cells, minutes, ',');
    std::getline(cells, error, ',');
    mix.calls.push_back({std::stoul(set), std::stod(minutes), error != "0"});
  }
  return mix;
}

// Every published state that the model gives (no failures), the resonant
// sets resuming from their checkpoints (filled by a first pass, as a tracker's
// are by its first propagations).
void propagateVerificationMix(benchmark::State& state) {
  VerificationMix mix = verificationMix();
  std::vector<VerificationCall> calls;
  for (const VerificationCall& call : mix.calls) {
    if (!call.fails) calls.push_back(call);
  }
  for (const VerificationCall& call : calls) {
    tryPropagateSgp4(mix.records[call.set], mix.checkpoints[call.set], call.minutes);
  }
  for (auto _ : state) {
    for (const VerificationCall& call : calls) {
      benchmark::DoNotOptimize(tryPropagateSgp4(mix.records[call.set], mix.checkpoints[call.set], call.minutes));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(calls.size()));
}
BENCHMARK(propagateVerificationMix);

// The same with the seven times at which the published lists end in an error,
// reported as values.
void propagateVerificationMixWithFailures(benchmark::State& state) {
  VerificationMix mix = verificationMix();
  int failures = 0;
  for (const VerificationCall& call : mix.calls) {
    tryPropagateSgp4(mix.records[call.set], mix.checkpoints[call.set], call.minutes);
  }
  for (auto _ : state) {
    for (const VerificationCall& call : mix.calls) {
      const Sgp4Outcome outcome = tryPropagateSgp4(mix.records[call.set], mix.checkpoints[call.set], call.minutes);
      benchmark::DoNotOptimize(outcome);
      failures += outcome.failure.has_value();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.calls.size()));
  state.counters["failures"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
}
BENCHMARK(propagateVerificationMixWithFailures);

// A geostationary element set (synchronous resonance), initialised.
Sgp4Record geostationaryRecord() {
  const TleRecord set = parseTle(
      "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190\n"
      "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891\n");
  Sgp4Record record;
  initSgp4State(record, set.elements);
  return record;
}

// A geostationary set (synchronous resonance) over one day, a minute apart,
// starting `range(0)` days after its epoch, resuming from the checkpoints a
// first propagation to that age keeps.
void propagateGeostationaryAtAge(benchmark::State& state) {
  const Sgp4Record record = geostationaryRecord();
  const double age = static_cast<double>(state.range(0)) * 1440.0;
  Sgp4ResonanceCheckpoints checkpoints;
  tryPropagateSgp4(record, checkpoints, age + 1440);
  int minute = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tryPropagateSgp4(record, checkpoints, age + minute));
    minute = (minute + 1) % 1440;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(propagateGeostationaryAtAge)->Arg(1)->Arg(30)->Arg(365);

// The same from the epoch every time, as propagateSgp4 does.
void propagateGeostationaryAtAgeFromEpoch(benchmark::State& state) {
  const Sgp4Record record = geostationaryRecord();
  const double age = static_cast<double>(state.range(0)) * 1440.0;
  int minute = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(propagateSgp4(record, age + minute));
    minute = (minute + 1) % 1440;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(propagateGeostationaryAtAgeFromEpoch)->Arg(1)->Arg(30)->Arg(365);

}  // namespace
}  // namespace orvane::aerospace
