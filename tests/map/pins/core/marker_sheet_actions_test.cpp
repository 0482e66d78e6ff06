/*
 * Checks which actions a marker's sheet offers and in what order, which pin a marker icon stands
 * for, and how a model's size ratios are scaled. The action list is built from a few facts about
 * the marker, and markerPinKind links an icon number to the camera or scene pin. The sheet
 * compares whole lists where the order matters and uses offers() where it does not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/pins/core/marker_pin_kind.h"
#include "map/pins/core/marker_sheet_actions.h"

namespace orvane::map {
namespace {

using Action = MarkerSheetAction;

bool offers(const std::vector<Action>& actions, Action action) {
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

TEST(MarkerSheetActions, PinActionsFollowTheIconKind) {
  const auto scene = markerSheetActions({.iconId = 150, .hasSid = true});
  EXPECT_TRUE(offers(scene, Action::pinScene));
  EXPECT_FALSE(offers(scene, Action::pinCamera));
  // Icon 205 has no pin kind although 201 and 218 are camera icons, so the camera numbers are not
  // one unbroken range.
  const auto travel = markerSheetActions({.iconId = 205, .hasSid = true});
  EXPECT_FALSE(offers(travel, Action::pinScene));
  EXPECT_FALSE(offers(travel, Action::pinCamera));
  EXPECT_TRUE(offers(markerSheetActions({.iconId = 218}), Action::pinCamera));
  // An action to pin is left out when that pin already stands at the marker.
  EXPECT_FALSE(offers(markerSheetActions({.iconId = 218, .cameraPinAtMarker = true}), Action::pinCamera));
  EXPECT_FALSE(offers(markerSheetActions({.iconId = 310, .scenePinAtMarker = true}), Action::pinScene));
  EXPECT_EQ(markerPinKind(305), common::HomeMapPinKind::scene);
  EXPECT_EQ(markerPinKind(201), common::HomeMapPinKind::camera);
  EXPECT_EQ(markerPinKind(0), std::nullopt);
}

TEST(MarkerSheetActions, OrderOfAStoredMarkerOfTheUser) {
  EXPECT_EQ(markerSheetActions({.iconId = 150, .hasSid = true}),
            (std::vector{Action::pinScene, Action::edit, Action::model, Action::move, Action::copy, Action::selectAll,
                         Action::publish, Action::remove}));
}

TEST(MarkerSheetActions, OnlineAndUnstoredMarkers) {
  const auto online = markerSheetActions({.hasSid = true, .onlineMarker = true, .canReview = true, .canOverride = true});
  EXPECT_EQ(online, (std::vector{Action::review, Action::override, Action::edit, Action::model, Action::move,
                                 Action::copy, Action::remove}));
  // Without a sid, the actions to move, publish, select all and remove are missing.
  const auto unstored = markerSheetActions({});
  EXPECT_EQ(unstored, (std::vector{Action::edit, Action::model, Action::copy}));
}

TEST(MarkerSheetActions, PlacedModelLeavesOutKmlShapes) {
  // Text starting with a kml_ shape describes a drawn shape, so it does not count as a model.
  EXPECT_FALSE(hasPlacedModel(""));
  EXPECT_FALSE(hasPlacedModel("kml_circle 1 2 3"));
  EXPECT_FALSE(hasPlacedModel("kml_line 1 2"));
  EXPECT_TRUE(hasPlacedModel("v 0 0 0\nf 1 1 1"));
}

}  // namespace
}  // namespace orvane::map

#include "map/pins/core/scale_ratios.h"

namespace orvane::map {
namespace {

TEST(ScaleRatios, FactorsAreClampedAndOddFactorsIgnored) {
  EXPECT_EQ(scaleRatios({1, 1}, true, 2), (ScaleRatios{2, 2}));
  // Unlinked, the factor changes just the first ratio: 1 * 3 = 3, while 2 stays.
  EXPECT_EQ(scaleRatios({1, 2}, false, 3), (ScaleRatios{3, 2}));
  EXPECT_EQ(scaleRatios({1, 1}, true, 0), (ScaleRatios{1, 1}));
  EXPECT_EQ(scaleRatios({1, 1}, true, std::nan("")), (ScaleRatios{1, 1}));
  // 50 * 10 would pass the limit of 100, so the factor is cut to 2 for both ratios, which keeps
  // their proportion: 1 becomes 2 and 50 becomes 100.
  const ScaleRatios big = scaleRatios({1, 50}, true, 10);
  EXPECT_DOUBLE_EQ(big.height, 100);
  EXPECT_DOUBLE_EQ(big.width, 2);
  // Differences as small as 1e-9 are taken as rounding and do not count as a change.
  EXPECT_FALSE((ScaleRatios{1, 1 + 1e-9}).changed());
  EXPECT_TRUE((ScaleRatios{1.001, 1}).changed());
}

}  // namespace
}  // namespace orvane::map
