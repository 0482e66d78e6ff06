/*
 * Builds the comet texts by choosing a message key from a value's sign, range or presence and
 * filling in rounded numbers. The sky line is put together from the elongation and altitude texts,
 * so their edge cases hold there too. The functions keep no state, and the words come from the
 * messages passed in, apart from the month abbreviations and the formula's symbols.
 */
#include "planning/comets_meteors/comet_texts.h"

#include <cmath>
#include <cstdint>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "planning/comets_meteors/core/comet_display_name.h"
#include "planning/comets_meteors/core/comet_values.h"

namespace orvane::planning {

namespace {

// Halves go away from zero: 29.5 gives 30 and -0.5 gives -1. The value must be finite, as llround
// has no defined result otherwise.
std::int64_t rounded(double value) { return static_cast<std::int64_t>(std::llround(value)); }

}  // namespace

// A locale without a script or region passes an empty string for that part to the overload that
// picks the name.
std::string cometDisplayName(const common::AppLocalizations& messages, std::string_view name) {
  const common::LocaleParts parts = common::parseLocaleName(messages.localeName());
  return cometDisplayName(SkyNameLocale{parts.language, parts.script.value_or(""), parts.region.value_or("")}, name);
}

std::string formatCometDate(const base::DateTime& date) {
  // An empty result means the automatic format, which is built below.
  if (std::optional<std::string> fixed = common::formatDateByPreference(date)) return *fixed;
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Months count from 1 and the table from 0, so March (3) reads index 2.
  return std::string(kMonths[date.month() - 1]) + " " + std::to_string(date.day()) + " " +
         std::to_string(date.year());
}

std::string relativeDayText(const common::AppLocalizations& messages, const base::DateTime& date,
                            const base::DateTime& reference) {
  const std::int64_t days = cometRelativeDays(date, reference);
  if (days == 0) return messages.message("comet_today");
  // The count is negative for a past date and is negated for the text: -3 is shown with n = 3.
  if (days < 0) return messages.formatMessage("comet_days_ago", {{"n", -days}});
  return messages.formatMessage("comet_in_days", {{"n", days}});
}

std::string cometAltitudeText(const common::AppLocalizations& messages, double altitude) {
  // The test uses the unrounded altitude, so 0.3 still counts as above the horizon and shows 0. A
  // NaN fails the comparison and reads as below it.
  if (altitude > 0) return messages.formatMessage("comet_alt", {{"alt", rounded(altitude)}});
  return messages.message("comet_below_horizon");
}

std::string cometElongationText(const common::AppLocalizations& messages, double elongation) {
  // A non-finite elongation must not reach llround, so it shows as 0. The glare test below gets
  // the unrounded value: 29.6 shows 30 degrees but still takes the glare text.
  const std::int64_t degrees = std::isfinite(elongation) ? rounded(elongation) : 0;
  return messages.formatMessage(cometInSunGlare(elongation) ? "comet_elong_glare" : "comet_elong",
                                {{"deg", degrees}});
}

std::string formatCometPeriod(const common::AppLocalizations& messages, const CometOrbitalElements& elements,
                              bool longForm) {
  const std::optional<double> years = cometOrbitalPeriodYears(elements);
  if (!years) return {};
  return messages.formatMessage(longForm ? "comet_period_years" : "comet_period_value",
                                {{"period", cometPeriodNumberText(*years)}});
}

std::string cometSkyLine(const common::AppLocalizations& messages, const CometSkyState& state) {
  const std::string separator(kCometTextSeparator);
  return messages.message("comet_mag") + " " + formatCometMagnitude(state.magnitude) + separator +
         cometElongationText(messages, state.elongation) + separator + cometAltitudeText(messages, state.altitude) +
         separator + common::compassPointAbbrev(state.azimuth) + " " + std::to_string(rounded(state.azimuth)) + "°";
}

std::string cometModelLine(const common::AppLocalizations& messages, const CometEntry& comet,
                           const std::optional<CometLightCurveModel>& fit) {
  // Both numbers come from the same source, the fit or the comet's own values, so the formula
  // never mixes the two.
  const double h = fit ? fit->absoluteMagnitude : comet.absoluteMagnitude;
  const double k = fit ? fit->slope : comet.slope;
  const std::string how = fit ? messages.formatMessage("comet_formula_fit", {{"count", std::int64_t{fit->pointCount}}})
                              : messages.message("comet_formula_estimate");
  // With H 6.5 and K 10 the line starts "m = 6.5 + 5·log Δ + 10.0·log r".
  return "m = " + base::fixedTextTiesAway(h, 1) + " + 5·log Δ + " + base::fixedTextTiesAway(k, 1) + "·log r" +
         std::string(kCometTextSeparator) + how;
}

}  // namespace orvane::planning
