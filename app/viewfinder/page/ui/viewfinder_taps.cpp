/*
 * Turns a tap on the viewfinder's canvas into a selection, a focus target, a changed scene or a
 * switch of fullscreen. resolveViewfinderTap runs its tests in a fixed order, and the first one
 * that takes the tap ends it. The functions that take a page gather the scene's items, the
 * painter's label regions and the current projection, then pass them to overloads of the same name
 * that know nothing of the page. Tests run on the point with the view's turn undone, while the
 * scene handle is compared with the raw tap.
 */
#include "viewfinder/page/ui/viewfinder_taps.h"

#include <algorithm>
#include <cmath>

#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/selected_item_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/painter/label_text_layout.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

common::PlanePoint planePoint(QPointF point) { return {point.x(), point.y()}; }

ViewportSize canvasSize(const ViewfinderPage& page) {
  return {double(page.sceneCanvas()->width()), double(page.sceneCanvas()->height())};
}

// Built from the pose that the canvas reports as shown, not from the page state's pose, so that a
// tap is matched with the picture under it. Label, marker, peak and handle tests share this
// projection.
ViewProjection shownProjection(const ViewfinderPage& page) {
  return buildViewProjection(page.sceneCanvas()->shownPose(), canvasSize(page));
}

// Unlike markersApply this does not ask for the synthetic background, so a focus pick can land on
// a peak over another background too.
bool peaksApply(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return state.showPeaks && !state.skyOnly() && state.scene != nullptr;
}

bool markersApply(const ViewfinderPage& page) { return !page.state().skyOnly() && sceneOverlayShown(page); }

// The handle closes in the same update, the counterpart of toggleSceneHandle, which drops the
// selection when it opens the handle. The lambda moves the selection out of the parameter, so it
// must run no more than once.
void select(ViewfinderPage& page, ViewfinderSelection selection) {
  page.update([&](ViewfinderPageState& state) {
    state.selectedItem = std::move(selection);
    state.sceneHandleOpen = false;
  });
}

// The selected peak's or marker's own label: a tap at its anchor makes the
// item the scene, a tap in it shows a peak on the map. Whether it took the tap.
bool tapOnSelectedLabel(ViewfinderPage& page, common::PlanePoint point) {
  const std::optional<ViewfinderSelection>& selected = page.state().selectedItem;
  if (!selected || !(selected->isPeak || selected->isMarker) || !selected->labelId) return false;
  const std::vector<LabelBox> boxes = shownLabelBoxes(page);
  const auto box =
      std::find_if(boxes.begin(), boxes.end(), [&](const LabelBox& b) { return b.id == *selected->labelId; });
  // A selected label without a box in the painter's regions takes no tap; the caller goes on with
  // its ordinary tests.
  if (box == boxes.end()) return false;
  // A copy, because `selected` refers into the page's state and the actions below get the page to
  // change.
  const ViewfinderSelection item = *selected;
  // The anchor is tested before the box, so where the two overlap the anchor wins. A tap exactly
  // at the radius plus the slack still counts.
  if (box->anchor &&
      std::hypot(point.x - box->anchor->x, point.y - box->anchor->y) <= box->anchorRadius + kLabelAnchorSlack) {
    setSceneAtItem(page, item);
    return true;
  }
  if (!pointInLabelBox(point, *box)) return false;
  // A marker's box takes the tap without doing anything more. Returning true matters: the later
  // steps of resolveViewfinderTap could otherwise select something else or clear the selection.
  if (item.isPeak) showItemOnMap(page, item);
  return true;
}

// Tries the candidates from the most specific to the least and keeps the first. `point` is used
// for the hit tests, and `tap` goes into the target as its anchor. The sky fallback at infinity
// means that a target exists by the time it is applied, so a focus pick is not left without a
// result.
void pickFocusAt(ViewfinderPage& page, common::PlanePoint point, common::PlanePoint tap) {
  std::optional<FocusTarget> target = focusOnLabelledModelAt(page, point, tap);
  std::vector<FocusSceneModel> models;
  const FocusScene scene = focusSceneOf(page, models);
  if (!target) {
    std::optional<ViewfinderSelection> item = hitSceneModel(page, point);
    if (!item) item = nearestPeakAt(page, point);
    if (!item) item = nearestMarkerAt(page, point);
    if (item) {
      // For a model this distance is the horizontal one from the scene's origin to the model's
      // centre, as hitSceneModel sets it, not the clamped depth that focusOnLabelledModelAt gives.
      target =
          FocusTarget{.anchor = tap, .point = point, .distance = item->distance, .label = item->title, .valid = true};
    }
  }
  if (!target) target = pickTerrainNear(scene, point, tap);
  if (!target) {
    target = FocusTarget{.anchor = tap,
                         .point = point,
                         .distance = kInfinityFocusDistance,
                         .label = scene.skyLabel,
                         .isInfinity = true,
                         .valid = true};
  }
  applyFocusTarget(page, *target);
}

}  // namespace

