#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "viewfinder/page/core/focus_target.h"
#include "viewfinder/page/core/viewfinder_tap_rules.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// Taps on the viewfinder's view. Points are in the scene canvas's logical
// pixels; the desktop never turns its view, so screen and content points
// are the same.

// The one decision a tap-up on the view goes through, in this order: the
// scene pin's handle, then (outside fullscreen only where taps may select)
// the selected label's own targets, a label or a marker near the tap, a
// model under it, and else the selection cleared or fullscreen left or
// entered. With the focus-pick mode on, the tap puts the focus on the
// labelled model, model, peak, marker or terrain there, else on the sky.
void resolveViewfinderTap(ViewfinderPage& page, QPointF tap);

// What the taps pick from in the scene on screen: its peaks, its markers
// and the scene's frame (none without a scene). The peaks are those the
// scene painter labels; the markers are its marker labels, placed from
// the scene's origin.
struct SceneTapItems {
  std::vector<TapPeak> peaks;
  std::vector<TapMarker> markers;
  std::optional<TapSceneFrame> frame;
};
SceneTapItems sceneTapItems(const ViewfinderPage& page);
// The label boxes of the last frame drawn.
std::vector<LabelBox> shownLabelBoxes(const ViewfinderPage& page);

// The scene pin's handle opened or closed by a tap within 34 px of it (the
// selection cleared when it opens); a tap elsewhere while it is open only
// closes it. Whether the tap was taken.
bool toggleSceneHandle(ViewfinderPage& page, QPointF tap);
// Where the scene pin's top shows; none when the scene dot is off, without
// a scene or pin, or when the top is behind the camera.
std::optional<common::PlanePoint> scenePinHandleAnchor(const ViewfinderPage& page);

// The scene's labels and markers apply: the synthetic background.
bool sceneOverlayShown(const ViewfinderPage& page);
// Taps may select: not on a sky-only page nor with the sky search open, and
// only where the scene's labels apply.
bool tapSelectionAllowed(const ViewfinderPage& page);

std::optional<ViewfinderSelection> labelHitAt(const ViewfinderPage& page, common::PlanePoint point);
std::optional<ViewfinderSelection> nearestMarkerAt(const ViewfinderPage& page, common::PlanePoint point);
std::optional<ViewfinderSelection> nearestPeakAt(const ViewfinderPage& page, common::PlanePoint point);
// The scene model under `point` (nearest by depth) as a selection pointing
// at the tap; none while no model layer is shown.
std::optional<ViewfinderSelection> hitSceneModel(const ViewfinderPage& page, common::PlanePoint point);
// The focus on the labelled model whose point or drawn name the tap falls
// on best; its distance the model's depth, 0.5..100000 m.
std::optional<FocusTarget> focusOnLabelledModelAt(const ViewfinderPage& page, common::PlanePoint point,
                                                  common::PlanePoint tap);

}  // namespace orvane::viewfinder
