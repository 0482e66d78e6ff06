// The aerospace area after start-up: each of its cards opens the page the
// area gives, and the ports it fills itself are filled whole.

#include <gtest/gtest.h>

#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "map/legend/ports.h"
#include "map/pins/ports.h"
#include "map/selection/tracks/ports.h"
#include "map/selection/ui/aircraft/ports.h"
#include "map/surface/ports.h"
#include "support/app_start_fixture.h"
#include "user_data/aircraft_sources/ports.h"

namespace orvane::root {
namespace {

class AerospaceModuleStartupTest : public orvane::testing::AppStartTest {};

TEST_F(AerospaceModuleStartupTest, TheAerospaceAreaGivesEachOfItsCardsItsPage) {
  settle();
  for (const char* id : {"station_now", "station_passes", "station_transits", "rocket_launches"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(home::findToolCard(id), nullptr);
    EXPECT_TRUE(static_cast<bool>(home::featureCardPageFactory(id)));
  }
}

TEST_F(AerospaceModuleStartupTest, ThePortsTheAreaFillsHaveEveryMember) {
  settle();
  const map::MapLegendAerospacePort& legend = map::mapLegendAerospacePort.get();
  EXPECT_TRUE(legend.watched && legend.aerospace && legend.toggleCorridorBand && legend.corridorBandLabel &&
              legend.disableCorridors && legend.openAircraftSourcesPage && legend.stopLiveAircraftData);
  const map::MapLayerCorridorsPort& corridors = map::mapLayerCorridorsPort.get();
  EXPECT_TRUE(corridors.aircraftCorridorsRowShown && corridors.aircraftCorridorsOn &&
              corridors.toggleAircraftCorridorsFromSheet && corridors.openAircraftCorridorPanel &&
              corridors.aircraftCorridorsSource);
  // The sheet's feed, tracking and type-table members come in one fill.
  const map::AircraftSheetPort& sheet = map::aircraftSheetPort.get();
  EXPECT_TRUE(sheet.aircraftById && sheet.listenAircraft && sheet.intercept && sheet.listenTracking &&
              sheet.stopTracking && sheet.typeDatabaseLoaded && sheet.loadAircraftTypeDatabase &&
              sheet.aircraftTypeLength);
  // The account's sync reaches the user's own aircraft sources.
  const user_data::AircraftUserSourcesPort& sources = user_data::aircraftUserSourcesPort.get();
  EXPECT_TRUE(sources.loadAircraftUserSources && sources.readAircraftSourceList && sources.publishAircraftUserSources &&
              sources.applyAircraftPreferences && sources.collectAircraftPreferences &&
              sources.applySelectedAircraftUserSource && sources.selectUserAircraftSource &&
              sources.reloadAircraftShootSettings && sources.selectedUserSourceId && sources.isCatalogueUserSource &&
              sources.storeSelectedSource && sources.restartLiveAircraftFeed);
  // The area's map layers: the sheet's switches, the aircraft rows' close,
  // the transits page's map hooks and the camera pin's transit pick.
  const map::MapLayerFeaturesPort& features = map::mapLayerFeaturesPort.get();
  EXPECT_TRUE(features.configureLiveSatelliteLayer && features.setLiveAircraftLayerEnabled &&
              features.dismissAircraftLayer);
  const aerospace::StationTransitLayerHooks& transits = aerospace::stationTransitLayerPort.get();
  EXPECT_TRUE(transits.stationTransitsMapHosted && transits.transitMapCentreHook && transits.transitMapChangeNotifier &&
              transits.transitPreviewHook);
  EXPECT_TRUE(map::pinPlacementPort.get().snapCameraToTransit);
  // The tracks' Sun and Moon transit lines come from the area's transit computation.
  const map::TrackCorridorPort& corridor = map::trackCorridorPort.get();
  EXPECT_TRUE(corridor.computeTrackCorridor && corridor.lookupGroundElevation);
  EXPECT_TRUE(aerospace::transitDetailCapturePort.filled());
  EXPECT_TRUE(aerospace::shootRunStripPort.filled());
}

}  // namespace
}  // namespace orvane::root
