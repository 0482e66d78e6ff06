#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "common/geo/plane_point.h"
#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The rules that sort a tap on the viewfinder's view: which label, marker,
// peak or model it selects, and whether it works the scene pin's handle.
// Content points are in the view's unrotated frame (logical px).

// Metres per degree of latitude, for positions derived from scene offsets.
inline constexpr double kSceneMetresPerDegreeLatitude = 111320;
// How near the scene pin's handle a tap works it (px).
inline constexpr double kSceneHandleTapRadius = 34;
// The slack around a label box (px on every side).
inline constexpr double kLabelBoxSlack = 6;
// How far beyond its anchor's radius the selected label's anchor takes a tap (px).
inline constexpr double kLabelAnchorSlack = 12;

// The item selected in the view: a peak, a marker or a model (neither flag).
// Distances are horizontal metres; the bearing is atan2(east, north) in
// radians from the scene origin.
struct ViewfinderSelection {
  std::string title;
  common::PlanePoint anchor;  // content point the callout points at
  double distance = 0;        // from the scene origin (peaks: from the eye)
  double bearing = 0;
  double eyeDistance = 0;  // from the eye
  std::optional<ModelSourceKind> source;
  std::optional<std::string> itemId;
  std::optional<double> latitude;
  std::optional<double> longitude;
  bool isPeak = false;
  bool isMarker = false;
  std::optional<std::string> labelId;  // "peak:" + id or "marker:" + id
  std::optional<double> displayLatitude;
  std::optional<double> displayLongitude;
  std::optional<double> elevation;  // peaks, m

  friend bool operator==(const ViewfinderSelection&, const ViewfinderSelection&) = default;
};

// A label the scene painter drew in the last frame: its id ("peak:…",
// "marker:…" or another text), its top-left corner before the turn by
// `angle` (radians) about it, its size, and the point the label takes taps
// for with the radius around it (px).
struct LabelBox {
  std::string id;
  common::PlanePoint origin;
  double width = 0;
  double height = 0;
  double angle = 0;
  std::optional<common::PlanePoint> anchor;
  double anchorRadius = 0;
};

// A peak of the scene as the taps see it: its top in metres east, north and
// (apparent) up from the scene origin and its horizontal distance from the eye.
struct TapPeak {
  std::string id;
  std::string name;
  double elevation = 0;  // m; not a number when unknown
  double east = 0;
  double north = 0;
  double up = 0;
  double distance = 0;
};

// A marker of the scene as the taps see it (metres from the scene origin).
struct TapMarker {
  std::optional<std::string> id;
  std::string name;
  std::string displayName;
  double east = 0;
  double north = 0;
  double up = 0;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<ModelSourceKind> source;
  // The marker is drawn with its icon (it can be picked by nearness).
  bool drawnWithIcon = false;
};

// The scene's origin and the eye's offset from it (m east, north).
struct TapSceneFrame {
  double originLatitude = 0;
  double originLongitude = 0;
  double metresPerDegreeLongitude = kSceneMetresPerDegreeLatitude;
  common::PlanePoint eyeOffset;
};

// `point` of the view turned by `quarterTurns` (mod 4) on a screen of
// `size`, back to screen coordinates: 1 -> (w - y, x), 2 -> (w - x, h - y),
// 3 -> (y, h - x). The reverse of unrotateViewPoint.
common::PlanePoint turnViewPointToScreen(int quarterTurns, common::PlanePoint point, ViewportSize size);

// What a tap does to the scene pin's handle.
enum class SceneHandleTap {
  toggled,  // within kSceneHandleTapRadius of the handle: opened or closed
  closed,   // elsewhere while open: the tap only closes it
  passed,   // elsewhere while closed: the tap goes on
};
SceneHandleTap sceneHandleTap(std::optional<common::PlanePoint> handleAnchor, common::PlanePoint tap, bool handleOpen);