// Copies the scene's items afresh on each call. Without a scene the lists are empty and `frame` is
// unset, so callers must check `frame` before they read it.
SceneTapItems sceneTapItems(const ViewfinderPage& page) {
  SceneTapItems items;
  const std::shared_ptr<ScenePreview>& scene = page.state().scene;
  if (!scene) return items;
  const TerrainSceneInputs& inputs = scene->inputs;
  const ViewCameraPose pose = page.sceneCanvas()->shownPose();
  const TapSceneFrame frame{.originLatitude = inputs.baseMesh.originLatitude,
                            .originLongitude = inputs.baseMesh.originLongitude,
                            .metresPerDegreeLongitude = inputs.baseMesh.metresPerDegreeLongitude,
                            .eyeOffset = {pose.x, pose.y}};
  items.frame = frame;
  for (const VisiblePeak& peak : inputs.peaks) {
    items.peaks.push_back({.id = peak.id,
                           .name = peak.name,
                           .elevation = peak.elevation,
                           .east = peak.east,
                           .north = peak.north,
                           .up = peak.up,
                           .distance = peak.distance});
  }
  for (const SceneLabelPoint& label : inputs.labelPoints) {
    if (!label.visible) continue;
    // Markers carry offsets in metres, turned here into degrees from the scene's origin. With an
    // origin latitude of 46 and a `north` of half kSceneMetresPerDegreeLatitude, the marker lies
    // at 46.5. The longitude divides by the mesh's own figure, since a degree of longitude gets
    // shorter away from the equator.
    items.markers.push_back({.id = label.id,
                             .name = label.text,
                             .displayName = {},
                             .east = label.east,
                             .north = label.north,
                             .up = label.up,
                             .latitude = frame.originLatitude + label.north / kSceneMetresPerDegreeLatitude,
                             .longitude = frame.originLongitude + label.east / frame.metresPerDegreeLongitude,
                             .source = std::nullopt,
                             // Pills carry the marker's icon disc; plain callouts only text.
                             .drawnWithIcon = label.pill});
  }
  return items;
}

std::vector<LabelBox> shownLabelBoxes(const ViewfinderPage& page) {
  std::vector<LabelBox> boxes;
  const TerrainScenePainter* painter = page.sceneCanvas()->painter();
  // Without a painter there are no boxes, and the label tests simply find nothing.
  if (painter == nullptr) return boxes;
  for (const LabelHitRegion& region : painter->hitRegions()) {
    // The selected label's glyph is where the label points the scene at.
    boxes.push_back({.id = region.id,
                     .origin = region.origin,
                     .width = region.width,
                     .height = region.height,
                     .angle = region.angle,
                     .anchor = region.glyphCentre,
                     .anchorRadius = region.selectedExtent});
  }
  return boxes;
}

std::optional<common::PlanePoint> scenePinHandleAnchor(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  if (state.sceneDotMode == SceneDotMode::off || !state.scene) return std::nullopt;
  const std::optional<SceneTargetOffset> top = scenePinTarget(page);
  if (!top) return std::nullopt;
  const std::optional<common::PlanePoint> at = projectWorldPoint(shownProjection(page), top->east, top->north, top->up);
  // A point that is not finite would make the distance comparisons with the tap meaningless, so it
  // counts as no handle.
  if (!at || !std::isfinite(at->x) || !std::isfinite(at->y)) return std::nullopt;
  // The result is in screen coordinates, which is why toggleSceneHandle compares it with the tap
  // as it came in.
  return turnViewPointToScreen(0, *at, canvasSize(page));
}

