#pragma once

#include <optional>

#include "viewfinder/page/core/viewfinder_view_settings.h"

namespace orvane::viewfinder {

// What switches the layers of the viewfinder page's body. The five switching
// flags are the page's own (their meaning is the page's); the body only reads
// which layer each of them turns on or off.
struct ViewfinderBodySwitches {
  bool skyOnlyContent = false;  // the page settings' content mode is skyOnly
  bool modeBarOption = true;
  bool panelsOption = true;
  bool miniMapOpen = false;
  // Whether the app's anchored popup placement gives a place for a popup of
  // height 42 (the workspace shows its own back control then).
  bool anchoredPopupPlacement = false;
  // The page is fullscreen: its chrome (the back button) is hidden.
  bool fullscreen = false;
  bool flagA = false;
  bool flagB = false;
  bool flagC = false;
  bool flagD = false;
  bool flagE = false;
};

// The layers over the scene (which is always there), bottom to top.
struct ViewfinderBodyLayers {
  bool listOverlay = false;
  bool modeBar = false;
  bool backButton = false;
  bool informationPanel = false;
  bool informationOverlay = false;
  bool miniMap = false;
  bool bottomPanel = false;

  friend bool operator==(const ViewfinderBodyLayers&, const ViewfinderBodyLayers&) = default;
};
ViewfinderBodyLayers viewfinderBodyLayers(const ViewfinderBodySwitches& switches);

// A rectangle of the page, logical pixels.
struct BodyRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// Where the information panel stands: at the top centre 60 from both sides
// (even quarter turns), else at the vertical centre of the left or the right
// edge, `inset` in from it.
struct InformationPanelPlacement {
  enum class Edge { top, left, right };
  Edge edge = Edge::top;
  double top = 56;    // top edge: from the safe-area top
  double inset = 8;   // left or right edge: from that edge
  double sideMargin = 60;

  friend bool operator==(const InformationPanelPlacement&, const InformationPanelPlacement&) = default;
};

// The placement for the device's quarter turns (0 to 3). `cameraFrame` is the
// camera frame rectangle measured from the safe-area top (none without one);
// `keepClear` the rectangle a side-placed panel keeps clear of.
InformationPanelPlacement informationPanelPlacement(int quarterTurns, std::optional<BodyRect> cameraFrame,
                                                    double screenWidth, double screenHeight, BodyRect keepClear,
                                                    double pageWidth);

// The mini map's height: the stored one, else a third of the screen, held
// between 254 and the screen height less the safe-area top and 80 (254 when
// the screen leaves less).
double miniMapHeight(std::optional<double> storedHeight, double screenHeight, double safeAreaTop);

// The mini map's ground scale, the step (m) of its direction pad: eight map
// pixels, |cos(latitude)| (held between 0.2 and 1) × 156543.03392 / 2^zoom × 8,
// held between 0.05 and 50; latitude 0 without one.
double miniMapGroundScale(std::optional<double> cameraLatitude, double zoom);

// The bottom panel's height: the stored one held between 120 and 0.7 of the
// screen height; none (the content's own height, not scrolled) without one.
std::optional<double> bottomPanelHeight(std::optional<double> storedHeight, double screenHeight);

// The focal length the bottom panel's content shows: the 35 mm equivalent of
// a rectilinear view, else 14.
double bottomPanelFocalLength(const ViewfinderViewSettings& view, double frameWidthMm);

// Where the image comes from; only a rendered scene scales with the screen.
enum class ViewfinderImageSource { picture, camera, scene };
double viewfinderRenderScale(ViewfinderImageSource source, double frameScaleFactor);

// The viewfinder's current aim as other features read it.
struct ViewfinderAim {
  double azimuthDegrees = 0;
  double altitudeDegrees = 0;
  double focalLength35 = 0;  // 36 / (2 tan(fov / 2)), for every projection

  friend bool operator==(const ViewfinderAim&, const ViewfinderAim&) = default;
};
ViewfinderAim viewfinderAimOf(const ViewfinderViewSettings& view);

}  // namespace orvane::viewfinder
