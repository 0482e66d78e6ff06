#include "root/startup/install_planning_night_stars.h"

#include "planning/deep_sky/ui/night_stars_card.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

namespace {

using KindView = std::function<QWidget*(planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent)>;

// The stars card for the stars kind; every other kind as before.
KindView withStarsCard(KindView before, bool showTitle) {
  return [before = std::move(before), showTitle](planning::AstroTargetKind kind, bool nightDeepSky,
                                                 QWidget* parent) -> QWidget* {
    if (kind == planning::AstroTargetKind::stars) return new planning::NightStarsCard(showTitle, parent);
    return before ? before(kind, nightDeepSky, parent) : nullptr;
  };
}

}  // namespace

void installPlanningNightStars() {
  planning::AstroTabFeatures features =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  features.listView = withStarsCard(std::move(features.listView), true);
  // The embedded star alone, without its title row.
  features.embeddedView = withStarsCard(std::move(features.embeddedView), false);
  planning::astroTabFeaturesPort.fill(std::move(features));
}

}  // namespace orvane::root
