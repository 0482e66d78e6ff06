/*
 * Works out the page body's layout as pure functions of the values passed in: which layers show,
 * where the information panel stands, how high the mini map and bottom panel are, and which scale
 * and aim go with the view. Stored heights are never trusted as they come but are held to the
 * current screen. Lengths are logical pixels unless a name says millimetres.
 */
#include "viewfinder/page/core/viewfinder_body_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

ViewfinderBodyLayers viewfinderBodyLayers(const ViewfinderBodySwitches& s) {
  // Shared by the back button and both information layers, so an open mini map, sky-only content
  // or flagC hides all three together.
  const bool pageControls = !s.miniMapOpen && !s.skyOnlyContent && !s.flagC;
  ViewfinderBodyLayers layers;
  layers.listOverlay = s.flagA && s.flagB && !s.flagC;
  layers.modeBar = s.modeBarOption && !s.miniMapOpen;
  layers.backButton = pageControls && !s.anchoredPopupPlacement && !s.fullscreen;
  layers.informationPanel = pageControls && s.panelsOption;
  // The flagA and flagB test is the opposite of the list overlay's, so the two overlays never show
  // at once.
  layers.informationOverlay = pageControls && !s.flagD && (!s.flagA || !s.flagB) && s.panelsOption;
  layers.miniMap = s.miniMapOpen;
  layers.bottomPanel = s.flagD && !s.miniMapOpen;
  return layers;
}

InformationPanelPlacement informationPanelPlacement(int quarterTurns, std::optional<BodyRect> cameraFrame,
                                                    double screenWidth, double screenHeight, BodyRect keepClear,
                                                    double pageWidth) {
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: -1 becomes 3, and 5 becomes 1.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  InformationPanelPlacement placement;
  if (turns % 2 == 0) {
    constexpr double kFill = 2;
    const bool fillsScreen = cameraFrame && cameraFrame->left <= kFill && cameraFrame->top <= kFill &&
                             cameraFrame->right >= screenWidth - kFill && cameraFrame->bottom >= screenHeight - kFill;
    placement.edge = InformationPanelPlacement::Edge::top;
    // A frame within 2 px of all four screen edges leaves no band to follow, so the panel keeps
    // its 56. Otherwise a frame top of 100 gives 108, while one of 30 gives 38 and is raised to
    // 56.
    placement.top = cameraFrame && !fillsScreen ? std::max(56.0, cameraFrame->top + 8) : 56.0;
    return placement;
  }
  const bool right = turns == 1;
  placement.edge = right ? InformationPanelPlacement::Edge::right : InformationPanelPlacement::Edge::left;
  // How far the kept-clear rectangle reaches in from the panel's edge: with a page width of 800
  // and a left side at 700 the reach is 100 and the inset 108. A rectangle beyond the edge counts
  // as 0.
  const double reach = keepClear.empty() ? 0.0 : std::max(0.0, right ? pageWidth - keepClear.left : keepClear.right);
  placement.inset = reach + 8;
  return placement;
}

double miniMapHeight(std::optional<double> storedHeight, double screenHeight, double safeAreaTop) {
  constexpr double kLowest = 254;
  // Raising the upper bound to the lower one keeps std::clamp defined on short screens, where its
  // bounds would otherwise cross.
  const double highest = std::max(kLowest, screenHeight - safeAreaTop - 80);
  return std::clamp(storedHeight.value_or(screenHeight / 3.0), kLowest, highest);
}

double miniMapGroundScale(std::optional<double> cameraLatitude, double zoom) {
  const double latitude = cameraLatitude.value_or(0.0) * std::numbers::pi / 180.0;
  // The floor of 0.2 keeps the step from shrinking to nothing near the poles. At zoom 15 the
  // equator gives about 38.2 m and latitude 60 half of that; zoom 14 at the equator would give
  // 76.4 and is held to 50.
  const double shrink = std::clamp(std::fabs(std::cos(latitude)), 0.2, 1.0);
  // Metres per pixel of 256-pixel Web Mercator tiles halve with each zoom step.
  return std::clamp(shrink * 156543.03392 / std::exp2(zoom) * 8.0, 0.05, 50.0);
}

std::optional<double> bottomPanelHeight(std::optional<double> storedHeight, double screenHeight) {
  if (!storedHeight) return std::nullopt;
  return std::clamp(*storedHeight, 120.0, std::max(120.0, 0.7 * screenHeight));
}

double bottomPanelFocalLength(const ViewfinderViewSettings& view, double frameWidthMm) {
  return equivalentFocalLength35(view, frameWidthMm).value_or(14.0);
}

double viewfinderRenderScale(ViewfinderImageSource source, double frameScaleFactor) {
  return source == ViewfinderImageSource::scene ? frameScaleFactor : 1.0;
}

ViewfinderAim viewfinderAimOf(const ViewfinderViewSettings& view) {
  return {.azimuthDegrees = view.azimuth * 180.0 / std::numbers::pi,
          .altitudeDegrees = view.altitude * 180.0 / std::numbers::pi,
          .focalLength35 = 36.0 / (2.0 * std::tan(view.fieldOfView / 2.0))};
}

}  // namespace orvane::viewfinder
