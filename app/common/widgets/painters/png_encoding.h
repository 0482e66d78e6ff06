#pragma once

#include <QByteArray>

class QImage;

namespace orvane::common::inline widgets {

// The PNG bytes of the image; empty when encoding fails.
QByteArray encodePng(const QImage& image);

}  // namespace orvane::common::widgets
