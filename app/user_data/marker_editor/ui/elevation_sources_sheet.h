#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"

namespace orvane::user_data {

// The sheet headed "Elevation sources": one row per reading (its source's
// name and height with two decimals, or "—"), the current source marked; a
// tap closes it with that reading.
class ElevationSourcesSheet : public QWidget {
 public:
  ElevationSourcesSheet(const std::vector<common::ElevationReading>& readings, bool loading,
                        std::optional<common::ElevationSource> current, QWidget* parent = nullptr);
};

// Shows the sheet over `context`; the reading tapped, none when dismissed.
QCoro::Task<std::optional<common::ElevationReading>> showElevationSourcesSheet(
    const QWidget* context, std::vector<common::ElevationReading> readings, bool loading,
    std::optional<common::ElevationSource> current);

}  // namespace orvane::user_data
