#pragma once

#include <QColor>

#include "common/settings/argb_color.h"

namespace orvane::common::inline settings {

// The QColor of a palette colour, for painting.
inline QColor toQColor(ArgbColor color) { return QColor::fromRgba(color.value); }

}  // namespace orvane::common::settings
