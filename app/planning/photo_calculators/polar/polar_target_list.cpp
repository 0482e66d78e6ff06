/*
 * Collects what the target list needs from the running app (synced time, place, names and star
 * catalogue) and turns one target into a line of text. The clock is read once, so the stars and
 * the other bodies are taken for the same instant.
 */
#include "planning/photo_calculators/polar/polar_target_list.h"

#include <QWidget>

#include "base/number_text.h"
#include "common/context/planning_place.h"
#include "common/format/body_names.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/net/network_time.h"
#include "planning/deep_sky/stars_at_epoch.h"

namespace orvane::planning {

std::vector<PolarTarget> listPolarTargets(const QWidget* context) {
  const base::DateTime now = common::syncedNow();
  const common::FormatContext format = common::formatContextOf(context);
  // The name functions refer to the local format and to the context pointer, so they must not be
  // kept beyond this call.
  PolarTargetNames names{
      .body = [&format](std::string_view english) { return common::localizedBodyName(format, english); },
      // The sky-name tables have no star names yet: stars keep their catalogue names.
      .star = [](std::string_view name) { return std::string(name); },
      .poleStar =
          [context](bool northern) {
            return common::viewMessage(context, northern ? "polar_star_polaris" : "polar_star_sigma_octantis")
                .toStdString();
          },
  };
  std::vector<common::CatalogueStar> stars;
  const std::shared_ptr<const std::vector<map::CatalogStar>> catalogue = starsAtEpoch(now);
  // The shared pointer keeps the catalogue alive while its stars are copied into the plain type
  // the core code takes.
  if (catalogue) {
    stars.reserve(catalogue->size());
    for (const map::CatalogStar& star : *catalogue) {
      stars.push_back({.name = star.name, .raHours = star.rightAscension, .decDeg = star.declination,
                       .magnitude = star.magnitude});
    }
  }
  // A null pointer says the catalogue is not loaded, which differs from a loaded but empty one.
  return polarTargetsAt(now, common::currentLatitude(), common::currentLongitude(), catalogue ? &stars : nullptr,
                        names);
}

std::string polarTargetRowText(const PolarTarget& target) {
  std::string text = common::formatDegrees(target.altitudeDeg) + " alt · " + common::formatDegrees(target.azimuthDeg) +
                     " az · Δ" + common::formatDegrees(target.poleDistanceDeg);
  // The Sun and the Moon carry no magnitude, so their text ends after the distance from the pole.
  if (target.magnitude) text += " · " + base::fixedTextTiesAway(*target.magnitude, 1) + " mag";
  return text;
}

}  // namespace orvane::planning
