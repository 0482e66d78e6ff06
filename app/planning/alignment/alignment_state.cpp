#include "planning/alignment/alignment_state.h"

#include <algorithm>
#include <cctype>

#include "common/geo/geodesy.h"
#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

namespace {

constexpr const char* kPrefBody = "PREF_ALIGNMENT_BODY";
constexpr const char* kPrefDatesBody = "PREF_ALIGNMENT_DATES_BODY";
constexpr const char* kPrefPosition = "PREF_ALIGNMENT_POSITION";
constexpr const char* kPrefMaxElevation = "PREF_ALIGNMENT_MAX_ELEVATION";
constexpr const char* kPrefTrackMaxElevation = "PREF_ALIGNMENT_TRACK_MAX_ELEVATION";
constexpr const char* kPrefAzWindow = "PREF_ALIGNMENT_AZ_WINDOW_DEG";
constexpr const char* kPrefElWindow = "PREF_ALIGNMENT_EL_WINDOW_DEG";
constexpr const char* kPrefTrackId = "PREF_ALIGNMENT_TRACK_ID";
constexpr const char* kPrefSkyObject = "PREF_ALIGNMENT_SKY_OBJECT";
constexpr const char* kPrefTargetName = "PREF_ALIGNMENT_TARGET_NAME";
constexpr const char* kPrefTargetLat = "PREF_ALIGNMENT_TARGET_LAT";
constexpr const char* kPrefTargetLng = "PREF_ALIGNMENT_TARGET_LNG";
constexpr const char* kPrefSurfaceHeight = "PREF_ALIGN_SEARCH_SURFACE_HEIGHT_M";

std::function<void()>& currentTabRebuild() {
  static std::function<void()> rebuild;
  return rebuild;
}

// Preference writes follow the state change; they are not awaited.
void later(std::function<void()> write) { platform::scheduleMicrotask(std::move(write)); }

void applyAlignmentChange(const std::function<void(AlignmentState&)>& change, std::function<void()> write) {
  change(alignmentState());
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
  if (write) later(std::move(write));
}

std::string trimmed(const std::string& text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  const auto begin = std::find_if(text.begin(), text.end(), notSpace);
  const auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

AlignmentState createAlignmentState() { return AlignmentState{}; }

AlignmentState& alignmentState() {
  static AlignmentState state = createAlignmentState();
  return state;
}

void resetAlignmentStateForTesting() {
  alignmentState() = createAlignmentState();
  clearAlignmentOverlay();
  currentTabRebuild() = {};
}

AlignmentOverlayState& alignmentOverlayState() {
  static AlignmentOverlayState overlay;
  return overlay;
}

void AlignmentRunToken::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  if (auto action = std::exchange(onCancel_, {})) action();
}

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

std::optional<std::string> alignmentTargetLabel(const std::string& scenePinText) {
  if (targetIsScenePin()) return targetNameOrScenePin(alignmentState().targetName, scenePinText);
  if (map::scenePinLocation().value()) return targetNameOrScenePin(map::sceneLabel().value(), scenePinText);
  return std::nullopt;
}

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

double effectiveMaxElevation() {
  const AlignmentState& state = alignmentState();
  if (state.event && alignEventInfo(*state.event).target == AlignmentTarget::track) return state.trackMaxElevation;
  return state.maxElevation;
}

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
  later([name, point] {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(kPrefTargetName, name);
    prefs.setDouble(kPrefTargetLat, point.latitude);
    prefs.setDouble(kPrefTargetLng, point.longitude);
  });
}

void clearAlignmentTarget(bool removeStored) {
  AlignmentState& state = alignmentState();
  state.targetName.reset();
  state.targetLandmarkId.reset();
  state.targetPoint.reset();
  clearAlignmentCamera();
  clearAlignmentResults();
  if (removeStored) {
    auto& prefs = platform::Preferences::instance();
    prefs.remove(kPrefTargetName);
    prefs.remove(kPrefTargetLat);
    prefs.remove(kPrefTargetLng);
  }
}

void clearAlignmentCamera() {
  alignmentState().cameraLabel.reset();
  alignmentState().cameraPoint.reset();
}

void clearAlignmentResults() {
  alignmentState().resultCount.reset();
  clearAlignmentOverlay();
}

void clearAlignmentOverlay() {
  AlignmentOverlayState& overlay = alignmentOverlayState();
  overlay.hits.clear();
  overlay.elevationLookup = {};
  overlay.anchor.reset();
  overlay.selectedHit.setValue(std::nullopt);
  overlay.hitsTarget.setValue(std::nullopt);
  overlay.bodyName.setValue(std::nullopt);
  overlay.date.setValue(std::nullopt);
  overlay.publishedHits.setValue(std::make_shared<const std::vector<AlignmentHit>>());
  map::alignmentMarks().setResults({});
  map::alignmentMarks().clearAlignmentMarks();
}

