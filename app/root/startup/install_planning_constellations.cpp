#include "root/startup/install_planning_constellations.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

namespace {

using KindView = std::function<QWidget*(planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent)>;

// The artwork thumbnail as the rows' leading picture when one is installed;
// none: the rows lead with the constellation's figure.
planning::ConstellationLeadingBuilder artworkLeading() {
  const auto& thumbnail = planning::constellationPanelViewsPort.get().artThumbnail;
  if (!thumbnail) return {};
  return [thumbnail](QWidget* parent, const std::string& abbreviation) { return thumbnail(abbreviation, parent); };
}

// The panel for the constellations kind; every other kind as before.
KindView withConstellationsPanel(KindView before, bool showTitle) {
  return [before = std::move(before), showTitle](planning::AstroTargetKind kind, bool nightDeepSky,
                                                 QWidget* parent) -> QWidget* {
    if (kind == planning::AstroTargetKind::constellations) {
      return new planning::ConstellationsTonightPanel(showTitle, artworkLeading(), parent);
    }
    return before ? before(kind, nightDeepSky, parent) : nullptr;
  };
}

}  // namespace

void installPlanningConstellations() {
  planning::AstroTabFeatures features =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  features.listView = withConstellationsPanel(std::move(features.listView), true);
  // The selected constellation alone, without its title row.
  features.embeddedView = withConstellationsPanel(std::move(features.embeddedView), false);
  planning::astroTabFeaturesPort.fill(std::move(features));
  // As a tool: with its title and the figures as leading pictures.
  home::featureCardPageFactory("constellations") = [] { return new planning::ConstellationsTonightPanel(true, {}); };
}

}  // namespace orvane::root
