#include "user_data/tracks/recording/ui/place_fix_result.h"

#include <gtest/gtest.h>

#include "l10n/generated/viviz_locales.h"
#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_selection.h"
#include "platform/ui/page_route.h"

namespace orvane::user_data {
namespace {

class PlaceFixResultTest : public map::testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    map::selectedMapLocation().setValue(std::nullopt);
    map::HomeMapController::instance().camera().setCameraMover({});
  }
};

TEST_F(PlaceFixResultTest, EveryFailureReasonHasItsMessage) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::tooFewPoints),
            "This track is too short to find a center from.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::notAround),
            "This walk doesn't go around anything — to find a center, walk at least most of the way around it.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::notCircular),
            "This walk stops short of a full loop, and what there is isn't a circular path, so its center can't be "
            "worked out. Walking the loop all the way round would fix it.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::degenerate),
            "This walk doubles back on itself rather than enclosing an area.");
  EXPECT_EQ(placeFailureMessage(*english, PlaceFixFailureReason::moved),
            "The phone moved while averaging, so these fixes are of a journey rather than a place. Stay still and "
            "try again.");
}

TEST_F(PlaceFixResultTest, AMeasuredPlaceBecomesTheSelectedLocation) {
  auto* page = new QWidget;
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "tracks"}));
  settle();
  ASSERT_EQ(navigator->routes().size(), 2u);
  showPlaceFixResult(page, PlaceFix{47.25, 8.5}, "Center");
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);  // back on the home page
  const auto selected = map::selectedMapLocation().value();
  ASSERT_TRUE(selected);
  EXPECT_DOUBLE_EQ(selected->point.latitude, 47.25);
  EXPECT_DOUBLE_EQ(selected->point.longitude, 8.5);
  EXPECT_EQ(selected->title, "Center");
  EXPECT_FALSE(selected->isMyLocation);
  EXPECT_FALSE(selected->followMyLocation);
  const auto& move = map::HomeMapController::instance().camera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_DOUBLE_EQ(move->target->latitude, 47.25);
}

TEST_F(PlaceFixResultTest, AFailureLeavesTheSelectionAlone) {
  showPlaceFixResult(home, PlaceFixFailure{PlaceFixFailureReason::moved}, "Center");
  settle();
  EXPECT_FALSE(map::selectedMapLocation().value());
}

}  // namespace
}  // namespace orvane::user_data
