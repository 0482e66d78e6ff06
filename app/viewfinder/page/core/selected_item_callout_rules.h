#pragma once

#include <optional>
#include <string>

#include "viewfinder/page/core/viewfinder_body_layout.h"
#include "viewfinder/page/core/viewfinder_tap_rules.h"

namespace orvane::viewfinder {

// What the callout of a selected marker or model shows and where it may go,
// and what its actions put on the home map.

// The margin the callout keeps from the page's edges and panels (px), and
// its smallest room.
inline constexpr double kCalloutMargin = 8;
inline constexpr double kCalloutMinimumRoom = 60;

// The selection's title when not blank, else its latitude and longitude with
// 5 decimals joined by ", " when both are finite, else the (blank) title.
std::string calloutTitle(const ViewfinderSelection& selection);
// The eye distance (m) the subtitle shows: none when not finite or negative.
std::optional<double> calloutDistance(const ViewfinderSelection& selection);

// A WGS-84 position, degrees.
struct CalloutPoint {
  double latitude = 0;
  double longitude = 0;
};
// The position the scene action puts the scene pin at: the display position,
// else the item's own, each coordinate apart; none unless both are finite.
std::optional<CalloutPoint> calloutScenePoint(const ViewfinderSelection& selection);

// The page's room for the callout.
struct CalloutRoom {
  double width = 0;
  double height = 0;
  BodyRect leftPanel{};   // empty when not shown
  BodyRect rightPanel{};  // empty when not shown
  double topInset = 0;
  double bottomInset = 0;  // the bottom panel's height
  double safeAreaBottom = 0;
};
// Where the callout may go: inside the page 8 px from its edges and clear of
// the side panels, never narrower or lower than 60 px.
BodyRect calloutBounds(const CalloutRoom& room);

// What making the item the scene stores besides the pin: the scene height
// (0 for a peak; none clears it) and the scene ground elevation override
// (the peak's elevation; none clears it).
struct SceneAtItemValues {
  CalloutPoint point;
  std::optional<std::string> name;  // the trimmed title, none when blank
  std::optional<double> sceneHeight;
  std::optional<double> groundElevation;
};
// None when the item has no finite position.
std::optional<SceneAtItemValues> sceneAtItemValues(const ViewfinderSelection& selection);

// Where "show on map" goes: the user's own marker by id, an online marker by
// id at its point, or a bare point with an optional name (a peak). None when
// what it needs is missing (the selection is then cleared instead).
struct MapTarget {
  enum class Kind { localMarker, onlineMarker, location };
  Kind kind = Kind::location;
  std::string itemId;
  CalloutPoint point;
  std::optional<std::string> name;
};
std::optional<MapTarget> mapTargetOf(const ViewfinderSelection& selection);

}  // namespace orvane::viewfinder
