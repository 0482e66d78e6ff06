// The Sun time-lapse's per-frame work: one of 60 cached 1024-pixel frames
// decoded at the viewer's 512-pixel width and painted with its region
// markers. Goal: under 60 ms a frame.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/solar_disc_geometry.h"
#include "weather/sun_imagery/tinted_halpha_image.h"

namespace {

using orvane::base::DateTime;
using orvane::weather::ActiveRegion;

// A disc with limb darkening and some noise, so that the JPEG is not trivial.
QByteArray frameBytes(int seed) {
  QImage image(1024, 1024, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (int y = 0; y < 1024; ++y) {
    for (int x = 0; x < 1024; ++x) {
      // The disc has a radius of 466 pixels around the centre, which leaves a black margin of 46
      // pixels; points with r2 of 1 or more keep the fill.
      const double dx = (x - 512) / 466.0;
      const double dy = (y - 512) / 466.0;
      const double r2 = dx * dx + dy * dy;
      if (r2 >= 1) continue;
      // The brightness falls from 200 at the centre towards 80 at the limb, and the noise adds 0
      // to 22. The seed shifts the noise pattern, so neighbouring frames differ.
      const int level = static_cast<int>(200 * (0.4 + 0.6 * std::sqrt(1 - r2))) + ((x * 7 + y * 13 + seed) % 23);
      image.setPixel(x, y, qRgb(std::min(255, level), std::min(255, level * 3 / 4), level / 3));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes;
}

std::vector<ActiveRegion> someRegions(const DateTime& observedAt) {
  std::vector<ActiveRegion> regions;
  for (int i = 0; i < 12; ++i) {
    ActiveRegion region;
    region.regionNumber = 3660 + i;
    // The sign alternates while the distance from the equator grows: -5, 8, -11 and so on up to
    // 38, so that the markers spread over both hemispheres.
    region.latitude = (i % 2 ? 1 : -1) * (5.0 + 3 * i);
    region.longitude = -70.0 + 12 * i;
    region.observedAt = observedAt;
    // Regions 0, 3, 6 and 9 have no spots, so both marker colours get painted.
    region.hasSpots = i % 3 != 0;
    regions.push_back(region);
  }
  return regions;
}

// The region labels need the font database, which needs a GUI application.
void ensureGuiApplication() {
  // The platform variable must be set before the constructor, which reads it. argc and argv are
  // static because Qt keeps referring to them for as long as the application lives.
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sun_timelapse_bench";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

void BM_SunTimelapseFrame(benchmark::State& state) {
  ensureGuiApplication();
  std::vector<QByteArray> frames;
  // The encoding is done before the loop, so only decoding and painting are timed.
  for (int i = 0; i < 60; ++i) frames.push_back(frameBytes(i));
  const DateTime observed = DateTime::utc(2024, 5, 10, 12);
  const std::vector<ActiveRegion> regions = someRegions(observed);
  QImage canvas(512, 512, QImage::Format_ARGB32_Premultiplied);
  std::size_t index = 0;
  for (auto _ : state) {
    const QImage frame = orvane::weather::decodeImageAtWidth(frames[index], 512);
    // Frames are 24 minutes apart, so the last one, index 59, falls 23 hours 36 minutes after the
    // observation and the markers are placed for a new moment each time.
    const DateTime moment = observed + orvane::base::Duration::minutes(static_cast<std::int64_t>(index) * 24);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, frame);
    for (const auto& marker : orvane::weather::placeSunRegions(moment, true, true, regions, 512, 512)) {
      const QColor colour = marker.hasSpots ? QColor(0xFF, 0xC8, 0x3D) : QColor(0x5B, 0xC8, 0xFF);
      painter.setPen(colour);
      painter.setBrush(QColor(0, 0, 0, 158));
      painter.drawRoundedRect(QRectF(marker.left, marker.top, 44, 16), 6, 6);
      painter.drawText(QRectF(marker.left, marker.top, 44, 16), Qt::AlignCenter, QString::number(marker.regionNumber));
    }
    // Painting has to be finished before the canvas's pixels are read.
    painter.end();
    benchmark::DoNotOptimize(canvas.constBits());
    index = (index + 1) % frames.size();
  }
}
BENCHMARK(BM_SunTimelapseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
