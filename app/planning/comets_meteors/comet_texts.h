#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_light_curve.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {

// The texts of the comet rows, the details page and the charts, in the
// language of the cards messages.

// The comet name as the messages' language shows it (cometDisplayName of the
// messages' locale).
std::string cometDisplayName(const common::AppLocalizations& messages, std::string_view name);

// A date by the user's date format; with the automatic format "Mar 5 2026"
// (English month abbreviations in every language).
std::string formatCometDate(const base::DateTime& date);

// comet_today, comet_days_ago or comet_in_days for the whole days from the
// reference time's calendar date to `date`.
std::string relativeDayText(const common::AppLocalizations& messages, const base::DateTime& date,
                            const base::DateTime& reference);

// comet_alt with the rounded altitude above 0 degrees, else comet_below_horizon.
std::string cometAltitudeText(const common::AppLocalizations& messages, double altitude);

// comet_elong_glare below 30 degrees, else comet_elong, with the rounded elongation.
std::string cometElongationText(const common::AppLocalizations& messages, double elongation);

// The orbital period in comet_period_value (short) or comet_period_years
// (long); empty without a period.
std::string formatCometPeriod(const common::AppLocalizations& messages, const CometOrbitalElements& elements,
                              bool longForm);

// The sky values at a moment of the details chart: magnitude, elongation,
// altitude and compass direction, joined by "  ·  ".
std::string cometSkyLine(const common::AppLocalizations& messages, const CometSkyState& state);

// The magnitude model in use: "m = H + 5·log Δ + K·log r" with the fit's H
// and K (else the comet's own) and how they were found.
std::string cometModelLine(const common::AppLocalizations& messages, const CometEntry& comet,
                           const std::optional<CometLightCurveModel>& fit);

// The separator of the comet rows' and lines' parts.
inline constexpr std::string_view kCometTextSeparator = "  ·  ";

}  // namespace orvane::planning
