#include "common/widgets/painters/png_encoding.h"

#include <QBuffer>
#include <QImage>

namespace orvane::common::inline widgets {

QByteArray encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

}  // namespace orvane::common::widgets
