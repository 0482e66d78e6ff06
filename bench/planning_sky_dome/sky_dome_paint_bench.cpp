// One frame of the sky dome at 400 × 400 with every layer on: the Milky Way
// picture over the galactic grid, the light-pollution glow of a town, the
// terrain, the figure stars and the core marker. "Repaint" paints one instant
// again (the grid served from its cache), "NewInstant" moves the instant by a
// millisecond each frame, as a dragged dome slider does, and "NewDome" also
// hands over a new skyglow dome each frame (its glow added up again). The
// goal is one frame within 16 ms.
#include <benchmark/benchmark.h>

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "base/angle_math.h"
#include "bench/support/scratch_application.h"
#include "l10n/generated/cards_locales.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/milky_way/ui/sky_dome_painter.h"
#include "planning/skyglow/skyglow_layer_state.h"

namespace {

using namespace orvane;

void ensureApplication() {
  static const bool ready = [] {
    bench::ensureScratchWidgetApplication("sky_dome_bench");
    QCoro::waitFor(map::ensureSkyCatalogueLoaded());
    QCoro::waitFor(planning::milkyWayImageFuture());
    planning::SkyglowLayerState::instance().brightness.setValue(1.5);
    return true;
  }();
  (void)ready;
}

// A town's glow to the south-west and hills to the east.
std::shared_ptr<const planning::SkyglowDome> townDome() {
  auto dome = std::make_shared<planning::SkyglowDome>();
  for (int j = 0; j < planning::SkyglowDome::kAzimuthBins; ++j) {
    const double off = std::remainder(4.0 * j - 225, 360) / 35;
    for (int k = 0; k < planning::SkyglowDome::kAltitudeBins; ++k) {
      dome->glowGrid[j][k] = std::exp(-off * off) * std::exp(-planning::skyglowAltitudeOfBin(k) / 14);
    }
  }
  dome->horizonProfile.resize(360);
  for (int i = 0; i < 360; ++i) dome->horizonProfile[i] = std::max(0.0, 7 * std::sin((i - 30) * base::kPi / 120));
  return dome;
}

planning::SkyDomePainter everything() {
  return {.cards = l10n::cards::makeLocaleMessages("en"),
          .time = base::DateTime::utc(2026, 7, 20, 5),
          .latitude = 32.2,
          .longitude = -110.9,
          .skyglowDome = townDome(),
          .lightPollution = true,
          .terrain = true,
          .showStars = true,
          .showCoreMarker = true};
}

void paintFrames(benchmark::State& state, bool newInstant, bool newDome = false) {
  ensureApplication();
  planning::SkyDomePainter painter = everything();
  QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    if (newInstant) painter.time = painter.time + base::Duration::milliseconds(1);
    if (newDome) painter.skyglowDome = std::make_shared<planning::SkyglowDome>(*painter.skyglowDome);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    painter.paint(p, QSizeF(400, 400));
    p.end();
    benchmark::DoNotOptimize(canvas.constBits());
  }
}

void Repaint(benchmark::State& state) { paintFrames(state, false); }
void NewInstant(benchmark::State& state) { paintFrames(state, true); }

void NewDome(benchmark::State& state) { paintFrames(state, true, true); }

BENCHMARK(Repaint)->Unit(benchmark::kMillisecond);
BENCHMARK(NewInstant)->Unit(benchmark::kMillisecond);
BENCHMARK(NewDome)->Unit(benchmark::kMillisecond);

}  // namespace
