#include "home/rail/rail_labels.h"

#include <gtest/gtest.h>

#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

TEST(RailLabels, TheBadgeShowsTheCountBelowAHundredAndNothingForNone) {
  const struct {
    int count;
    std::optional<std::string> text;
  } cases[] = {{-1, std::nullopt}, {0, std::nullopt}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  for (const auto& c : cases) EXPECT_EQ(feedbackBadgeText(c.count), c.text) << c.count;
}

TEST(RailLabels, APinOutOfViewIsFarAwayOnlyWhenNoPinIsNearTheView) {
  // A 480 × 800 view of the Bernese Alps at zoom 12 (half diagonal about 12 km).
  common::MapViewSnapshot view;
  view.centre = common::GeoPoint{47, 8};
  view.zoom = 12;
  view.width = 480;
  view.height = 800;
  const common::GeoPoint inView{47.001, 8.001};
  const common::GeoPoint nearby{47.3, 8.5};   // outside the view, some 50 km off
  const common::GeoPoint sydney{-33.9, 151.2};
  using Alert = common::HomeMapPinAlert;
  const struct {
    std::optional<common::GeoPoint> pin;
    std::optional<common::GeoPoint> camera;
    std::optional<common::GeoPoint> scene;
    Alert alert;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, Alert::none},
      {inView, inView, std::nullopt, Alert::none},
      {nearby, nearby, std::nullopt, Alert::outsideView},
      {sydney, sydney, std::nullopt, Alert::farAway},
      // The other pin near the view keeps a distant one merely outside.
      {sydney, sydney, nearby, Alert::outsideView},
  };
  for (const auto& c : cases) EXPECT_EQ(pinMapStatus(view, c.pin, c.camera, c.scene), c.alert);
  // A map without a camera shows every pin as visible.
  EXPECT_EQ(pinMapStatus(common::MapViewSnapshot{}, sydney, sydney, std::nullopt), Alert::none);
  // Zoomed out to the world, 3 × the half diagonal outgrows Sydney's distance.
  view.zoom = 0.5;
  EXPECT_NE(pinMapStatus(view, sydney, sydney, std::nullopt), Alert::farAway);
}

TEST(RailLabels, APinButtonSaysWhatAPressDoesAndWhereThePinStands) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  using Alert = common::HomeMapPinAlert;
  const struct {
    PinRailLabelInput input;
    const char* label;
  } cases[] = {
      {{"Camera", false, false, Alert::none}, "Pin Camera. Camera pin is not placed."},
      {{"Camera", false, true, Alert::none}, "Pin Camera here. Camera pin is not placed."},
      {{"Scene", true, false, Alert::none}, "Unpin Scene. Scene pin is within the visible map area."},
      {{"Scene", true, true, Alert::outsideView}, "Pin Scene here. Scene pin is outside the visible map area."},
      {{"Scene", true, false, Alert::farAway}, "Unpin Scene. Scene pin is far from the visible map area."},
      // An unplaced pin has no alert to tell.
      {{"Camera", false, false, Alert::farAway}, "Pin Camera. Camera pin is not placed."},
  };
  for (const auto& c : cases) EXPECT_EQ(pinRailLabel(*english, c.input), c.label);

  // Languages that write the ideographic full stop use it for both stops.
  const auto japanese = l10n::viviz::makeLocaleMessages("ja");
  EXPECT_EQ(pinRailLabel(*japanese, {"カメラ", false, false, Alert::none}), "カメラピンを置く。カメラピンは未配置です。");
}

}  // namespace
}  // namespace orvane::home