// Whether `point` lies in `box` grown by kLabelBoxSlack on every side.
bool pointInLabelBox(common::PlanePoint point, const LabelBox& box);

// The radius (px) within which a tap picks a marker or a peak by nearness:
// max(28, 0.06 × the viewport's shorter side).
double itemPickRadius(ViewportSize viewport);
// The same for a labelled model: max(30, 0.05 × the shorter side).
double labelledModelPickRadius(ViewportSize viewport);

// The index of the point nearest `tap` within `radius`; on equal distances
// the later one. Points that did not project (none) never match.
std::optional<std::size_t> nearestPointWithin(std::span<const std::optional<common::PlanePoint>> points,
                                              common::PlanePoint tap, double radius);

// The selection of a peak whose callout points at `anchor`; its display
// position is the scene origin moved by the peak's offset.
ViewfinderSelection peakSelection(const TapPeak& peak, common::PlanePoint anchor, const TapSceneFrame& frame);
// The selection of a marker; none without its latitude and longitude.
std::optional<ViewfinderSelection> markerSelection(const TapMarker& marker, common::PlanePoint anchor,
                                                   common::PlanePoint eyeOffset);

// What the label test reads of the view: the last frame's label boxes, the
// visible peaks and markers, the scene frame (none without a scene) and the
// projection the anchors are found with.
struct TapLabelScene {
  std::span<const LabelBox> boxes;
  std::span<const TapPeak> peaks;
  std::span<const TapMarker> markers;
  std::optional<TapSceneFrame> frame;
  ViewProjection projection;
};

// The first label box in list order that holds `point` and names a visible
// peak (with a scene) or a marker with a position; its selection points at
// the item's projected point (at `point` when that does not project).
std::optional<ViewfinderSelection> labelHitAt(const TapLabelScene& scene, common::PlanePoint point);

// The marker drawn with its icon nearest `point` within itemPickRadius.
std::optional<ViewfinderSelection> nearestMarkerAt(std::span<const TapMarker> markers, const ViewProjection& projection,
                                                   ViewportSize viewport, common::PlanePoint eyeOffset,
                                                   common::PlanePoint point);
// The visible peak nearest `point` within itemPickRadius.
std::optional<ViewfinderSelection> nearestPeakAt(std::span<const TapPeak> peaks, const ViewProjection& projection,
                                                 ViewportSize viewport, const TapSceneFrame& frame,
                                                 common::PlanePoint point);

// Where a labelled model's name is drawn: the label's centre, its turn
// (radians, within ±π/2) and its laid-out text width and height (px).
struct ModelLabelPlacement {
  common::PlanePoint centre;
  double angle = 0;
  double textWidth = 0;   // the text's width + 10
  double textHeight = 0;  // the text's height
};
// The placement of a label whose model projects at `point`: 24 px + half the
// text above it, or, with a base point at least 1 px away, along the
// base-to-point direction, t/2 + 12 px on from the point.
ModelLabelPlacement modelLabelPlacement(common::PlanePoint point, std::optional<common::PlanePoint> base,
                                        double textWidth, double textHeight);
// How well `tap` falls on the label: (du/t)² + (dv/(s + 6))² in the label's
// frame, +inf more than 22 px outside it.
double modelLabelScore(const ModelLabelPlacement& label, common::PlanePoint tap);

// A labelled model as the focus pick sees it: its projected point, its label
// score for the tap and its camera-space depth (m).
struct LabelledModelCandidate {
  common::PlanePoint point;
  double labelScore = 0;
  double depth = 0;
};
// The candidate the tap picks: within `radius` the score is the smaller of
// the label score and the squared distance over the squared radius; outside
// it the label score, which must be finite. The lowest score wins (the later
// on a tie) among candidates in front of the camera (finite depth > 0).
std::optional<std::size_t> pickLabelledModel(std::span<const LabelledModelCandidate> candidates, common::PlanePoint tap,
                                             double radius);

}  // namespace orvane::viewfinder
