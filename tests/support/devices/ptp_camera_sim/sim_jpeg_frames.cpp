/*
 * Draws the camera's pictures and encodes them as JPEG. Live-view frames are rendered once per
 * size and then served in turn from cycle_, while a still is drawn anew at each call; both go
 * through render.
 */
#include "support/devices/ptp_camera_sim/sim_jpeg_frames.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <stdexcept>

namespace orvane::testing::devices {

void SimJpegFrames::setLiveViewSize(QSize size) {
  if (size == liveViewSize_) return;
  liveViewSize_ = size;
  // Emptying the cycle makes the next request render at the new size. served_ runs on, so the
  // disc's phase does not start over.
  cycle_.clear();
}

QByteArray SimJpegFrames::nextLiveViewFrame() {
  if (cycle_.empty()) {
    for (int phase = 0; phase < kLiveViewCycle; ++phase) cycle_.push_back(render(liveViewSize_, phase, 80));
  }
  // The ninth frame served (served_ is 8) is phase 0 again.
  return cycle_[static_cast<std::size_t>(served_++ % kLiveViewCycle)];
}

QByteArray SimJpegFrames::still(int number) const { return render(stillSize_, number, 90); }

QByteArray SimJpegFrames::render(QSize size, int phase, int quality) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(10, 20, 60));
  sky.setColorAt(1, QColor(200, 120, 60));
  painter.fillRect(image.rect(), sky);
  // Phase 0 puts the centre at 0.8 of the width and half the height. Phases 0 to 7 reach 4.9
  // radians, less than a full turn, so no two share a position.
  const double angle = phase * 0.7;
  const QPointF centre(size.width() * (0.5 + 0.3 * std::cos(angle)), size.height() * (0.5 + 0.3 * std::sin(angle)));
  const double radius = std::max(4.0, size.height() / 8.0);
  QRadialGradient disc(centre, radius);
  disc.setColorAt(0, Qt::white);
  disc.setColorAt(1, QColor(255, 230, 150, 0));
  painter.setBrush(disc);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(centre, radius, radius);
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG", quality)) throw std::runtime_error("the JPEG writer is not available");
  return jpeg;
}

}  // namespace orvane::testing::devices
