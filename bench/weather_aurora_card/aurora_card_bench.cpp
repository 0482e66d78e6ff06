// The aurora card from a full OVATION grid (360 × 181 = 65,160 cells): the
// grid's text decoded and read at the place, the card's state updated and the
// card laid out and painted at 400 px wide. The goal is under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "weather/aurora/core/aurora_point_forecast.h"
#include "weather/aurora/ui/aurora_card.h"

namespace {

using namespace orvane;

// Must run before the first QWidget is created, because Qt needs an application object for
// widgets. The static pointer makes later calls do nothing, so several benchmarks can call it in
// one process.
void ensureApplication() {
  static QApplication* app = [] {
    // The platform is read when the application is constructed, so it has to be set first.
    // Offscreen lets the card be painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so these must be
    // static and not locals of the lambda.
    static int argc = 1;
    static char name[] = "aurora_card_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// A full grid: an oval band around 67° in both hemispheres.
std::string fullGrid() {
  nlohmann::json cells = nlohmann::json::array();
  for (int longitude = 0; longitude < 360; ++longitude) {
    for (int latitude = -90; latitude <= 90; ++latitude) {
      // The band is 12 at 67° and falls by one per degree: latitude 67 gives 12 * 7 = 84, 78 gives
      // 7, and 79 and beyond give 0. Taking the absolute latitude mirrors the oval into the south.
      const int band = 12 - std::abs(std::abs(latitude) - 67);
      cells.push_back({longitude, latitude, band > 0 ? band * 7 % 100 : 0});
    }
  }
  return nlohmann::json{{"Observation Time", "2026-03-01T21:05:00Z"},
                        {"Forecast Time", "2026-03-01T21:40:00Z"},
                        {"coordinates", cells}}
      .dump();
}

void BM_AuroraCardFromFullGrid(benchmark::State& run) {
  ensureApplication();
  const std::string grid = fullGrid();
  QWidget host;
  // The messages are provided on the host before the card is created inside it.
  common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // The host is handed over as the parent, and a Qt parent deletes its children, so there is no
  // delete here.
  auto* card = new weather::AuroraCard(weather::AuroraCardSources{}, &host);
  card->resize(400, 900);
  card->state()->messages = l10n::cards::makeLocaleMessages("en");
  card->state()->currentKp = 5.33;
  QImage canvas(400, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    const weather::AuroraPointForecast reading =
        weather::parseAuroraPointForecast(base::parseJson(grid), 69.6, 18.9, base::DateTime::utc(2026, 3, 1, 21, 10));
    // The order matters: the state takes the new reading first, the card is rebuilt from it and
    // sized, and only then painted.
    card->state()->livePoint = reading;
    card->state()->loading = false;
    card->rebuild();
    card->adjustSize();
    QPainter painter(&canvas);
    card->render(&painter);
    benchmark::DoNotOptimize(canvas.bits());
  }
  // 360 longitudes times 181 latitudes, matching the loops that build the grid.
  run.counters["cells"] = 65160;
}
BENCHMARK(BM_AuroraCardFromFullGrid)->Unit(benchmark::kMillisecond);

// The two halves apart: the grid's text to the reading at the place, and the
// card's update and paint from a reading.
void BM_AuroraGridToReading(benchmark::State& run) {
  // Needs no application object, as no widget is involved.
  const std::string grid = fullGrid();
  for (auto _ : run) {
    benchmark::DoNotOptimize(
        weather::parseAuroraPointForecast(base::parseJson(grid), 69.6, 18.9, base::DateTime::utc(2026, 3, 1, 21, 10)));
  }
}
BENCHMARK(BM_AuroraGridToReading)->Unit(benchmark::kMillisecond);

void BM_AuroraCardFromReading(benchmark::State& run) {
  ensureApplication();
  QWidget host;
  common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* card = new weather::AuroraCard(weather::AuroraCardSources{}, &host);
  card->resize(400, 900);
  card->state()->messages = l10n::cards::makeLocaleMessages("en");
  card->state()->currentKp = 5.33;
  // Decoded once before the loop, so each round repeats only the state update, rebuild, sizing and
  // painting.
  const weather::AuroraPointForecast reading = weather::parseAuroraPointForecast(
      base::parseJson(fullGrid()), 69.6, 18.9, base::DateTime::utc(2026, 3, 1, 21, 10));
  QImage canvas(400, 900, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    card->state()->livePoint = reading;
    card->state()->loading = false;
    card->rebuild();
    card->adjustSize();
    QPainter painter(&canvas);
    card->render(&painter);
    benchmark::DoNotOptimize(canvas.bits());
  }
}
BENCHMARK(BM_AuroraCardFromReading)->Unit(benchmark::kMillisecond);

}  // namespace
