/*
 * Holds the finder's choices and its published hits in two process-wide objects and keeps them
 * consistent with the map marks, the current tab and the stored preferences. A parameter change
 * goes into the state first, then the old results are cleared, the tab is rebuilt, and the
 * preference write, if there is one, follows in a microtask. Published hits flow to the results
 * list through notifiers and to the map as marks, whose selection callback leads back to the hit
 * and moves the camera. Loading the preferences needs the scene pin in place, because a stored
 * target survives only on that pin.
 */
#include "planning/alignment/alignment_state.h"

#include <algorithm>
#include <cctype>

#include "base/json_parse.h"
#include "common/geo/geodesy.h"
#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/camera_height_state.h"
#include "planning/alignment/alignment_hit_application.h"
#include "planning/alignment/alignment_preferences.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

namespace {

// The slot is a function-local static, so it exists before its first use whatever the
// initialisation order of other files.
std::function<void()>& currentTabRebuild() {
  static std::function<void()> rebuild;
  return rebuild;
}

// Preference writes follow the state change; they are not awaited.
void later(std::function<void()> write) { platform::scheduleMicrotask(std::move(write)); }

// The order matters: the rebuild runs after the change and the clearing, so the tab draws the new
// value without the old results. An empty write skips the store.
void applyAlignmentChange(const std::function<void(AlignmentState&)>& change, std::function<void()> write) {
  change(alignmentState());
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
  if (write) later(std::move(write));
}

std::string trimmed(const std::string& text) {
  // The parameter is unsigned char because std::isspace is undefined for negative char values,
  // which bytes of UTF-8 text can be.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  const auto begin = std::find_if(text.begin(), text.end(), notSpace);
  const auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  // In text of spaces alone the forward search stops at the end and the backward one at the
  // beginning, so begin is not before end and the result is empty.
  return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

AlignmentState createAlignmentState() { return AlignmentState{}; }

AlignmentState& alignmentState() {
  static AlignmentState state = createAlignmentState();
  return state;
}

// Replaces the state, empties the overlay and drops the tab's rebuild. The scene pin listener
// stays registered, since it is added once per process.
void resetAlignmentStateForTesting() {
  alignmentState() = createAlignmentState();
  clearAlignmentOverlay();
  currentTabRebuild() = {};
}

AlignmentOverlayState& alignmentOverlayState() {
  static AlignmentOverlayState overlay;
  return overlay;
}

std::string alignmentResultPositionLabel() {
  const AlignmentOverlayState& overlay = alignmentOverlayState();
  const std::size_t count = overlay.publishedHits.value() ? overlay.publishedHits.value()->size() : 0;
  const std::optional<int> selected = overlay.selectedHit.value();
  // The index counts from zero and may be out of step with the list, so it is checked before use:
  // index 2 of 12 gives "3 / 12", while index 12 of 12 gives just "12".
  if (selected && *selected >= 0 && static_cast<std::size_t>(*selected) < count) {
    return std::to_string(*selected + 1) + " / " + std::to_string(count);
  }
  return std::to_string(count);
}

void AlignmentRunToken::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  // The flag is already set and the action is moved out before it runs, so an action that calls
  // cancel again returns at once. An action set after the cancellation is not run.
  if (auto action = std::exchange(onCancel_, {})) action();
}

// Points up to 1 m apart count as the same place, so small coordinate differences do not detach
// the target. Without a scene pin the answer is false.
bool isAtScenePin(const common::GeoPoint& point) {
  const auto& pin = map::scenePinLocation().value();
  return pin && common::distanceBetween(point, *pin) <= 1.0;
}

bool targetIsScenePin() {
  const AlignmentState& state = alignmentState();
  return state.targetName && state.targetPoint && isAtScenePin(*state.targetPoint);
}

std::string targetNameOrScenePin(const std::optional<std::string>& text, const std::string& scenePinText) {
  if (text) {
    std::string value = trimmed(*text);
    if (!value.empty()) return value;
  }
  return scenePinText;
}

// A target that has left the scene pin does not supply the label; the pin's own label takes over,
// and without a pin there is none.
std::optional<std::string> alignmentTargetLabel(const std::string& scenePinText) {
  if (targetIsScenePin()) return targetNameOrScenePin(alignmentState().targetName, scenePinText);
  if (map::scenePinLocation().value()) return targetNameOrScenePin(map::sceneLabel().value(), scenePinText);
  return std::nullopt;
}

// An explicitly chosen body wins; otherwise it is derived from the event and, when one is set, the
// kind of sky object.
std::optional<AlignDatesBody> effectiveDatesBody() {
  const AlignmentState& state = alignmentState();
  if (state.datesTarget) return state.datesTarget;
  return derivedDatesBody(state.event, state.skyObject ? std::optional(state.skyObject->kind) : std::nullopt);
}

bool alignmentBodyChosen() {
  const AlignmentState& state = alignmentState();
  return planning::alignmentBodyChosen(state.event, state.skyObject.has_value(), state.track.has_value());
}

int alignmentReadiness(const std::string& scenePinText) {
  return planning::alignmentReadiness(alignmentTargetLabel(scenePinText).has_value(), alignmentState().mode,
                                      alignmentBodyChosen(), effectiveDatesBody());
}

// The track event has a limit of its own, so switching events overwrites neither value: with the
// defaults a track is searched up to 90 degrees and other events up to 6.
double effectiveMaxElevation() {
  const AlignmentState& state = alignmentState();
  if (state.event && alignEventInfo(*state.event).target == AlignmentTarget::track) return state.trackMaxElevation;
  return state.maxElevation;
}

// Passing false for clearResults keeps both the results and the camera choice. The new target is
// written to the state at once, but no tab rebuild is requested here.
void setAlignmentTarget(std::optional<std::string> landmarkId, const std::string& name,
                        const common::GeoPoint& point, bool clearResults) {
  if (clearResults) {
    clearAlignmentResults();
    clearAlignmentCamera();
  }
  AlignmentState& state = alignmentState();
  state.targetName = name;
  state.targetLandmarkId = std::move(landmarkId);
  state.targetPoint = point;
  // The lambda holds copies, since it runs after this call has returned and the caller's
  // references may be gone by then.
  later([name, point] { saveAlignmentTargetPrefs(name, point); });
}

void clearAlignmentTarget(bool removeStored) {
  AlignmentState& state = alignmentState();
  state.targetName.reset();
  state.targetLandmarkId.reset();
  state.targetPoint.reset();
  clearAlignmentCamera();
  clearAlignmentResults();
  if (removeStored) clearAlignmentTargetPrefs();
}

void clearAlignmentCamera() {
  alignmentState().cameraLabel.reset();
  alignmentState().cameraPoint.reset();
}

void clearAlignmentResults() {
  alignmentState().resultCount.reset();
  clearAlignmentOverlay();
}

// Empties the overlay and the map marks but leaves the state's resultCount alone;
// clearAlignmentResults resets both.
void clearAlignmentOverlay() {
  AlignmentOverlayState& overlay = alignmentOverlayState();
  overlay.hits.clear();
  overlay.elevationLookup = {};
  overlay.anchor.reset();
  overlay.selectedHit.setValue(std::nullopt);
  overlay.hitsTarget.setValue(std::nullopt);
  overlay.bodyName.setValue(std::nullopt);
  overlay.date.setValue(std::nullopt);
  // A new empty list is set rather than a null pointer, because selectAlignmentHit dereferences
  // the value without a check.
  overlay.publishedHits.setValue(std::make_shared<const std::vector<AlignmentHit>>());
  map::alignmentMarks().selectedIndex().setValue(std::nullopt);
  map::alignmentMarks().setResults({});
  // The callback carries the heights of the run that published the marks, so it is dropped
  // together with them.
  map::alignmentMarks().setOnResultSelected({});
  map::alignmentMarks().clearAlignmentMarks();
}

// The generation is raised before anything is cleared or rebuilt, so code called from here already
// sees the new number.
void invalidateAlignmentResults() {
  ++alignmentState().generation;
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

void publishAlignmentHits(std::vector<AlignmentHit> hits, const common::GeoPoint& targetPoint,
                          const std::string& bodyName,
                          std::function<std::optional<double>(const common::GeoPoint&)> elevationLookup,
                          AlignmentTarget targetKind, std::optional<base::DateTime> date) {
  // An empty run clears only the overlay, so a resultCount in the state is kept.
  if (hits.empty()) {
    clearAlignmentOverlay();
    return;
  }
  AlignmentOverlayState& overlay = alignmentOverlayState();
  // The hits are kept twice: this copy serves the selection callback, and the vector itself is
  // moved into the shared list once the marks are built from it.
  overlay.hits = hits;
  overlay.elevationLookup = std::move(elevationLookup);
  overlay.anchor = targetPoint;
  overlay.hitsTarget.setValue(targetKind);
  overlay.bodyName.setValue(bodyName);
  overlay.date.setValue(date);
  // The selection is dropped before the new list is published, so listeners of the list do not
  // meet an index that belonged to the old one.
  overlay.selectedHit.setValue(std::nullopt);
  std::vector<map::AlignmentMarkResult> marks;
  marks.reserve(hits.size());
  for (const AlignmentHit& hit : hits) {
    marks.push_back({hit.spot, common::bearingBetween(hit.spot, targetPoint), hit.apparentAltitude, hit.distance,
                     hit.angularRadius, hit.visibleFraction, true});
  }
  overlay.publishedHits.setValue(std::make_shared<const std::vector<AlignmentHit>>(std::move(hits)));
  watchScenePinForOverlay();
  // The map's selection belongs to the earlier list.
  map::alignmentMarks().selectedIndex().setValue(std::nullopt);
  map::alignmentMarks().setResults(std::move(marks));
  // A tap puts the camera on the spot at the heights the run searched with.
  const double surface = alignmentState().searchSurfaceHeight;
  // Taken when the hits are published, so later height changes do not alter them: a camera height
  // of 21.7 m on a surface of 20 m gives 1.7 m.
  const double aboveSurface = map::cameraHeight().value() - map::cameraSurfaceHeight().value();
  map::alignmentMarks().setOnResultSelected([surface, aboveSurface](const map::AlignmentMarkResult& mark) {
    AlignmentOverlayState& shown = alignmentOverlayState();
    for (std::size_t i = 0; i < shown.hits.size(); ++i) {
      // Marks carry no index, so the hit is found by its exact coordinates; with two hits on one
      // spot the first is taken.
      if (shown.hits[i].spot != mark.point) continue;
      shown.selectedHit.setValue(static_cast<int>(i));
      // Copied because applying the hit runs detached and the overlay's list may be replaced or
      // cleared meanwhile.
      const AlignmentHit hit = shown.hits[i];
      const std::optional<double> ground = shown.elevationLookup ? shown.elevationLookup(hit.spot) : std::nullopt;
      platform::runDetached(applyAlignmentHit(hit, ground, aboveSurface, surface));
      return;
    }
  });
  platform::runDetached(map::alignmentMarks().refreshAlignmentMarks());
}

void selectAlignmentHit(int index) {
  AlignmentOverlayState& overlay = alignmentOverlayState();
  if (index < 0 || index >= static_cast<int>(overlay.publishedHits.value()->size())) return;
  // The map's marks hand the hit to the finder through their selection callback.
  map::alignmentMarks().selectAlignmentResult(index);
  // The callback looks the hit up by coordinates and could settle on an earlier one at the same
  // spot; setting the index afterwards keeps the requested row selected.
  overlay.selectedHit.setValue(index);
}

// Safe to call on each publication, as the static flag lets only the first call add a listener.
// That listener reads the current anchor on every pin change and does nothing while no hits are
// published.
void watchScenePinForOverlay() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The registration lives as long as the process, like the pin it watches.
  static auto handle = map::scenePinLocation().addListener([] {
    const auto& anchor = alignmentOverlayState().anchor;
    if (!anchor) return;
    const auto& pin = map::scenePinLocation().value();
    if (!pin || common::distanceBetween(*pin, *anchor) > 1.0) clearAlignmentOverlay();
  });
}

void setAlignmentEvent(AlignEvent event) {
  applyAlignmentChange([event](AlignmentState& s) { s.event = event; },
                       [event] { platform::Preferences::instance().setString(kPrefAlignmentBody, std::string(alignEventInfo(event).name)); });
}

void setAlignmentDatesBody(AlignDatesBody body) {
  applyAlignmentChange([body](AlignmentState& s) { s.datesTarget = body; }, [body] {
    platform::Preferences::instance().setString(kPrefAlignmentDatesBody, std::string(alignDatesBodyInfo(body).name));
  });
}

// The framing is kept as its numeric offset, not its name; loading maps the stored number back to
// the nearest framing.
void setAlignmentFraming(AlignFraming framing) {
  const double offset = alignFramingInfo(framing).offset;
  applyAlignmentChange([offset](AlignmentState& s) { s.position = offset; },
                       [offset] { platform::Preferences::instance().setDouble(kPrefAlignmentPosition, offset); });
}

void setAlignmentMaxElevation(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.maxElevation = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefAlignmentMaxElevation, degrees); });
}

