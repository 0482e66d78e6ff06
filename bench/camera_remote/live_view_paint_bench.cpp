// One live-view tick on the camera page after the frame's bytes arrived: the
// 1024 × 680 JPEG decoded and drawn, turned a quarter and mirrored, into the
// page's live-view image (goal with the fetch under 15 ms; the fetch alone is
// the PTP/IP benchmark's). Two different frames alternate, so every tick
// decodes.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "bench/support/scratch_application.h"
#include "camera/remote/ui/live_view_image.h"

namespace {

QByteArray jpegFrame(int width, int height, int shade) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, width, height);
  gradient.setColorAt(0, QColor(shade, 40, 90));
  gradient.setColorAt(1, QColor(20, shade, 200));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(Qt::white);
  for (int x = 0; x < width; x += 37) painter.drawLine(x, 0, width - x, height);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 85);
  return bytes;
}

void LiveViewTickDecodeAndPaint(benchmark::State& state) {
  orvane::bench::ensureScratchWidgetApplication("camera_remote_bench");
  const QByteArray frames[] = {jpegFrame(1024, 680, 60), jpegFrame(1024, 680, 180)};
  orvane::camera::LiveViewImage view;
  view.resize(1024, 680);
  view.setOrientation(1, orvane::camera::PreviewMirrorMode::horizontal);
  QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
  int tick = 0;
  for (auto _ : state) {
    view.setFrame(frames[tick++ % 2]);
    view.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(LiveViewTickDecodeAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
