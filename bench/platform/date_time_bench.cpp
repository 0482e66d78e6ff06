// Costs of the date-time operations that planning code runs in loops: making
// local readings, reading their fields, and ISO-8601 text both ways.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::platform {
namespace {

// A zone with clock changes, so that local conversions search real transitions.
void useBerlinTime() {
  ::setenv("TZ", "Europe/Berlin", 1);
  ::tzset();
}

void BM_LocalFromFields(benchmark::State& state) {
  useBerlinTime();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base::DateTime::local(2024, 1 + i % 12, 1 + i % 28, i % 24, 30, 15, 250));
    ++i;
  }
}
BENCHMARK(BM_LocalFromFields);

void BM_UtcFromFields(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base::DateTime::utc(2024, 1 + i % 12, 1 + i % 28, i % 24, 30, 15, 250));
    ++i;
  }
}
BENCHMARK(BM_UtcFromFields);

// A local value made from an instant: the one zone conversion that makes every
// field getter afterwards a plain read.
void BM_LocalFromInstant(benchmark::State& state) {
  useBerlinTime();
  // Hours through 2024, where the zone data lists the transitions.
  const std::int64_t start = base::DateTime::utc(2024, 1, 1).microsecondsSinceEpoch();
  std::int64_t hour = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base::DateTime::fromMicrosecondsSinceEpoch(start + hour * base::Duration::kMicrosecondsPerHour + 1));
    hour = (hour + 1) % (366 * 24);
  }
}
BENCHMARK(BM_LocalFromInstant);

void BM_LocalFieldGetters(benchmark::State& state) {
  useBerlinTime();
  std::vector<base::DateTime> values;
  for (int i = 0; i < 256; ++i) values.push_back(base::DateTime::local(2024, 1, 1, i * 37));
  std::size_t i = 0;
  for (auto _ : state) {
    const base::DateTime& t = values[i++ % values.size()];
    benchmark::DoNotOptimize(t.year() + t.month() + t.day() + t.hour() + t.minute() + t.second() + t.millisecond() +
                             t.microsecond() + t.weekday());
  }
}
BENCHMARK(BM_LocalFieldGetters);

void BM_ToIso8601String(benchmark::State& state) {
  useBerlinTime();
  const base::DateTime local = base::DateTime::local(2024, 7, 1, 12, 34, 56, 789, 123);
  for (auto _ : state) benchmark::DoNotOptimize(local.toIso8601String());
}
BENCHMARK(BM_ToIso8601String);

void BM_ParseUtc(benchmark::State& state) {
  const std::string text = "2024-07-01T12:34:56.789123Z";
  for (auto _ : state) benchmark::DoNotOptimize(base::DateTime::parse(text));
}
BENCHMARK(BM_ParseUtc);

void BM_ParseLocal(benchmark::State& state) {
  useBerlinTime();
  const std::string text = "2024-07-01 12:34:56.789";
  for (auto _ : state) benchmark::DoNotOptimize(base::DateTime::parse(text));
}
BENCHMARK(BM_ParseLocal);

}  // namespace
}  // namespace orvane::platform
