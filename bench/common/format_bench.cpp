// Cost per call of the formatters that lists and charts run for every row:
// a distance, and dates in the locale's pattern, a fixed layout and a Julian
// date.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/settings/display_settings.h"
#include "base/date_time.h"

namespace orvane::common {
namespace {

// Settings notify through the UI loop's microtasks and store their choice, so
// the benchmarks that change one run under an application whose preferences
// live in a temporary folder.
void ensureApplication() {
  static QTemporaryDir configFolder;
  static int argc = 1;
  static char name[] = "common_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
  static QCoreApplication app(argc, argv);
}

void BM_FormatDistanceKm(benchmark::State& state) {
  DisplaySettings::instance().resetForTesting();
  double km = 0.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatDistanceKm(km));
    km = km < 40 ? km * 1.37 : 0.25;  // metres, one decimal and whole kilometres in turn
  }
}
BENCHMARK(BM_FormatDistanceKm);

void BM_FormatDistanceKmImperial(benchmark::State& state) {
  DisplaySettings::instance().resetForTesting();
  DisplaySettings::instance().applyRegionalUnitDefaults({UnitSystem::us}, false);
  double km = 0.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatDistanceKm(km));
    km = km < 40 ? km * 1.37 : 0.25;
  }
  DisplaySettings::instance().resetForTesting();
}
BENCHMARK(BM_FormatDistanceKmImperial);

// The locale's own pattern ("yMMMd"), as dates are shown by default.
void BM_FormatDisplayDateLocale(benchmark::State& state) {
  DisplaySettings::instance().resetForTesting();
  const FormatContext context{"en_US"};
  const auto date = base::DateTime::utc(2024, 7, 14, 21, 30);
  for (auto _ : state) benchmark::DoNotOptimize(formatDisplayDate(context, date));
}
BENCHMARK(BM_FormatDisplayDateLocale);

void BM_FormatDisplayDateFixedLayout(benchmark::State& state) {
  ensureApplication();
  DisplaySettings::instance().resetForTesting();
  DisplaySettings::instance().setDateFormat(AppDateFormat::ddMmYyyyDot);
  const FormatContext context{"en_US"};
  const auto date = base::DateTime::utc(2024, 7, 14, 21, 30);
  for (auto _ : state) benchmark::DoNotOptimize(formatDisplayDate(context, date));
  DisplaySettings::instance().resetForTesting();
}
BENCHMARK(BM_FormatDisplayDateFixedLayout);

// A date before the Gregorian reform: Julian fields and a rewritten pattern.
void BM_FormatDisplayDateJulian(benchmark::State& state) {
  DisplaySettings::instance().resetForTesting();
  const FormatContext context{"en_US"};
  const auto date = base::DateTime::utc(-43, 3, 13);
  for (auto _ : state) benchmark::DoNotOptimize(formatDisplayDate(context, date));
}
BENCHMARK(BM_FormatDisplayDateJulian);

void BM_FormatClockTime(benchmark::State& state) {
  DisplaySettings::instance().resetForTesting();
  const FormatContext context{"en_US"};
  const auto time = base::DateTime::utc(2024, 7, 14, 21, 30);
  for (auto _ : state) benchmark::DoNotOptimize(formatClockTime(context, time));
}
BENCHMARK(BM_FormatClockTime);

}  // namespace
}  // namespace orvane::common
