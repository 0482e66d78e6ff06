/*
 * Turns a distance limit into display text; only exactly -1 means unlimited, so zero and other
 * negative values are formatted as distances.
 */
#include "aerospace/satellites/ui/transit_distance_limit.h"

#include "common/format/small_values.h"
#include "common/l10n/view_message.h"

namespace orvane::aerospace {

QString formatTransitDistanceLimit(const QObject* context, int limitKm) {
  if (limitKm == -1) return common::viewMessage(context, "station_transits_unlimited_distance");
  return QString::fromStdString(common::formatKmOrMiles(limitKm));
}

}  // namespace orvane::aerospace
