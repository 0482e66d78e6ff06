#include "planning/sky_targets_registration.h"

#include <initializer_list>
#include <vector>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/feature_card_pages.h"
#include "map/painters/core/sky_overlay_selection.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/comets_meteors/comet_list_fetch.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "planning/comets_meteors/ui/constellation_art_thumbnail.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/deep_sky_sky_markers.h"
#include "planning/deep_sky/sky_target_facts.h"
#include "planning/deep_sky/ui/constellation_figure_icon.h"
#include "planning/deep_sky/ui/constellation_header.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/deep_sky/ui/deep_sky_catalogue_tab.h"
#include "planning/deep_sky/ui/deep_sky_object_card.h"
#include "planning/deep_sky/ui/deep_sky_target_header.h"
#include "planning/deep_sky/ui/deep_sky_year_visibility_card.h"
#include "planning/deep_sky/ui/night_deep_sky_page.h"
#include "planning/deep_sky/ui/night_stars_card.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/deep_sky/ui/sky_target_card.h"
#include "planning/deep_sky/ui/year_visibility_card.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/core/comet_highlight.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/planets/planet_selection.h"
#include "planning/planets/ui/planets_tonight_panel.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {
namespace {

using common::widgets::featureCardPageFactory;

// The Astro tab's comet: the bright comets of the list, the one to highlight
// at `now`, shown with the magnitude it counts by.
QCoro::Task<std::optional<CometOfTheMoment>> cometOfTheMoment(double limitingMagnitude, base::DateTime now) {
  const CometListFetch fetch = co_await fetchCometList(limitingMagnitude);
  std::vector<CometHighlightEntry> entries;
  for (const CometEntry& comet : fetch.comets) {
    entries.push_back({comet.shortName, comet.currentMagnitude, comet.peakMagnitude, comet.peakDate});
  }
  const std::optional<CometHighlight> pick = pickCometHighlight(entries, now);
  if (!pick) co_return std::nullopt;
  const std::optional<double> magnitude = pick->currentMagnitude ? pick->currentMagnitude : pick->peakMagnitude;
  co_return CometOfTheMoment{pick->name, magnitude.value_or(0)};
}

// Where the comet selected for the sky views stands; none while no comet is
// selected or it has no elements.
std::optional<common::SkyDirection> selectedCometPosition(const base::DateTime& time, double latitude,
                                                          double longitude) {
  const std::optional<CometEntry>& comet = selectedComet().value();
  if (!cometSelection().value() || !comet) return std::nullopt;
  const std::optional<CometSkyState> sky =
      minorBodyHorizontalPosition(*comet, platform::toSelectedTimeZone(time), latitude, longitude);
  if (!sky) return std::nullopt;
  return common::SkyDirection{.azimuth = sky->azimuth, .altitude = sky->altitude};
}

// The comet list card, aiming the camera through the map pins.
CometListCard* buildCometListCard(QWidget* parent) {
  CometListCardSources sources = cometListCardSources();
  sources.aimCamera = [](double azimuth, double altitude) {
    platform::runDetached(map::HomeMapPinSettings::instance().aimCameraAt(azimuth, altitude));
  };
  return new CometListCard(std::move(sources), parent);
}

// The home map's radiant marker: where the selected shower's radiant stands
// and the rate an observer there sees under the place's sky brightness.
std::optional<map::SelectedRadiant> selectedRadiant(const base::DateTime& time, double latitude, double longitude) {
  const MeteorShowerRecord* shower = selectedMeteorShower();
  if (!shower) return std::nullopt;
  const astro::AltAz radiant = computeRadiantPosition(*shower, time, latitude, longitude);
  return map::SelectedRadiant{
      .position = {.azimuth = radiant.azimuth, .altitude = radiant.altitude},
      .hourlyRate =
          visibleHourlyRate(*shower, time, common::LocationService::instance().skyBrightness, latitude, longitude)};
}

std::vector<map::SkyMarker> starMarkers() {
  const map::SkyObserver observer = map::currentSkyObserver();
  std::optional<map::SelectedConstellationLabel> label;
  // The constellation is placed at its target position (its brightest star).
  if (const auto constellation = currentConstellationSelection()) {
    label = map::SelectedConstellationLabel{constellation->raHours, constellation->declination};
  }
  // No feature holds a selected single star yet: only the constellation.
  return map::selectedStarAndConstellation(std::nullopt, label, platform::toSelectedTimeZone(observer.time),
                                           observer.latitude, observer.longitude,
                                           common::currentPalette().accent.value);
}

// The artwork thumbnail as the rows' leading picture when one is installed;
// none: the rows lead with the constellation's figure.
ConstellationLeadingBuilder artworkLeading() {
  const auto& thumbnail = constellationPanelViewsPort.get().artThumbnail;
  if (!thumbnail) return {};
  return [thumbnail](QWidget* parent, const std::string& abbreviation) { return thumbnail(abbreviation, parent); };
}

// A kind's view in the Astro tab. The list form shows its title (the night
// deep-sky page: its header rows), the form for the selected item not; a kind
// without a view of its own gives none.
QWidget* astroKindView(AstroTargetKind kind, bool nightDeepSky, bool listForm, QWidget* parent) {
  switch (kind) {
    case AstroTargetKind::deepSky:
      if (nightDeepSky) return new NightDeepSkyPage(listForm, parent);
      return new DeepSkyCatalogueTab(listForm, parent);
    case AstroTargetKind::stars:
      return new NightStarsCard(listForm, parent);
    case AstroTargetKind::constellations:
      return new ConstellationsTonightPanel(listForm, artworkLeading(), parent);
    case AstroTargetKind::planets:
      // The embedded form shows the chosen planet's card instead of the list.
      return new PlanetsTonightPanel(!listForm, listForm, parent);
    case AstroTargetKind::asteroids:
      return nullptr;
  }
  return nullptr;
}

void registerAstroTab() {
  astroTabFeaturesPort.fill({
      .cometOfTheMoment = cometOfTheMoment,
      .meteorShowerName = [](const std::string& code,
                             const std::string& localeName) { return meteorShowerName(code, localeName); },
      .listView = [](AstroTargetKind kind, bool nightDeepSky,
                     QWidget* parent) { return astroKindView(kind, nightDeepSky, true, parent); },
      .embeddedView = [](AstroTargetKind kind, bool nightDeepSky,
                         QWidget* parent) { return astroKindView(kind, nightDeepSky, false, parent); },
  });
}

void registerConstellationViews() {
  ConstellationPanelViews views;
  views.figureIcon = [](const std::string& abbreviation, QWidget* parent) -> QWidget* {
    return new ConstellationFigureIcon(abbreviation, parent);
  };
  views.header = [](const ConstellationTarget& target, bool showTitle, QWidget* parent) -> QWidget* {
    return new ConstellationHeader(target, showTitle, parent);
  };
  views.facts = [](const ConstellationFactsInput& in, QWidget* parent) -> QWidget* {
    return makeSkyTargetFactsCard(
        SkyTargetFacts{
            .ra = in.raDegrees,
            .dec = in.declination,
            .bestPoint = {.time = base::DateTime::fromMillisecondsSinceEpoch(in.best.timeMs, true),
                          .position = {.altitude = in.best.altitude, .azimuth = in.best.azimuth}},
            .target = in.target,
            .title = in.title,
            .aliases = in.aliases},
        parent);
  };
  views.yearVisibilityCard = [](const SkyTargetRef& target, const std::string& title,
                                const std::vector<std::string>& aliases, QWidget* parent) -> QWidget* {
    QStringList names;
    for (const std::string& alias : aliases) names << QString::fromStdString(alias);
    return new YearVisibilityCard(target, QString::fromStdString(title), names, parent);
  };
  views.artThumbnail = [](const std::string& abbreviation, QWidget* parent) {
    return buildConstellationArtThumbnail(parent, abbreviation);
  };
  constellationPanelViewsPort.fill(std::move(views));
}

void registerDeepSkyViews() {
  deepSkyTargetViewsPort.fill({
      .objectCard = [](const common::DeepSkyObject& object, QWidget* parent) -> QWidget* {
        return new DeepSkyObjectCard(object, parent);
      },
      .targetHeader = [](const common::DeepSkyObject& object, bool showTitle, QWidget* parent) -> QWidget* {
        return new DeepSkyTargetHeader(object, showTitle, parent);
      },
      .yearVisibilityCard = [](const common::DeepSkyObject& object, QWidget* parent) -> QWidget* {
        return new DeepSkyYearVisibilityCard(object, parent);
      },
      .targetYearVisibilityCard = [](const SkyTargetRef& target, const QString& title, const QStringList& aliases,
                                     QWidget* parent) -> QWidget* {
        return new YearVisibilityCard(target, title, aliases, parent);
      },
  });
}

// The selected targets as the home map's sky markers.
void registerHomeMapSkySelection() {
  map::HomeMapSkySelectionPort sky;
  sky.selectedCometPosition = selectedCometPosition;
  sky.selectedRadiant = selectedRadiant;
  sky.deepSkyMarkers = [] { return buildDeepSkyMarkers(map::currentSkyObserver()); };
  sky.starMarkers = starMarkers;
  sky.selectedPlanet = []() -> std::optional<map::SelectedPlanet> {
    if (const auto planet = currentPlanetSelection()) return map::SelectedPlanet{planet->body.name};
    return std::nullopt;
  };
  sky.selectionChanges = {&selectedConstellation(), &selectedDeepSkyObject(), &selectedPlanetSlot(),
                          &AstroTargetSlots::instance().changes()};
  map::homeMapSkySelectionPort.fill(std::move(sky));
}

void registerComets() {
  featureCardPageFactory("comets") = [] { return buildCometListCard(nullptr); };
  // The ephemeris page's comets tool is the same card.
  ephemerisToolView(EmbedKind::comets) = [](const EmbedArguments&, QWidget* parent) {
    return buildCometListCard(parent);
  };
  // Another section of the ephemeris page ends the comet's selection.
  static platform::ListenerHandle sectionSwitch;
  sectionSwitch = EphemerisSlots::instance().tabIndex.addListener([] {
    cometSelection().setValue(false);
    selectedComet().setValue(std::nullopt);
  });
}

}  // namespace

void registerSkyTargets() {
  registerAstroTab();
  registerConstellationViews();
  registerDeepSkyViews();
  registerHomeMapSkySelection();
  registerComets();
  // As a tool: with its title and the figures as leading pictures.
  featureCardPageFactory("constellations") = [] { return new ConstellationsTonightPanel(true, {}); };
  featureCardPageFactory("deep_sky_catalog") = [] { return new DeepSkyCatalogueTab(true); };
}

}  // namespace orvane::planning
