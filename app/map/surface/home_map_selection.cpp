/*
 * Holds the home map's process-wide selection state and empties it on request. clearMapSelection()
 * resets the marker ids itself, then calls the three narrower clears, which also work alone. The
 * clears test a value before writing it, and they leave the picked location alone, since that is a
 * separate notifier.
 */
#include "map/surface/home_map_selection.h"

#include "map/state/home_map_items.h"
#include "map/surface/capture_zone.h"
#include "map/surface/override_origin_clearing.h"

namespace orvane::map {

namespace {

template <typename T>
void clearOptional(platform::ValueNotifier<std::optional<T>>& notifier) {
  if (notifier.value()) notifier.setValue(std::nullopt);
}

}  // namespace

platform::ValueNotifier<std::optional<SelectedMapLocation>>* createSelectedLocationNotifier() {
  return new platform::ValueNotifier<std::optional<SelectedMapLocation>>(std::nullopt);
}

platform::ValueNotifier<std::optional<SelectedMapLocation>>& selectedMapLocation() {
  // The notifier is never deleted, so it stays valid for code that still runs while static objects
  // are destroyed at exit.
  static platform::ValueNotifier<std::optional<SelectedMapLocation>>* notifier = createSelectedLocationNotifier();
  return *notifier;
}

HomeMapMarkerSelection& homeMapMarkerSelection() {
  static HomeMapMarkerSelection selection;
  return selection;
}

void clearMapSelection() {
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  clearOptional(selection.selectedMarkerId);
  clearOptional(selection.selectedServerMarkerId);
  clearOptional(selection.selectedPlanShotId);
  if (!selection.multiSelectedMarkerIds.value().empty()) selection.multiSelectedMarkerIds.setValue({});
  clearModelPlacementSelection();
  clearCameraCaptureZone();
  clearParseOverrideMarkers();
}

void clearModelPlacementSelection() {
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  if (!selection.pendingModelPositions.value().empty()) selection.pendingModelPositions.setValue({});
  clearOptional(selection.selectedPlacedModelId);
  clearOptional(selection.placedModelMarkerId);
  clearOptional(selection.placedModelBuildingId);
}

// The circle is forgotten even when no shapes are drawn; the overlay shapes are touched only if
// this owner has some.
void clearCameraCaptureZone() {
  forgetCaptureCircle();
  if (homeMapItems().overlayShapes().contains(kCameraCaptureZoneOwner)) homeMapItems().removeOverlayShapes(kCameraCaptureZoneOwner);
}

void clearParseOverrideMarkers() { clearOverrideOriginMarkers(); }

// These values are written even when already empty, unlike in clearMapSelection(); the model
// placement still goes through its checked clear.
void resetHomeMapSelectionForTesting() {
  selectedMapLocation().setValue(std::nullopt);
  HomeMapMarkerSelection& selection = homeMapMarkerSelection();
  selection.selectedMarkerId.setValue(std::nullopt);
  selection.selectedServerMarkerId.setValue(std::nullopt);
  selection.selectedPlanShotId.setValue(std::nullopt);
  selection.multiSelectedMarkerIds.setValue({});
  clearModelPlacementSelection();
  forgetCaptureCircle();
}

}  // namespace orvane::map