bool toggleSceneHandle(ViewfinderPage& page, QPointF tap) {
  switch (sceneHandleTap(scenePinHandleAnchor(page), planePoint(tap), page.state().sceneHandleOpen)) {
    case SceneHandleTap::toggled:
      page.update([](ViewfinderPageState& state) {
        // The flag is flipped first and its new value decides: opening clears the selection,
        // closing leaves it as it is.
        state.sceneHandleOpen = !state.sceneHandleOpen;
        if (state.sceneHandleOpen) state.selectedItem.reset();
      });
      return true;
    case SceneHandleTap::closed:
      page.update([](ViewfinderPageState& state) { state.sceneHandleOpen = false; });
      return true;
    case SceneHandleTap::passed:
      return false;
  }
  // Reached only with a value outside the enumerators; the tap then counts as not taken.
  return false;
}

bool sceneOverlayShown(const ViewfinderPage& page) {
  return page.state().background == ViewfinderBackground::synthetic && page.streetView() == nullptr &&
         page.threeDTiles() == nullptr;
}

bool tapSelectionAllowed(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return !state.skyOnly() && !state.skySearchOpen && sceneOverlayShown(page);
}

// Has no test of the page's mode of its own: it goes by the boxes that the painter reports, so a
// label without a region cannot be hit.
std::optional<ViewfinderSelection> labelHitAt(const ViewfinderPage& page, common::PlanePoint point) {
  const SceneTapItems items = sceneTapItems(page);
  const std::vector<LabelBox> boxes = shownLabelBoxes(page);
  return labelHitAt(TapLabelScene{.boxes = boxes,
                                  .peaks = items.peaks,
                                  .markers = items.markers,
                                  .frame = items.frame,
                                  .projection = shownProjection(page)},
                    point);
}

std::optional<ViewfinderSelection> nearestMarkerAt(const ViewfinderPage& page, common::PlanePoint point) {
  if (!markersApply(page)) return std::nullopt;
  const SceneTapItems items = sceneTapItems(page);
  // The test of `frame` also guards the dereference below, for a page without a scene.
  if (items.markers.empty() || !items.frame) return std::nullopt;
  return nearestMarkerAt(items.markers, shownProjection(page), canvasSize(page), items.frame->eyeOffset, point);
}

std::optional<ViewfinderSelection> nearestPeakAt(const ViewfinderPage& page, common::PlanePoint point) {
  if (!peaksApply(page)) return std::nullopt;
  const SceneTapItems items = sceneTapItems(page);
  if (items.peaks.empty() || !items.frame) return std::nullopt;
  return nearestPeakAt(items.peaks, shownProjection(page), canvasSize(page), *items.frame, point);
}

std::optional<ViewfinderSelection> hitSceneModel(const ViewfinderPage& page, common::PlanePoint point) {
  std::vector<FocusSceneModel> models;
  const FocusScene scene = focusSceneOf(page, models);
  EyeInModelCache eyes;
  const std::optional<ModelHit> hit = hitTestModels(scene, point, eyes);
  if (!hit) return std::nullopt;
  // Relies on a hit being reported only while a scene is loaded, and on the model's number being
  // an index into this scene's models; `at` throws if it is out of range.
  const TerrainSceneInputs& inputs = page.state().scene->inputs;
  const ScenePoint centre = inputs.models.at(static_cast<std::size_t>(hit->modelNumber))->bounds.centre;
  ViewfinderSelection selection;
  selection.title = hit->label;
  selection.anchor = point;
  // Distance and bearing run from the scene's origin to the model's centre, the bearing in radians
  // clockwise from north. A centre 300 m east and 400 m north gives 500 m and about 0.64, or 36.9
  // degrees. The distance from the eye is kept apart in `eyeDistance`.
  selection.distance = std::hypot(centre.east, centre.north);
  selection.bearing = std::atan2(centre.east, centre.north);
  selection.eyeDistance = hit->horizontalDistance;
  selection.source = hit->sourceKind;
  if (!hit->reference.empty()) selection.itemId = hit->reference;
  selection.latitude = inputs.baseMesh.originLatitude + centre.north / kSceneMetresPerDegreeLatitude;
  selection.longitude = inputs.baseMesh.originLongitude + centre.east / inputs.baseMesh.metresPerDegreeLongitude;
  return selection;
}

