// Reading an ADS-B JSON feed of 5,000 aircraft (goal: under 20 ms), the size
// of a busy region's dump from a public network.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "aerospace/aircraft/core/adsb_feed.h"
#include "base/json_parse.h"

namespace {

using orvane::base::DateTime;

// A readsb-style body: "now", then the aircraft with the members a network sends.
std::string feedBody(int count) {
  std::string body = R"({"now": 1767000000.2, "messages": 123456789, "total": )" + std::to_string(count) + R"(, "ac": [)";
  char item[768];
  for (int i = 0; i < count; ++i) {
    std::snprintf(item, sizeof item,
                  R"(%s{"hex": "%06x", "type": "adsb_icao", "flight": "TST%04d  ", "r": "G-T%03d", "t": "A320",
  "desc": "AIRBUS A-320", "ownOp": "Test Air", "alt_baro": %d, "alt_geom": %d, "gs": %.1f, "track": %.2f,
  "baro_rate": %d, "geom_rate": %d, "squawk": "%04d", "category": "A3", "lat": %.6f, "lon": %.6f,
  "nic": 8, "rc": 186, "seen_pos": %.1f, "version": 2, "mlat": [], "tisb": [], "messages": %d, "seen": 0.1,
  "rssi": -18.4})",
                  i ? "," : "", 0x400000 + i, i % 10000, i % 1000, 1000 + (i * 37) % 40000, 1100 + (i * 37) % 40000,
                  120.0 + i % 380, (i * 7) % 360 + 0.25, (i % 50 - 25) * 64, (i % 50 - 25) * 64, i % 7777,
                  40.0 + (i % 200) * 0.05, -10.0 + (i / 200) * 0.05, (i % 30) * 0.5, 1000 + i);
    body += item;
  }
  return body + "]}";
}

void BM_ParseAdsbFeed5000(benchmark::State& state) {
  const std::string body = feedBody(5000);
  const DateTime receivedAt = DateTime::fromMillisecondsSinceEpoch(1'767'000'000'500, true);
  std::size_t read = 0;
  for (auto _ : state) {
    const auto aircraft = orvane::aerospace::parseAdsbAircraftJson(body, receivedAt, std::nullopt, 0, 0.1);
    read = aircraft.size();
    benchmark::DoNotOptimize(aircraft.data());
  }
  if (read != 5000) state.SkipWithError("not every aircraft was read");
  state.counters["aircraft"] = static_cast<double>(read);
  state.counters["body_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ParseAdsbFeed5000)->Unit(benchmark::kMillisecond);

// The whole value decoded, for comparison: what the reader saves by keeping
// only the members it reads while it decodes.
void BM_DecodeAdsbFeedJson5000(benchmark::State& state) {
  const std::string body = feedBody(5000);
  for (auto _ : state) {
    const nlohmann::json root = orvane::base::parseJson(body);
    benchmark::DoNotOptimize(root.size());
  }
}
BENCHMARK(BM_DecodeAdsbFeedJson5000)->Unit(benchmark::kMillisecond);

}  // namespace
