#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

#include "weather/sun_imagery/core/halpha_tone_curve.h"

namespace orvane::weather {

// The grey GONG H-alpha frames of the "H-alpha (Colorized)" channel tinted
// orange: each colour channel mapped through its tone curve (the H-alpha
// curves of halpha_tone_curve.h unless others are given), alpha left alone.
// An image whose pixels cannot be read as RGBA comes back unchanged.
QImage tintHalphaImage(const QImage& image);
QImage tintHalphaImage(const QImage& image, const ToneCurves& curves);

// Decodes picture bytes, scaled to `width` pixels wide (height in proportion)
// when given; a null image when they do not decode.
QImage decodeImageAtWidth(const QByteArray& bytes, std::optional<int> width);

// An H-alpha frame read through the card picture cache, decoded and tinted.
// The Sun page decodes time-lapse and moment frames at 1024 pixels wide and
// the live frame at full size.
struct TintedHalphaImage {
  std::string url{};
  // Part of the image's identity: a new counter loads the frame again.
  std::int64_t reloadCounter = 0;
  std::optional<int> decodeWidth{};

  friend bool operator==(const TintedHalphaImage&, const TintedHalphaImage&) = default;

  // The tinted frame at scale 1. Bytes that do not decode are dropped from
  // the cache and fetched once more; a second failure, or a failed fetch
  // (platform::HttpError with its kind, after the cached copy was tried),
  // fails the load.
  QCoro::Task<QImage> load() const;

  // The text that names the image in a failed load's report.
  std::string diagnosticText() const { return "Colorized H-alpha image: " + url; }
};

}  // namespace orvane::weather
