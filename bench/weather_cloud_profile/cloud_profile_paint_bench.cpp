// One paint of the cloud profile chart as the card draws it: a sunset line
// of 17 columns × 14 pressure levels with terrain, in the sunlight analysis
// (band, sunbeam rays, lit cells walking toward the grazing point, overlay),
// on the compact card's 360 × 267 canvas and on a 1200 × 800 full-screen
// page; and a Moon line with its sight line. The goal is under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "l10n/generated/cards_locales.h"
#include "weather/cloud_profile/core/cloud_profile_layout.h"
#include "weather/forecast/ui/cloud_profile_painter.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cloud_profile_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// The sample points of a sunset line with a low deck near the place, a high
// deck 150-450 km out and hills rising behind.
std::shared_ptr<weather::CloudProfileChartData> sunsetLine() {
  auto data = std::make_shared<weather::CloudProfileChartData>();
  data->bearing = 292;
  data->observerElevation = 350;
  data->sunAltitude = -2;
  const double distances[] = {-500, -300, -150, 0, 10, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500};
  std::vector<double> heights;
  for (int k = 0; k < 14; ++k) heights.push_back(110 + k * 850.0);
  for (const double d : distances) {
    std::vector<double> cover;
    for (int k = 0; k < 14; ++k) {
      const bool low = d < 60 && k < 3;
      const bool high = d >= 150 && d <= 450 && k >= 7 && k <= 10;
      cover.push_back(low ? 45.0 : high ? 80.0 : (k + static_cast<int>(d)) % 5 == 0 ? 15.0 : 0.0);
    }
    data->distancesKm.push_back(d);
    data->columnProfiles.push_back(weather::CloudProfile{heights, cover});
    data->terrainHeights.push_back(350 + 400 * std::sin(d / 90));
  }
  return data;
}

void paintCloudProfile(benchmark::State& state) {
  ensureApplication();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool fullScreen = width > 600;
  const bool moon = state.range(2) != 0;
  auto data = sunsetLine();
  if (moon) {
    data->subject = weather::CloudProfileSubject::moon;
    data->subjectAltitude = 12;
    data->subjectAzimuth = 118;
    data->loadedSubjectAltitude = 12;
  }
  const auto messages = l10n::cards::makeLocaleMessages("en");
  std::vector<weather::CloudCellHit> hits;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // What the chart view builds on every frame: the layout, the painter and its paint.
    weather::CloudProfilePainter painter;
    painter.data = data;
    painter.fontSize = weather::chartFontSize(1, fullScreen);
    painter.layout = weather::buildCloudProfileLayout(*data, width, height, painter.fontSize, fullScreen, false);
    painter.messages = messages;
    painter.sunAltitude = data->sunAltitude;
    painter.timeLabel = QStringLiteral("19:42");
    painter.hintHidden = !fullScreen;
    if (!moon) painter.selectedY = painter.layout.altitudeToY(9000);
    painter.hitCells = &hits;
    QPainter canvas(&image);
    painter.paintCloudProfile(canvas, QSizeF(width, height));
    canvas.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(paintCloudProfile)
    ->Args({360, 267, 0})
    ->Args({1200, 800, 0})
    ->Args({360, 267, 1})
    ->Args({1200, 800, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
