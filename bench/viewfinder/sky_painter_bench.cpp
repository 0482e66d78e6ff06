// One full-night frame of the viewfinder's sky at 1920 × 1080: the whole sky
// above the horizon as a circle filling the height, so that every star of the
// list above the horizon (about half of its 5,044) and every figure line
// lands on the canvas. "SameInstant" paints again as a moving camera does (the
// star positions kept from the last paint); "NewInstant" moves the planning
// time by a second each frame, as a dragged time slider does, so every star's
// position is computed again. The goal is one frame within 5 ms.
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "bench/support/scratch_application.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "viewfinder/sky/sky_painter.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static const bool ready = [] {
    bench::ensureScratchWidgetApplication("viewfinder_sky_bench");
    QCoro::waitFor(map::ensureSkyCatalogueLoaded());
    return true;
  }();
  (void)ready;
}

constexpr double kWidth = 1920, kHeight = 1080;

// The zenith at the centre, the horizon on the circle of half the height.
viewfinder::SkyPaintFrame fullNight(const base::DateTime& time) {
  return {.size = QSizeF(kWidth, kHeight),
          .project = [](double azimuth, double altitude) -> std::optional<QPointF> {
            const double r = (90 - altitude) / 90 * kHeight / 2;
            const double a = azimuth * M_PI / 180;
            return QPointF(kWidth / 2 + r * std::sin(a), kHeight / 2 - r * std::cos(a));
          },
          .pixelsPerDegree = kHeight / 180,
          .time = time,
          .latitude = 51.48,
          .longitude = 0,
          .refraction = nullptr,
          .skyTurn = {},
          .sunAltitude = -50};
}

void paintFrames(benchmark::State& state, bool newInstant) {
  ensureApplication();
  QImage canvas(static_cast<int>(kWidth), static_cast<int>(kHeight), QImage::Format_ARGB32_Premultiplied);
  viewfinder::SkyPainter painter;
  base::DateTime time = base::DateTime::utc(2026, 1, 15, 22);
  for (auto _ : state) {
    if (newInstant) time = time.add(base::Duration::seconds(1));
    canvas.fill(QColor(12, 20, 48));
    QPainter p(&canvas);
    const viewfinder::SkyPaintFrame frame = fullNight(time);
    painter.paintStars(p, frame, true, true);
    painter.paintPlanets(p, frame, nullptr, 0, std::numeric_limits<double>::infinity());
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
  state.counters["stars"] = static_cast<double>(painter.seenStars(fullNight(time)).size());
}

void BM_SkyPainterFullNightSameInstant(benchmark::State& state) { paintFrames(state, false); }
void BM_SkyPainterFullNightNewInstant(benchmark::State& state) { paintFrames(state, true); }

}  // namespace

BENCHMARK(BM_SkyPainterFullNightSameInstant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyPainterFullNightNewInstant)->Unit(benchmark::kMillisecond);