void invalidateAlignmentResults() {
  ++alignmentState().generation;
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

void publishAlignmentHits(std::vector<AlignmentHit> hits, const common::GeoPoint& targetPoint,
                          const std::string& bodyName,
                          std::function<std::optional<double>(const common::GeoPoint&)> elevationLookup,
                          AlignmentTarget targetKind, std::optional<base::DateTime> date) {
  if (hits.empty()) {
    clearAlignmentOverlay();
    return;
  }
  AlignmentOverlayState& overlay = alignmentOverlayState();
  overlay.hits = hits;
  overlay.elevationLookup = std::move(elevationLookup);
  overlay.anchor = targetPoint;
  overlay.hitsTarget.setValue(targetKind);
  overlay.bodyName.setValue(bodyName);
  overlay.date.setValue(date);
  overlay.selectedHit.setValue(std::nullopt);
  std::vector<map::AlignmentMarkResult> marks;
  marks.reserve(hits.size());
  for (const AlignmentHit& hit : hits) {
    marks.push_back({hit.spot, common::bearingBetween(hit.spot, targetPoint), hit.apparentAltitude, hit.distance,
                     hit.angularRadius, hit.visibleFraction, true});
  }
  overlay.publishedHits.setValue(std::make_shared<const std::vector<AlignmentHit>>(std::move(hits)));
  watchScenePinForOverlay();
  map::alignmentMarks().setResults(std::move(marks));
  platform::runDetached(map::alignmentMarks().refreshAlignmentMarks());
}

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
                       [event] { platform::Preferences::instance().setString(kPrefBody, std::string(alignEventInfo(event).name)); });
}

void setAlignmentDatesBody(AlignDatesBody body) {
  applyAlignmentChange([body](AlignmentState& s) { s.datesTarget = body; }, [body] {
    platform::Preferences::instance().setString(kPrefDatesBody, std::string(alignDatesBodyInfo(body).name));
  });
}

void setAlignmentFraming(AlignFraming framing) {
  const double offset = alignFramingInfo(framing).offset;
  applyAlignmentChange([offset](AlignmentState& s) { s.position = offset; },
                       [offset] { platform::Preferences::instance().setDouble(kPrefPosition, offset); });
}

void setAlignmentMaxElevation(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.maxElevation = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefMaxElevation, degrees); });
}

void setAlignmentTrackMaxElevation(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.trackMaxElevation = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefTrackMaxElevation, degrees); });
}

void setAlignmentAzWindow(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.azWindowDeg = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefAzWindow, degrees); });
}

void setAlignmentElWindow(double degrees) {
  applyAlignmentChange([degrees](AlignmentState& s) { s.elWindowDeg = degrees; },
                       [degrees] { platform::Preferences::instance().setDouble(kPrefElWindow, degrees); });
}

void setAlignmentSkyObject(const SkyObjectEntry& entry) {
  applyAlignmentChange([entry](AlignmentState& s) { s.skyObject = entry; }, [entry] {
    platform::Preferences::instance().setString(kPrefSkyObject, entry.toJson().dump());
  });
}

bool setAlignmentTrack(const user_data::Track& track) {
  applyAlignmentChange([track](AlignmentState& s) { s.track = track; },
                       [id = track.id] { platform::Preferences::instance().setString(kPrefTrackId, id); });
  return !track.visible;
}

void setAlignmentMode(AlignMode mode) {
  alignmentState().mode = mode;
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

void setAlignmentSearchSurfaceHeight(double metres) {
  alignmentState().searchSurfaceHeight = metres;
  invalidateAlignmentResults();
  later([metres] { platform::Preferences::instance().setDouble(kPrefSurfaceHeight, metres); });
}

void applyAlignmentDate(std::optional<base::DateTime> date, std::optional<std::string> label) {
  AlignmentState& state = alignmentState();
  state.mode = AlignMode::byDate;
  state.searchDate = std::move(date);
  state.searchDateLabel = std::move(label);
  clearAlignmentResults();
  rebuildCurrentAlignmentTab();
}

void restoreAlignmentPrefs(const std::function<std::optional<user_data::Track>(const std::string&)>& trackById) {
  AlignmentState& state = alignmentState();
  if (state.preferencesLoaded) return;
  const auto& prefs = platform::Preferences::instance();
  state.searchSurfaceHeight = prefs.getDouble(kPrefSurfaceHeight).value_or(0);
  if (const auto v = prefs.getDouble(kPrefAzWindow); v && *v >= 0) state.azWindowDeg = *v;
  if (const auto v = prefs.getDouble(kPrefElWindow); v && *v >= 0) state.elWindowDeg = *v;
  if (const auto v = prefs.getDouble(kPrefPosition)) state.position = alignFramingInfo(nearestAlignFraming(*v)).offset;
  if (const auto v = prefs.getDouble(kPrefMaxElevation); v && *v > 0) state.maxElevation = *v;
  if (const auto v = prefs.getDouble(kPrefTrackMaxElevation); v && *v > 0) state.trackMaxElevation = *v;
  const auto name = prefs.getString(kPrefTargetName);
  const auto lat = prefs.getDouble(kPrefTargetLat);
  const auto lng = prefs.getDouble(kPrefTargetLng);
  if (name && lat && lng && isAtScenePin({*lat, *lng})) {
    state.targetName = name;
    state.targetPoint = common::GeoPoint{*lat, *lng};
  } else {
    // A stored target away from the scene pin is not shown, but kept for when the pin comes back.
    state.targetName.reset();
    state.targetPoint.reset();
    state.targetLandmarkId.reset();
  }
  if (const auto v = prefs.getString(kPrefBody)) state.event = restoredAlignEvent(*v);
  if (const auto v = prefs.getString(kPrefDatesBody)) state.datesTarget = alignDatesBodyFromName(*v);
  if (const auto v = prefs.getString(kPrefSkyObject)) {
    try {
      state.skyObject = SkyObjectEntry::fromJson(nlohmann::json::parse(*v));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[alignment] stored sky object ignored: ") + error.what());
    }
  }
  if (const auto v = prefs.getString(kPrefTrackId); v && trackById) state.track = trackById(*v);
  state.preferencesLoaded = true;
}

void setCurrentAlignmentTabRebuild(std::function<void()> rebuild) { currentTabRebuild() = std::move(rebuild); }

void rebuildCurrentAlignmentTab() {
  if (const auto& rebuild = currentTabRebuild()) rebuild();
}

}  // namespace orvane::planning
