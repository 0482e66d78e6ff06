#pragma once

#include "common/l10n/app_localizations.h"

class QWidget;

namespace orvane::common::inline widgets {
class ChartLegend;
}  // namespace orvane::common::widgets

namespace orvane::planning {

// The legend of the activity chart, a left-aligned wrap 16 px apart and 6
// between lines: the predicted ZHR (accent), the radiant
// altitude (purple), the Moon altitude (the palette's Moon colour) and, with
// observed data, the observed activity (green).
common::ChartLegend* meteorLegend(const common::AppLocalizations& messages, bool hasObserved,
                                  QWidget* parent = nullptr);

}  // namespace orvane::planning