// Projects each named model's label anchor, lays out its name, scores the name against the point
// and lets pickLabelledModel choose. The target's `point` is the chosen label's projected anchor,
// not the place tapped, so a tap on a name puts the focus on the model it belongs to.
std::optional<FocusTarget> focusOnLabelledModelAt(const ViewfinderPage& page, common::PlanePoint point,
                                                  common::PlanePoint tap) {
  const ViewfinderPageState& state = page.state();
  // A sky-only page labels no models; without the scene's overlay none show.
  if (state.skyOnly() || !sceneOverlayShown(page) || !state.scene) return std::nullopt;
  const TerrainSceneInputs& inputs = state.scene->inputs;
  const ViewportSize viewport = canvasSize(page);
  const ViewProjection projection = shownProjection(page);
  // The names are laid out as the painter draws them.
  const QFont font = labelFont(12 * inputs.textScale, 600);
  // The width grows with the view up to 450 px and stays at 180 from there: a view of 400 px gives
  // 160, one of 1000 px gives 180. It has to match the painter's own limit, or the names would
  // wrap differently here.
  const double maxWidth = std::min(0.4 * viewport.width, 180.0);
  // The two lists run in parallel, and the index picked from the first reads the second. A label
  // that is skipped must therefore be left out of both.
  std::vector<LabelledModelCandidate> candidates;
  std::vector<const ModelLabel*> labels;
  for (const ModelLabel& label : inputs.modelLabels) {
    if (label.text.empty()) continue;
    const std::optional<common::PlanePoint> q =
        projectWorldPoint(projection, label.anchor.east, label.anchor.north, label.anchor.up);
    // An anchor that cannot be projected has no place on the screen to be tapped.
    if (!q) continue;
    // Stays unset when the label has no direction or that point cannot be projected; the placement
    // is then worked out from the anchor alone.
    std::optional<common::PlanePoint> base;
    if (label.direction)
      base = projectWorldPoint(projection, label.direction->east, label.direction->north, label.direction->up);
    const LabelTextBlock text = layoutLabelText(QString::fromStdString(label.text), font, maxWidth, 2, true);
    const ModelLabelPlacement placed = modelLabelPlacement(*q, base, text.width + 10, text.height);
    const CameraPoint c = toCameraPoint(projection, label.anchor.east, label.anchor.north, label.anchor.up);
    candidates.push_back({.point = *q, .labelScore = modelLabelScore(placed, point), .depth = c.z});
    labels.push_back(&label);
  }
  const std::optional<std::size_t> best = pickLabelledModel(candidates, point, labelledModelPickRadius(viewport));
  if (!best) return std::nullopt;
  return FocusTarget{.anchor = tap,
                     .point = candidates[*best].point,
                     .distance = std::clamp(candidates[*best].depth, kNearestTerrainFocus, kInfinityFocusDistance),
                     .label = labels[*best]->text,
                     .valid = true};
}

// `state` refers to the page's live state, while the focus-pick mode is read once so that one tap
// is handled in one mode throughout.
void resolveViewfinderTap(ViewfinderPage& page, QPointF tapAt) {
  const ViewfinderPageState& state = page.state();
  if (!state.mounted) return;
  const bool focusPick = state.focusPickMode;
  // Comes before the test of whether taps may select, so the handle still answers while the sky
  // search is open.
  if (!focusPick && toggleSceneHandle(page, tapAt)) return;
  // Fullscreen is let through because a tap must still be able to leave it where nothing may be
  // selected, for example over the 3D tiles. Outside fullscreen such a tap ends here and does not
  // enter fullscreen either.
  if (!state.fullscreen && !focusPick && !tapSelectionAllowed(page)) return;
  const common::PlanePoint tap = planePoint(tapAt);
  const common::PlanePoint point = unrotateViewPoint(0, tap, canvasSize(page));
  if (!page.state().mounted) return;
  if (focusPick) return pickFocusAt(page, point, tap);

  // Must come before labelHitAt, which could take the tap on the selected label as a fresh
  // selection and keep its own targets from working.
  if (tapOnSelectedLabel(page, point)) return;
  std::optional<ViewfinderSelection> item = labelHitAt(page, point);
  // A marker near the point wins over a model under it. Peaks are not searched by nearness here,
  // unlike in a focus pick; they are selected through their labels.
  if (!item) item = nearestMarkerAt(page, point);
  if (!item) item = hitSceneModel(page, point);
  if (item) return select(page, std::move(*item));
  // An empty tap does one thing at a time: with an item selected in fullscreen, the first tap
  // clears the selection and the second leaves fullscreen.
  if (state.selectedItem) {
    page.update([](ViewfinderPageState& next) { next.selectedItem.reset(); });
  } else if (state.fullscreen) {
    exitFullscreen(page);
  } else if (!state.mapLinkMode) {
    // Map link mode blocks entering fullscreen but not leaving it, as the branch above does not
    // ask for it.
    enterFullscreen(page);
  }
}

}  // namespace orvane::viewfinder
