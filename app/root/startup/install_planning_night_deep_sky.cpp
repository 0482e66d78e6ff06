#include "root/startup/install_planning_night_deep_sky.h"

#include "planning/deep_sky/ui/night_deep_sky_page.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

namespace {

using KindView = std::function<QWidget*(planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent)>;

// The night deep-sky page for the deep-sky kind's night view; the other kinds
// keep whatever view was installed for them before. The list form hands its
// header rows true, the form keyed by the selected object false.
KindView withNightPage(KindView before, bool headerRowsFlag) {
  return [before = std::move(before), headerRowsFlag](planning::AstroTargetKind kind, bool nightDeepSky,
                                                      QWidget* parent) -> QWidget* {
    if (kind == planning::AstroTargetKind::deepSky && nightDeepSky) {
      return new planning::NightDeepSkyPage(headerRowsFlag, parent);
    }
    return before ? before(kind, nightDeepSky, parent) : nullptr;
  };
}

}  // namespace

void installPlanningNightDeepSky() {
  planning::AstroTabFeatures astro =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  astro.listView = withNightPage(std::move(astro.listView), true);
  astro.embeddedView = withNightPage(std::move(astro.embeddedView), false);
  planning::astroTabFeaturesPort.fill(std::move(astro));
}

}  // namespace orvane::root
