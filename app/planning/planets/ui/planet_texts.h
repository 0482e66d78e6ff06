#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "l10n/generated/cards_messages.h"
#include "planning/planets/core/planet_feature.h"
#include "planning/planets/core/planet_night_rows.h"

namespace orvane::planning {

// The clock time of an instant (epoch milliseconds) in the display zone, in
// the view's clock format; the dash text for none.
QString planetClockText(const QWidget* view, const l10n::cards::Messages& texts, std::optional<std::int64_t> ms);
// The month and day of an instant in the display zone.
QString planetMonthDayText(const QWidget* view, std::int64_t ms);
// A number with one decimal ("-1.0").
QString oneDecimal(double value);

// The chip text of a feature ("Phase 6%", "Rings 10°").
QString planetFeatureText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetFeature& feature);

// The status of a row: up now, later or not tonight.
enum class PlanetStatus { upNow, later, notTonight };
PlanetStatus planetStatus(const PlanetNightRow& row);
QString planetStatusText(const l10n::cards::Messages& texts, PlanetStatus status);

// "12°, 245° (WSW)": the signed whole altitude, the azimuth and its compass point.
QString planetAltAzText(const PlanetNightRow& row);
// "21:40 · 35°" or the dash.
QString planetBestText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetNightRow& row);
// "23:10 · 48°", "23:10" without an altitude, or the dash.
QString planetPeakText(const QWidget* view, const l10n::cards::Messages& texts, const PlanetNightRow& row);

}  // namespace orvane::planning
