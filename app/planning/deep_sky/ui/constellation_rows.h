#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "planning/deep_sky/core/constellation_ranking.h"
#include "planning/deep_sky/core/constellation_target.h"
#include "planning/deep_sky/core/sky_names.h"
#include "planning/deep_sky/ui/night_target_parts.h"

class QWidget;

namespace orvane::planning {

using InfoChip = SummaryChipSpec;

// What a row of the constellations panel (or of the stars card) shows of one
// ranked target.
struct ConstellationRow {
  std::string key;  // the IAU abbreviation, or the star's name
  std::string englishName;
  QString title;                       // the English name, with the translation in parentheses
  QString shortTitle;                  // the localised name alone
  std::vector<QString> subtitleParts;  // "Constellations", "mag 0.18"
  std::vector<InfoChip> chips;         // best time, best altitude, Moon distance
  RankedNightTarget ranking;
};

// A ranked constellation's row in the messages' language: its titles, its
// subtitle and its chips (the Moon chip in the caution colour while the Moon
// stands above the horizon less than 45° away at the best moment), the best
// time as a clock text of `format` in the display zone.
ConstellationRow constellationRow(const common::AppLocalizations& messages, const common::FormatContext& format,
                                  const std::optional<SkyNameLocale>& locale, const RankedConstellation& ranked);

// "Local night starting " and the dark start's month, day and clock time in
// the display zone, in the formats of `view`.
QString nightStartSubtitle(const QWidget* view, const common::AppLocalizations& messages, std::int64_t darkStartMs);

// "Moon" and the Moon's illuminated share in whole per cent ("Moon 42% lit").
QString moonLitText(const common::AppLocalizations& messages, double illuminatedFraction);

}  // namespace orvane::planning
