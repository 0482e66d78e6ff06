/*
 * Times the exposure feedback on a 6000 x 4000 frame, once as a whole step from JPEG bytes and
 * once as metering of raw pixels only. The first benchmark has its picture drawn and encoded
 * before the loop, then passes each analysis to the foreground count and the stepper. The second
 * fills a pixel buffer and runs the analysis alone, with the same two regions.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include "planning/exposure/core/adaptive_exposure_stepper.h"
#include "planning/exposure/exposure_frame_analysis.h"

namespace {

using namespace orvane::planning;

// A 6000 x 4000 JPEG preview of a dusk scene: a sky gradient, a clipped moon, a dark foreground.
const QByteArray& fullSizePreview() {
  static const QByteArray bytes = [] {
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 2600);
    sky.setColorAt(0, QColor(30, 60, 120));
    sky.setColorAt(1, QColor(230, 150, 90));
    p.fillRect(0, 0, 6000, 2600, sky);
    p.fillRect(0, 2600, 6000, 1400, QColor(25, 22, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(4200, 900), 160, 160);
    // The painter has to finish with the image before it is encoded; its destructor would run only
    // after the save.
    p.end();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return out;
  }();
  return bytes;
}

// One photo-feedback step: decode and meter the preview (whole frame, moon and foreground
// regions), count the foreground, solve, smooth and decide.
void BM_AdaptiveExposureStepOfFullSizePreview(benchmark::State& state) {
  const QByteArray& jpeg = fullSizePreview();
  // Fractions of the frame as left, top, right, bottom. The moon drawn at (4200, 900) with radius
  // 160 spans 0.673 to 0.727 across and 0.185 to 0.265 down, inside its region; the foreground
  // starts at 2600 / 4000 = 0.65.
  const std::vector<std::pair<ProtectedSubject, SubjectRect>> regions = {
      {ProtectedSubject::moon, SubjectRect{0.65, 0.15, 0.75, 0.3}}, {ProtectedSubject::user, SubjectRect{0, 0.65, 1, 1}}};
  // Kept across passes, so its state carries over from one step to the next.
  AdaptiveExposureStepper stepper;
  stepper.enabled = true;
  stepper.priorities = {TimelapseExposurePriority::moon, TimelapseExposurePriority::foregroundDetail};
  stepper.exposureForEv = [](double) { return std::optional<CameraExposure>(CameraExposure{}); };
  const CameraExposure sent{};
  double t = 0;
  for (auto _ : state) {
    const ExposureFrameReading reading = analyseExposureFrame(jpeg, regions);
    if (!reading.analysis) {
      // SkipWithError does not leave the loop by itself, hence the break.
      state.SkipWithError(reading.error.c_str());
      break;
    }
    countDarkForeground(stepper.foreground, *reading.analysis, stepper.priorities);
    runAdaptiveExposureStep(stepper, *reading.analysis, sent, ScheduleFeedbackPhase::running,
                            SchedulePhoto{sent, t += 10, sent});
    benchmark::DoNotOptimize(stepper.loop.offset);
  }
}
BENCHMARK(BM_AdaptiveExposureStepOfFullSizePreview)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The metering alone, of already decoded pixels of the same size.
void BM_MeterFullSizePixels(benchmark::State& state) {
  RgbFrame frame{6000, 4000, std::vector<std::uint8_t>(6000u * 4000u * 3u)};
  // 7 and 251 share no factor, so each full run of 251 bytes holds every value from 0 to 250 once.
  for (std::size_t i = 0; i < frame.rgb.size(); ++i) frame.rgb[i] = static_cast<std::uint8_t>((i * 7) % 251);
  const std::vector<std::pair<ProtectedSubject, SubjectRect>> regions = {
      {ProtectedSubject::moon, SubjectRect{0.65, 0.15, 0.75, 0.3}}, {ProtectedSubject::user, SubjectRect{0, 0.65, 1, 1}}};
  for (auto _ : state) benchmark::DoNotOptimize(analyseFramePixels(frame, regions).frame.pixelCount);
}
BENCHMARK(BM_MeterFullSizePixels)->Unit(benchmark::kMillisecond);

}  // namespace

