/*
 * Tests the home selection as a whole: a set of process-wide observable values, the functions that
 * change them together, and the answers derived from them. Several values can be set at once, so
 * homeSelectionKind and selectionSheetFor each apply their own order of precedence. Most tests
 * write the values directly to build a combination, then check which one wins or what a clearing
 * function leaves behind. Calls that reach outside the selection, such as the home refresh and the
 * device's position, go through ports filled for one test.
 */
#include "map/selection/home_selection.h"

#include <gtest/gtest.h>

#include "common/context/ports.h"
#include "map/selection/ports.h"
#include "map/selection/selection_sheet_request.h"
#include "map/state/home_map_controller.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

class HomeSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
};

TEST_F(HomeSelectionTest, SelectingALocationClearsEveryOtherSelectionButLeavesTheMarkerSuppression) {
  // Written directly rather than through the selecting functions, which clear one another's
  // values, so that all seven selections are present at once.
  selectedTrackId().setValue("t1");
  selectedAircraftId().setValue("a1");
  selectedPin().setValue(HomeMapPinKind::camera);
  selectedMarkerSid().setValue("m1");
  selectedOnlineMarkerId().setValue("o1");
  selectedBuildingArea().setValue(BuildingAreaSelection{.areaId = "b1"});
  mapCentreSelected().setValue(true);
  selectionMarkerSuppressed().setValue(true);

  // The title is trimmed at both ends, tabs included. The suppression flag is not a selection, so
  // it has to survive.
  selectMapLocation(GeoPoint{45, 6}, std::string("  Col de la Croix \t"));

  EXPECT_FALSE(selectedTrackId().value());
  EXPECT_FALSE(selectedAircraftId().value());
  EXPECT_FALSE(selectedPin().value());
  EXPECT_FALSE(selectedMarkerSid().value());
  EXPECT_FALSE(selectedOnlineMarkerId().value());
  EXPECT_FALSE(selectedBuildingArea().value());
  EXPECT_FALSE(mapCentreSelected().value());
  EXPECT_TRUE(selectionMarkerSuppressed().value());
  ASSERT_TRUE(selectedMapLocation().value());
  EXPECT_EQ(selectedMapLocation().value()->title, "Col de la Croix");
  EXPECT_EQ(homeSelectionKind(), "location");
}

TEST_F(HomeSelectionTest, ABlankNameGivesNoTitle) {
  // Blank, empty and absent names all end as no title instead of an empty one, while the location
  // itself is still selected.
  for (const std::optional<std::string>& name : {std::optional<std::string>("  "), std::optional<std::string>(""),
                                                 std::optional<std::string>()}) {
    selectMapLocation(GeoPoint{1, 2}, name);
    ASSERT_TRUE(selectedMapLocation().value());
    EXPECT_EQ(selectedMapLocation().value()->title, std::nullopt);
  }
}

TEST_F(HomeSelectionTest, FollowingMyLocationRecentresOnlyAfterTwoMetres) {
  // The last argument turns following on. The starting point is published at once, before any
  // update arrives.
  selectMapLocation(GeoPoint{47, 8}, std::nullopt, std::nullopt, true, true);
  EXPECT_EQ(followedMyLocationPoint().value(), (GeoPoint{47, 8}));
  // One metre north is about 9e-6 degrees.
  EXPECT_FALSE(followMyLocationUpdate(GeoPoint{47.000009, 8}));
  // The new point is published even though the camera stays put: the return value tells whether to
  // recentre, not whether the point changed.
  EXPECT_EQ(followedMyLocationPoint().value(), (GeoPoint{47.000009, 8}));
  // 3e-5 degrees north is about 3.3 metres from the start and 2.3 from the previous update, so it
  // passes the limit by either measure. It then becomes the last camera point.
  EXPECT_TRUE(followMyLocationUpdate(GeoPoint{47.00003, 8}));
  EXPECT_EQ(lastFollowCameraPoint(), (GeoPoint{47.00003, 8}));
  // A location that is not followed publishes nothing.
  selectMapLocation(GeoPoint{47, 8}, std::nullopt, std::nullopt, true, false);
  EXPECT_FALSE(followedMyLocationPoint().value());
  // The update is a whole degree away and is still refused, because following is off.
  EXPECT_FALSE(followMyLocationUpdate(GeoPoint{48, 8}));
}

