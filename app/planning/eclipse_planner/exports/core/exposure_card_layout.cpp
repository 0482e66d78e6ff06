/*
 * Prepares exposure rows for drawing on image cards. exposureCardRows merges each row with its
 * altitude and change flags by index and settles whether it is drawn as a bracket.
 * paginateExposureCards then fills pages by row height, which depends on that bracket, so it has
 * to run second.
 */
#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"

#include <cmath>

#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"

namespace orvane::planning {

double eclipseRowHeight(const std::optional<EclipseBracketSpec>& bracket) {
  // Three frames give 82 + 66 = 148.
  return bracket ? 82.0 + 22.0 * bracket->frames : 84.0;
}

std::vector<ExposureCardRow> exposureCardRows(std::span<const EclipseExposureRow> rows,
                                              std::span<const double> altitudes,
                                              std::span<const RowChangeFlags> changes, bool bracketsOn,
                                              int bracketShots) {
  std::vector<ExposureCardRow> cards;
  cards.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const EclipseExposureRow& row = rows[i];
    ExposureCardRow card;
    card.instantMs = row.time.millisecondsSinceEpoch();
    // NaN makes the comparison below false, which is how a missing altitude reads as above the
    // horizon.
    card.altitude = i < altitudes.size() ? altitudes[i] : std::nan("");
    card.belowHorizon = card.altitude <= 0;
    if (row.label) {
      card.label = *row.label;
      if (row.subLabel && !row.subLabel->empty()) card.label += " · " + *row.subLabel;
    }
    card.ev = row.ev;
    card.exposure = row.exposure;
    card.longestShutter = row.longestShutter;
    if (i < changes.size()) card.changes = changes[i];
    const std::optional<EclipseBracketSpec> bracket = exportBracketSpec(row, card.belowHorizon, bracketsOn, bracketShots);
    // Both bracket fields are set together or not at all, so eclipseRowHeight adds no frame space
    // to a row drawn without a bracket.
    if (bracket && bracket->frames > 1 && bracket->step > 0 && row.bracketBaseExposure) {
      card.bracket = bracket;
      card.bracketReference = row.bracketBaseExposure;
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

std::vector<std::vector<ExposureCardRow>> paginateExposureCards(std::vector<ExposureCardRow> rows) {
  std::vector<std::vector<ExposureCardRow>> pages;
  double used = 0;
  for (ExposureCardRow& row : rows) {
    const double height = eclipseRowHeight(row.bracket);
    // Plain rows of 84 fill a page at 20 (1680); the 21st would reach 1764 and opens a new one.
    // The test runs before the row is added, so a row taller than the limit still gets a page.
    if (pages.empty() || (!pages.back().empty() && used + height > kExposureCardRowsHeight)) {
      pages.emplace_back();
      used = 0;
    }
    pages.back().push_back(std::move(row));
    used += height;
  }
  return pages;
}

std::string cardBracketOffsetText(double offset) {
  if (offset == 0) return "0 EV";
  // An offset of -0.67 reads "−0.7 EV" here but "-0.67 EV" in the CSV.
  return (offset > 0 ? "+" : "\u2212") + csvFixedNumber(std::abs(offset), 1) + " EV";
}

}  // namespace orvane::planning
