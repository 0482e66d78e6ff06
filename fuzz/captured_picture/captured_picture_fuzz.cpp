// Fuzzes the finishing of a captured picture, whose bytes come from the
// host's screen grab or the page's own capture: the centre crosshair and the
// caption, turn and metadata step. The input is a one-byte flag set (bits 0-1:
// quarter turns, bit 2: a caption, bit 3: metadata) and the picture. Bytes
// that do not decode come back unchanged; a finished picture decodes.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "common/photo/captured_picture.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "viewfinder/capture/vr_capture_controller.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The caption is drawn in text: fonts need the GUI application.
  orvane::fuzz::startQtEnvironment<QGuiApplication>();
  // Font configuration and Qt's font engines are loaded once and kept for the
  // process: load them here, where no input's leak check counts them.
  (void)QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("Sun 12:00 50 mm"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  if (size < 1) return 0;
  const int turns = data[0] & 3;
  const QByteArray picture(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QImage decoded = QImage::fromData(picture);
  const bool readable = !decoded.isNull();
  // Pictures beyond a few megapixels only cost time here.
  if (readable && static_cast<long long>(decoded.width()) * decoded.height() > 4'000'000) return 0;

  const QByteArray marked = orvane::viewfinder::markPictureCentre(picture);
  if (!readable && marked != picture) finding("an unreadable picture was changed by the crosshair");
  if (readable && QImage::fromData(marked).isNull()) finding("a marked picture that does not decode");

  orvane::common::PhotoCaption caption;
  if ((data[0] & 4) != 0) caption = {.leftLines = {"Sun 12:00"}, .rightLines = {"50 mm"}};
  std::optional<orvane::common::PhotoExifInfo> metadata;
  if ((data[0] & 8) != 0) metadata = orvane::common::PhotoExifInfo{.latitude = 47.5, .longitude = 8.25};
  const QByteArray finished = orvane::common::composeCapturedPicture(picture, caption, metadata, turns);
  if (!readable && finished != picture) finding("an unreadable picture was changed by the finishing step");
  if (readable && QImage::fromData(finished).isNull()) finding("a finished picture that does not decode");
  return 0;
}
