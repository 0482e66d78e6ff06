/*
 * Small helpers for the measuring pages: a check on picked photo bytes and two passes over a line
 * set.
 */
#include "planning/measure/ui/photo_ruler_shared.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace orvane::planning {

bool isDecodablePhoto(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // size() is invalid when the format can't tell its size without decoding, so such a picture is
  // refused too.
  return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

bool hasMeasuredLine(const MeasureLineSet& set) {
  return std::ranges::any_of(set.lines, [](const MeasureLine& l) { return l.role != MeasureLineRole::reference; });
}

std::vector<nlohmann::json> linesToJsonList(const MeasureLineSet& set) {
  std::vector<nlohmann::json> list;
  for (const MeasureLine& line : set.lines) list.emplace_back(lineToJson(line));
  return list;
}

}  // namespace orvane::planning
