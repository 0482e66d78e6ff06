#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <optional>

namespace orvane::planning {

// The filled outline of a framing subject (indices 0..5: person, lion, bird,
// airplane, building, car) on its own view box; none for the custom subject.
struct FramingSilhouette {
  QSizeF viewBox;
  QPainterPath shape;
};
std::optional<FramingSilhouette> framingSilhouette(int subjectIndex);

}  // namespace orvane::planning