TEST_F(HomeSelectionTest, ClearingNothingNotifiesNobody) {
  int notifications = 0;
  std::vector<platform::ListenerHandle> handles;
  // Watches values the clearing functions may write. Setting a value to what it already holds must
  // stay silent, including the empty list in selectedMarkerSids; otherwise listeners would react
  // to a clear that changed nothing.
  for (platform::Listenable* notifier : std::initializer_list<platform::Listenable*>{
           &selectedTrackId(), &selectedAircraftId(), &selectedBuildingArea(), &selectedPin(), &mapCentreSelected(),
           &pasteModeActive(), &selectedMapLocation(), &selectedMarkerSids(), &followedMyLocationPoint()}) {
    handles.push_back(notifier->addListener([&notifications] { ++notifications; }));
  }
  clearHomeSelection();
  clearPinSelections();
  clearSelectedLocationFlag();
  dismissHomeSelection();
  EXPECT_EQ(notifications, 0);
}

TEST_F(HomeSelectionTest, KindWordFollowsItsOrder) {
  struct Case {
    const char* name;
    std::function<void()> select;
    const char* kind;
  };
  // Cases that set two values fix the precedence between them: map centre over paste, track over
  // pin, marker over track. A selected pin without a point is passed over, so the location behind
  // it decides. An online marker gives the same word as a local one.
  const Case cases[] = {
      {"nothing", [] {}, "none"},
      {"paste", [] { pasteModeActive().setValue(true); }, "paste"},
      {"map centre over paste",
       [] {
         pasteModeActive().setValue(true);
         mapCentreSelected().setValue(true);
       },
       "mapcenter"},
      {"camera pin without a point",
       [] {
         selectedPin().setValue(HomeMapPinKind::camera);
         selectedMapLocation().setValue(SelectedMapLocation{.point = {1, 2}});
       },
       "location"},
      {"camera pin with a point",
       [] {
         cameraPinLocation().setValue(GeoPoint{1, 2});
         selectedPin().setValue(HomeMapPinKind::camera);
       },
       "camera"},
      {"scene pin", [] {
         scenePinLocation().setValue(GeoPoint{1, 2});
         selectedPin().setValue(HomeMapPinKind::scene);
       }, "scene"},
      {"building area", [] { selectedBuildingArea().setValue(BuildingAreaSelection{.areaId = "b"}); }, "buildingArea"},
      {"aircraft", [] { selectedAircraftId().setValue("a"); }, "aircraft"},
      {"track over pin",
       [] {
         cameraPinLocation().setValue(GeoPoint{1, 2});
         selectedPin().setValue(HomeMapPinKind::camera);
         selectedTrackId().setValue("t");
       },
       "track"},
      {"plan shot", [] { selectedPlanShotSid().setValue("p"); }, "planShot"},
      {"online marker", [] { selectedOnlineMarkerId().setValue("o"); }, "marker"},
      {"marker and track",
       [] {
         selectedTrackId().setValue("t");
         selectedMarkerSid().setValue("m");
       },
       "marker"},
      {"several markers", [] { selectedMarkerSids().setValue({"a", "b"}); }, "markers"},
  };
  for (const Case& c : cases) {
    // Cases share the same global values, so they start from a reset. The pin points are cleared
    // separately, since some cases place them.
    resetHomeSelectionForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
    c.select();
    EXPECT_EQ(homeSelectionKind(), c.kind) << c.name;
  }
  // The fixture does not mention the pin points, so this test removes its own before the next one
  // runs.
  cameraPinLocation().setValue(std::nullopt);
  scenePinLocation().setValue(std::nullopt);
}

TEST_F(HomeSelectionTest, SheetOrderDiffersFromTheKindOrder) {
  selectedTrackId().setValue("t7");
  selectedMarkerSid().setValue("m1");
  EXPECT_EQ(homeSelectionKind(), "marker");
  // The same state gives "marker" as its kind word but opens the track's sheet, so neither answer
  // can be worked out from the other.
  const std::optional<SelectionSheetRequest> sheet = selectionSheetFor("Marker", false);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->kind, SelectionSheetKind::track);
  EXPECT_EQ(sheet->key, "track:t7");
}

