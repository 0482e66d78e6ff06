// One paint of the Skew-T diagram: the zoomable diagram (reference curves,
// energy areas, traces) and the fixed axes over it (labels, wind barbs,
// parcel markers), for a 24-level afternoon sounding on the card's 440 × 310
// canvas and on a 1200 × 800 full-screen page. The goal is under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "map/painters/skew_t_plot_painter.h"
#include "weather/forecast/core/moist_adiabats.h"
#include "weather/forecast/core/sounding_parcel_analysis.h"
#include "weather/forecast/ui/skew_t_axes_painter.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "skew_t_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// 24 levels from 1000 to 30 hPa: a warm, moist surface under a cooling column.
std::vector<map::SoundingLevel> afternoon() {
  const double pressures[] = {1000, 975, 950, 925, 900, 850, 800, 700, 600, 500, 400, 300,
                              250,  200, 150, 100, 70,  50,  40,  30};
  std::vector<map::SoundingLevel> levels;
  for (const double p : pressures) {
    const double height = 44330 * (1 - std::pow(p / 1013.25, 0.1903));
    const double t = std::max(30 - 0.0068 * height, -56.0);
    map::SoundingLevel level{.pressure = p, .height = height, .temperature = t, .dewPoint = t - 4 - height / 900,
                             .cloudCover = p > 600 && p < 800 ? 70.0 : 5.0, .windSpeed = 10 + height / 200,
                             .windDirection = 200 + height / 500};
    levels.push_back(level);
  }
  return levels;
}

void paintSkewT(benchmark::State& state) {
  ensureApplication();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const auto levels = afternoon();
  const weather::ParcelAnalysis analysis = weather::analyseParcel(levels);
  const auto moist = weather::soundingMoistAdiabats();
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // What the view builds on every frame: the scale, both painters and their paints.
    map::SoundingPlotScale scale({0, 18, static_cast<double>(width), height - 18.0}, levels, true,
                                 analysis.parcelPath, analysis.energySegments);
    const map::SkewTPlotPainter plot{scale, 3000.0, moist};
    const weather::SkewTAxesPainter axes{.view = weather::SkewTView(scale, {}),
                                         .parcelStartPressure = analysis.startPressure,
                                         .lfcPressure = analysis.lfcPressure,
                                         .elPressure = analysis.elPressure,
                                         .parcelStartLabel = QStringLiteral("CAPE/CIN Start Level: 1000 hPa"),
                                         .lfcLabel = QStringLiteral("LFC: 850.0 hPa"),
                                         .elLabel = QStringLiteral("EL: 210.0 hPa"),
                                         .labelFont = QFont(),
                                         .labelColour = Qt::white};
    image.fill(Qt::black);
    QPainter painter(&image);
    plot.paint(painter, QSizeF(width, height));
    axes.paint(painter, QSizeF(width, height));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(paintSkewT)->Args({440, 310})->Args({1200, 800})->Unit(benchmark::kMillisecond);

}  // namespace
