#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "common/settings/theme_palette.h"

namespace orvane::aerospace {

class RocketImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A label marker's image: PNG bytes, logical size and pixel ratio.
struct RocketLabelImage {
  QByteArray png;
  double height = 0;
  double pixelRatio = 1;
  double width = 0;
};

// The rocket drawn white, turned by `headingDeg`, in a 68 x 68 logical square
// at `pixelRatio`, as PNG. Throws RocketImageError ("Rocket marker image
// encoding failed").
QByteArray renderRocketIcon(double headingDeg, double pixelRatio);

// A map label: bold 11-point Nunito on a rounded box; texts starting "pin:"
// are drawn without the prefix in white on red with a pointer below, others in
// the palette's text on its background at 82 %. Throws RocketImageError
// ("Altitude label encoding failed").
RocketLabelImage renderRocketLabel(const QString& text, const common::ThemePalette& palette, double pixelRatio);

}  // namespace orvane::aerospace
