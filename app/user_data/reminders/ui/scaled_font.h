#pragma once

#include <QFont>

#include <algorithm>

namespace orvane::user_data {

// The font `scale` times as large; fonts may be sized in pixels or in points.
inline void scaleFont(QFont& font, double scale) {
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale + 0.5)));
  } else {
    font.setPointSizeF(font.pointSizeF() * scale);
  }
}

}  // namespace orvane::user_data
