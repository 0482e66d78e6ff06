#pragma once

#include <QDateTime>

#include "planning/ephemeris/embed_kind.h"

namespace orvane::planning {

// The window a shoot tool plans, for its header: the tool (timelapse,
// sequence or multiDay), the start and end as wall-clock times of the
// selected display zone, and whether the window counts whole days.
struct ShootRangeRecord {
  EmbedKind tool = EmbedKind::timelapse;
  QDateTime start{};
  QDateTime end{};
  bool wholeDays = false;
};

}  // namespace orvane::planning
