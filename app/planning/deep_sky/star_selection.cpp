/*
 * Keeps the embedded star in one process-wide notifier, apart from the shown and chosen flags that
 * say whether it counts. Readers going through the flag check get no star once either flag is off,
 * even if the notifier still holds one.
 */
#include "planning/deep_sky/star_selection.h"

#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/ephemeris_slots.h"

namespace orvane::planning {

platform::ValueNotifier<std::optional<EmbeddedStar>>& embeddedStarNotifier() {
  static platform::ValueNotifier<std::optional<EmbeddedStar>> star;
  return star;
}

bool starEmbedActive() {
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  return flags.starsShown && flags.starChosen;
}

std::optional<EmbeddedStar> currentEmbeddedStar() {
  if (!starEmbedActive()) return std::nullopt;
  return embeddedStarNotifier().value();
}

void embedStar(const EmbeddedStar& star) {
  // Stored before either flag changes, so whatever reacts to them finds this star.
  embeddedStarNotifier().setValue(star);
  AstroTargetSlots& targets = AstroTargetSlots::instance();
  targets.setChosen(AstroTargetKind::stars, true);
  // Last: the flag makes the page show the embedded star.
  targets.setShown(AstroTargetKind::stars, true);
}

bool starWorkspaceActive() { return EphemerisSlots::instance().viewHooks.stars; }

}  // namespace orvane::planning