void setAlignmentTrackMaxElevation(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.trackMaxElevation = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefAlignmentTrackMaxElevation, degrees); });
}

void setAlignmentAzWindow(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.azWindowDeg = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefAlignmentAzWindow, degrees); });
}

void setAlignmentElWindow(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.elWindowDeg = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefAlignmentElWindow, degrees); });
}

void setAlignmentSkyObject(const SkyObjectEntry& entry) {
  applyAlignmentChange([entry](AlignmentState& s) { s.skyObject = entry; }, [entry] {
    platform::Preferences::instance().setString(kPrefAlignmentSkyObject, entry.toJson().dump());
  });
}

bool setAlignmentTrack(const user_data::Track& track) {
  // The state keeps the whole track while the store gets only its id, which
  // loadAlignmentPreferences later resolves through trackById.
  applyAlignmentChange([track](AlignmentState& s) { s.track = track; },
                       [id = track.id] { platform::Preferences::instance().setString(kPrefAlignmentTrackId, id); });
  return !track.visible;
}

// The mode is not written to the preferences, so it lasts only as long as the state.
void setAlignmentMode(AlignMode mode) {
  alignmentState().mode = mode;
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

// Unlike the other parameter setters this one also raises the generation, through
// invalidateAlignmentResults.
void setAlignmentSearchSurfaceHeight(double metres) {
  alignmentState().searchSurfaceHeight = metres;
  invalidateAlignmentResults();
  later([metres] { saveSearchSurfaceHeight(metres); });
}

// Choosing a date switches the mode to byDate. Date and label are replaced together, so a picked
// date without a label removes the label of an earlier preset.
void applyAlignmentDate(std::optional<base::DateTime> date, std::optional<std::string> label) {
  AlignmentState& state = alignmentState();
  state.mode = AlignMode::byDate;
  state.searchDate = std::move(date);
  state.searchDateLabel = std::move(label);
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

// Runs to the end once; the flag is set last. Missing or out-of-range numbers leave the current
// value: a window may be 0 but not negative, while a maximum elevation must be above 0.
void loadAlignmentPreferences(const std::function<std::optional<user_data::Track>(const std::string&)>& trackById) {
  AlignmentState& state = alignmentState();
  if (state.preferencesLoaded) return;
  const auto& prefs = platform::Preferences::instance();
  state.searchSurfaceHeight = prefs.getDouble(kPrefAlignSearchSurfaceHeight).value_or(0);
  if (const auto v = prefs.getDouble(kPrefAlignmentAzWindow); v && *v >= 0) state.azWindowDeg = *v;
  if (const auto v = prefs.getDouble(kPrefAlignmentElWindow); v && *v >= 0) state.elWindowDeg = *v;
  if (const auto v = prefs.getDouble(kPrefAlignmentPosition)) state.position = alignFramingInfo(nearestAlignFraming(*v)).offset;
  if (const auto v = prefs.getDouble(kPrefAlignmentMaxElevation); v && *v > 0) state.maxElevation = *v;
  if (const auto v = prefs.getDouble(kPrefAlignmentTrackMaxElevation); v && *v > 0) state.trackMaxElevation = *v;
  const auto name = prefs.getString(kPrefAlignmentTargetName);
  const auto lat = prefs.getDouble(kPrefAlignmentTargetLat);
  // The scene pin has to be set before this runs. Without it isAtScenePin is false, and the stored
  // target is dropped from both the state and the store.
  const auto lng = prefs.getDouble(kPrefAlignmentTargetLng);
  // An empty name is the scene pin's own, which each language words itself.
  if (name && lat && lng && isAtScenePin({*lat, *lng})) {
    state.targetName = name;
    state.targetPoint = common::GeoPoint{*lat, *lng};
  } else {
    state.targetName.reset();
    state.targetPoint.reset();
    state.targetLandmarkId.reset();
    // A stored target that no longer marks the scene pin is forgotten.
    if (name) clearAlignmentTargetPrefs();
  }
  if (const auto v = prefs.getString(kPrefAlignmentBody)) state.event = restoredAlignEvent(*v);
  if (const auto v = prefs.getString(kPrefAlignmentDatesBody)) state.datesTarget = alignDatesBodyFromName(*v);
  if (const auto v = prefs.getString(kPrefAlignmentSkyObject)) {
    try {
      // Parsing comes before the assignment, so a stored text that throws leaves the sky object as
      // it was and loading goes on.
      state.skyObject = SkyObjectEntry::fromJson(base::parseJson(*v));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[alignment] stored sky object ignored: ") + error.what());
    }
  }
  // Without a lookup function the track stays unchanged; with one, an id it cannot resolve leaves
  // no track.
  if (const auto v = prefs.getString(kPrefAlignmentTrackId); v && trackById) state.track = trackById(*v);
  state.preferencesLoaded = true;
}

void setCurrentAlignmentTabRebuild(std::function<void()> rebuild) { currentTabRebuild() = std::move(rebuild); }

// Does nothing while the slot is empty, so the setters also work when no tab is shown.
void rebuildCurrentAlignmentTab() {
  if (const auto& rebuild = currentTabRebuild()) rebuild();
}

}  // namespace orvane::planning