TEST_F(HomeSelectionTest, SheetKeysAndData) {
  // For several markers the key holds just their number, so another set of three would give the
  // same key. The ids themselves travel in markerSids.
  selectedMarkerSids().setValue({"a", "b", "c"});
  EXPECT_EQ(selectionSheetFor("Marker", false)->key, "markers:3");
  EXPECT_EQ(selectionSheetFor("Marker", false)->markerSids, (std::vector<std::string>{"a", "b", "c"}));
  resetHomeSelectionForTesting();

  // The location has to come first, because selecting it clears a selected marker. The sheet then
  // takes its kind and key from the marker, and its point and title from the location.
  selectMapLocation(GeoPoint{3, 4}, std::string("Spot"));
  selectedMarkerSid().setValue("m9");
  std::optional<SelectionSheetRequest> sheet = selectionSheetFor("Marker", false);
  EXPECT_EQ(sheet->kind, SelectionSheetKind::marker);
  EXPECT_EQ(sheet->key, "marker:m9");
  EXPECT_EQ(sheet->point, (GeoPoint{3, 4}));
  EXPECT_EQ(sheet->title, "Spot");
  resetHomeSelectionForTesting();

  // A public marker without a location title takes the default title; a
  // staff user gets the staff sheet.
  selectedOnlineMarkerId().setValue("o1");
  sheet = selectionSheetFor("Marker", false);
  EXPECT_EQ(sheet->kind, SelectionSheetKind::publicMarker);
  EXPECT_EQ(sheet->title, "Marker");
  EXPECT_EQ(selectionSheetFor("Marker", true)->kind, SelectionSheetKind::onlineMarkerStaff);
  // An online marker shares the "marker:" key prefix with a local one, followed by its own id.
  EXPECT_EQ(selectionSheetFor("Marker", true)->key, "marker:o1");
  resetHomeSelectionForTesting();

  EXPECT_EQ(selectionSheetFor("Marker", false), std::nullopt);
}

TEST_F(HomeSelectionTest, DismissAndPasteMode) {
  int refreshes = 0;
  // The fill is declared after the counter its callback captures by reference, so it is destroyed
  // first.
  testing::ScopedPortFill fill(homeSelectionShellPort, [&refreshes](HomeSelectionShellPort& port) {
    port.runHomeRefreshCallbacks = [&refreshes] { ++refreshes; };
  });
  // Entering paste mode has to replace both the pin and the marker list, as the kind word "paste"
  // then shows.
  selectedPin().setValue(HomeMapPinKind::scene);
  selectedMarkerSids().setValue({"a"});
  enterPasteMode();
  EXPECT_TRUE(pasteModeActive().value());
  EXPECT_FALSE(selectedPin().value());
  EXPECT_EQ(homeSelectionKind(), "paste");
  dismissHomeSelection();
  EXPECT_FALSE(pasteModeActive().value());
  // The total over both calls: entering paste mode and dismissing it.
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(homeSelectionKind(), "none");
}

TEST_F(HomeSelectionTest, ActivePinLocationFallsBackToTheViewer) {
  // Stands in for the device's position, the last resort when neither a pin nor the camera gives a
  // usable point.
  testing::ScopedPortFill start(common::mapStartServicesPort, [](common::MapStartServices& services) {
    services.deviceLatLngOrDemo = [] { return GeoPoint{35.68, 139.77}; };
  });
  // No pin, no map: the device's default place.
  EXPECT_EQ(activePinLocation(), (GeoPoint{35.68, 139.77}));
  // A map centre near 0, 0 is not a place.
  homeMapCamera().setCameraTarget(GeoPoint{0.5, 0.5});
  EXPECT_EQ(activePinLocation(), (GeoPoint{35.68, 139.77}));
  // A camera target well away from 0, 0 is accepted and takes over from the device's place.
  homeMapCamera().setCameraTarget(GeoPoint{46, 7});
  EXPECT_EQ(activePinLocation(), (GeoPoint{46, 7}));
  // An invalid pin point is ignored; the selected pin wins over the camera.
  scenePinLocation().setValue(GeoPoint{95, 7});
  // Latitude 95 is beyond the pole, so the scene pin is skipped and the camera target still
  // answers.
  EXPECT_EQ(activePinLocation(), (GeoPoint{46, 7}));
  // With both pins valid and neither selected, the camera pin comes first. Selecting the scene pin
  // reverses that.
  cameraPinLocation().setValue(GeoPoint{44, 5});
  scenePinLocation().setValue(GeoPoint{44.1, 5.1});
  EXPECT_EQ(activePinLocation(), (GeoPoint{44, 5}));
  selectedPin().setValue(HomeMapPinKind::scene);
  EXPECT_EQ(activePinLocation(), (GeoPoint{44.1, 5.1}));
  EXPECT_EQ(pinWithLocation(), HomeMapPinKind::scene);
  cameraPinLocation().setValue(std::nullopt);
  scenePinLocation().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::map
