/*
 * Puts the constellation views into three places: the panel views port, the Astro tab's features
 * port and the page factory of the "constellations" card. Each port is read, changed and filled
 * again, so views installed by other start-up steps survive. The Astro tab's views form a chain: a
 * wrapper answers for constellations and hands the other kinds to the view it replaced. The
 * panel's leading pictures are looked up in the panel views port when a panel is built, not at
 * start-up.
 */
#include "root/startup/install_planning_constellations.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/comets_meteors/ui/constellation_art_thumbnail.h"
#include "planning/deep_sky/sky_target_facts.h"
#include "planning/deep_sky/ui/constellation_figure_icon.h"
#include "planning/deep_sky/ui/constellation_header.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/deep_sky/ui/sky_target_card.h"
#include "planning/deep_sky/ui/year_visibility_card.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::root {

namespace {

using KindView = std::function<QWidget*(planning::AstroTargetKind kind, bool nightDeepSky, QWidget* parent)>;

// The artwork thumbnail as the rows' leading picture when one is installed;
// none: the rows lead with the constellation's figure.
planning::ConstellationLeadingBuilder artworkLeading() {
  // The lambda below captures a copy of the function, so a builder already handed out keeps
  // working if the port is filled again. It also swaps the arguments: the rows pass the parent
  // first, the port's thumbnail takes the abbreviation first.
  const auto& thumbnail = planning::constellationPanelViewsPort.get().artThumbnail;
  if (!thumbnail) return {};
  return [thumbnail](QWidget* parent, const std::string& abbreviation) { return thumbnail(abbreviation, parent); };
}

// The panel for the constellations kind; every other kind as before.
KindView withConstellationsPanel(KindView before, bool showTitle) {
  // The closure owns the earlier view. A kind such as stars falls through to it, and from there
  // down the chain of wrappers.
  return [before = std::move(before), showTitle](planning::AstroTargetKind kind, bool nightDeepSky,
                                                 QWidget* parent) -> QWidget* {
    // The night flag plays no part for this kind.
    if (kind == planning::AstroTargetKind::constellations) {
      return new planning::ConstellationsTonightPanel(showTitle, artworkLeading(), parent);
    }
    // With no earlier view installed the result is null rather than a call on an empty function,
    // which would throw.
    return before ? before(kind, nightDeepSky, parent) : nullptr;
  };
}

// Keeps what other features put in the port.
void installConstellationPanelViews() {
  // Starts from empty views when this is the first step to fill the port.
  planning::ConstellationPanelViews views = planning::constellationPanelViewsPort.filled()
                                                ? planning::constellationPanelViewsPort.get()
                                                : planning::ConstellationPanelViews{};
  views.figureIcon = [](const std::string& abbreviation, QWidget* parent) -> QWidget* {
    return new planning::ConstellationFigureIcon(abbreviation, parent);
  };
  views.header = [](const planning::ConstellationTarget& target, bool showTitle, QWidget* parent) -> QWidget* {
    return new planning::ConstellationHeader(target, showTitle, parent);
  };
  // Repacks the panel's plain values for the shared facts card; the best moment's time, altitude
  // and azimuth together become its best point.
  views.facts = [](const planning::ConstellationFactsInput& in, QWidget* parent) -> QWidget* {
    return planning::makeSkyTargetFactsCard(
        planning::SkyTargetFacts{
            .ra = in.raDegrees,
            .dec = in.declination,
            .bestPoint = {.time = base::DateTime::fromMillisecondsSinceEpoch(in.best.timeMs, true),
                          .position = {.altitude = in.best.altitude, .azimuth = in.best.azimuth}},
            .target = in.target,
            .title = in.title,
            .aliases = in.aliases},
        parent);
  };
  // The aliases are converted one by one, so the card gets them in their given order.
  views.yearVisibilityCard = [](const planning::SkyTargetRef& target, const std::string& title,
                                const std::vector<std::string>& aliases, QWidget* parent) -> QWidget* {
    QStringList names;
    for (const std::string& alias : aliases) names << QString::fromStdString(alias);
    return new planning::YearVisibilityCard(target, QString::fromStdString(title), names, parent);
  };
  views.artThumbnail = [](const std::string& abbreviation, QWidget* parent) {
    return planning::buildConstellationArtThumbnail(parent, abbreviation);
  };
  planning::constellationPanelViewsPort.fill(std::move(views));
}

}  // namespace

void installPlanningConstellations() {
  installConstellationPanelViews();
  planning::AstroTabFeatures features =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  // Moving the old view out is fine because the same member is assigned again at once.
  features.listView = withConstellationsPanel(std::move(features.listView), true);
  // The selected constellation alone, without its title row.
  features.embeddedView = withConstellationsPanel(std::move(features.embeddedView), false);
  planning::astroTabFeaturesPort.fill(std::move(features));
  // As a tool: with its title and the figures as leading pictures.
  home::featureCardPageFactory("constellations") = [] { return new planning::ConstellationsTonightPanel(true, {}); };
}

}  // namespace orvane::root
