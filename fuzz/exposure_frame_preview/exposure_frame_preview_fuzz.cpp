// Fuzzes the metering of a returned photo's preview (analyseExposureFrame): any bytes give
// either an analysis whose counts fit the decoded frame, or an error naming the preview;
// nothing may crash or read outside the pixels. Seeds: small JPEG previews written with Qt.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "planning/exposure/exposure_frame_analysis.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::planning;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ExposureFrameReading reading =
      analyseExposureFrame(bytes, {{ProtectedSubject::moon, SubjectRect{0.1, 0.1, 0.6, 0.4}},
                                   {ProtectedSubject::user, SubjectRect{0, 0.5, 1, 1}}});
  if (!reading.analysis) {
    if (reading.error.rfind("camera preview: ", 0) != 0) orvane::fuzz::finding("an error that names no source");
    return 0;
  }
  const FrameExposureAnalysis& a = *reading.analysis;
  const long long pixels = static_cast<long long>(a.width) * a.height;
  if (a.frame.pixelCount != pixels) orvane::fuzz::finding("a whole frame that misses pixels");
  for (const auto& [subject, metering] : a.subjects) {
    if (metering.metering.pixelCount > pixels) orvane::fuzz::finding("a subject larger than its frame");
    if (metering.metering.clippedPixelCount > metering.metering.pixelCount)
      orvane::fuzz::finding("more clipped pixels than pixels");
  }
  return 0;
}
