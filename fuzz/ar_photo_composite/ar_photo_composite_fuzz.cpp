// Fuzzes the AR photo's compositing (compositeArPhoto), whose photo bytes come
// from the device camera's picture file. The input is a one-byte flag set
// (bit 0: half turn), a four-byte big-endian photo length, the photo and the
// overlay. A result is a PNG of the overlay's size; bytes that do not decode
// give none.
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "viewfinder/ar/ar_photo_capture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  if (size < 5) return 0;
  const bool halfTurn = (data[0] & 1) != 0;
  const std::size_t photoLength =
      (std::size_t{data[1]} << 24) | (std::size_t{data[2]} << 16) | (std::size_t{data[3]} << 8) | data[4];
  const std::size_t rest = size - 5;
  const std::size_t split = photoLength < rest ? photoLength : rest;
  const auto* bytes = reinterpret_cast<const char*>(data + 5);
  const QByteArray photo(bytes, static_cast<qsizetype>(split));
  const QByteArray overlay(bytes + split, static_cast<qsizetype>(rest - split));
  const double scale = (data[0] >> 1) / 16.0 - 1.0;  // covers <= 0 as well
  const std::optional<QByteArray> composed = orvane::viewfinder::compositeArPhoto(photo, halfTurn, overlay, scale);
  if (!composed) return 0;
  const QImage result = QImage::fromData(*composed, "PNG");
  if (result.isNull()) finding("a composite that is not a PNG");
  if (result.size() != QImage::fromData(overlay).size()) finding("a composite not of the overlay's size");
  return 0;
}
