#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"
#include "planning/alignment/core/align_options.h"
#include "platform/core/value_notifier.h"
#include "user_data/tracks/core/track.h"

namespace orvane::planning {

using map::AlignmentHit;
using map::SkyObjectEntry;

// The alignment finder's shared state: one for the process, changed on the UI
// loop only. The setters below change it and clear what it invalidates; they
// rebuild no view themselves.
struct AlignmentState {
  AlignMode mode = AlignMode::byDate;
  std::optional<AlignEvent> event;
  std::optional<AlignDatesBody> datesTarget;
  std::optional<std::string> targetName;
  std::optional<std::string> targetLandmarkId;
  std::optional<common::GeoPoint> targetPoint;
  // Set when the target is a peak or is searched as terrain; a target within
  // 10 m of it needs no subject height.
  std::optional<common::GeoPoint> peakPoint;
  std::optional<SkyObjectEntry> skyObject;
  std::optional<user_data::Track> track;
  double position = 0.0;        // framing offset, disc radii; negative: disc above the target
  double maxElevation = 6.0;    // degrees; 90 or more: any altitude
  double searchSurfaceHeight = 0.0;  // metres above the local ground
  std::int64_t generation = 0;
  double trackMaxElevation = 90.0;
  std::optional<int> resultCount;
  std::optional<base::DateTime> searchDate;  // none: the planning time
  std::optional<std::string> searchDateLabel;
  std::optional<std::string> cameraLabel;
  std::optional<common::GeoPoint> cameraPoint;
  double azWindowDeg = 0.5;
  double elWindowDeg = 1.0;
  bool preferencesLoaded = false;
  std::set<std::string> confirmedElevationAreas;
  // How the lookout page was left, with the instant (µs since the epoch) it was recorded.
  std::optional<std::pair<AlignLookoutExit, std::int64_t>> pendingLookoutExit;
};

// A state with the defaults above.
AlignmentState createAlignmentState();
// The process-wide state, created on first use.
AlignmentState& alignmentState();
// Back to the defaults (tests).
void resetAlignmentStateForTesting();

// What the finder published for the map overlay and the results list.
struct AlignmentOverlayState {
  std::vector<AlignmentHit> hits;
  // The hits as published: a new list object on every change.
  platform::ValueNotifier<std::shared_ptr<const std::vector<AlignmentHit>>> publishedHits{
      std::make_shared<const std::vector<AlignmentHit>>()};
  platform::ValueNotifier<std::optional<int>> selectedHit{std::nullopt};
  platform::ValueNotifier<std::optional<AlignmentTarget>> hitsTarget{std::nullopt};
  platform::ValueNotifier<std::optional<std::string>> bodyName{std::nullopt};
  platform::ValueNotifier<std::optional<base::DateTime>> date{std::nullopt};
  std::function<std::optional<double>(const common::GeoPoint&)> elevationLookup;
  std::optional<common::GeoPoint> anchor;
};
AlignmentOverlayState& alignmentOverlayState();
// The tool rail's position over the published hits: "3 / 12" with the third
// of 12 selected, the count alone without a selection in the list.
std::string alignmentResultPositionLabel();

// A search's one-shot cancellation: the first cancel sets the flag and runs
// the on-cancel action; later cancels do nothing.
class AlignmentRunToken {
 public:
  bool cancelled() const { return cancelled_; }
  void setOnCancel(std::function<void()> action) { onCancel_ = std::move(action); }
  void cancel();

 private:
  bool cancelled_ = false;
  std::function<void()> onCancel_;
};
// The run token by the name the alignment runs' callers use.
using AlignRunToken = AlignmentRunToken;

// The selected alignment scene: what the target follows.
bool isAtScenePin(const common::GeoPoint& point);
bool targetIsScenePin();
// The text trimmed, or `scenePinText` (the "Scene Pin" message) when none or empty.
std::string targetNameOrScenePin(const std::optional<std::string>& text, const std::string& scenePinText);
// The target's label while it is the scene pin, else the scene pin's, else none.
std::optional<std::string> alignmentTargetLabel(const std::string& scenePinText);
std::optional<AlignDatesBody> effectiveDatesBody();
bool alignmentBodyChosen();
int alignmentReadiness(const std::string& scenePinText);
// The maximum elevation that applies to the chosen event (the track's for the track event).
double effectiveMaxElevation();

// State operations.
void setAlignmentTarget(std::optional<std::string> landmarkId, const std::string& name,
                        const common::GeoPoint& point, bool clearResults = true);
void clearAlignmentTarget(bool removeStored = true);
void clearAlignmentCamera();
void clearAlignmentResults();
void clearAlignmentOverlay();
// Increments the generation so a running search publishes nothing, clears the
// results and asks the current tab to rebuild.
void invalidateAlignmentResults();

// Stores hits for the overlay and the results list and draws them on the home
// map; an empty list clears the overlay.
void publishAlignmentHits(std::vector<AlignmentHit> hits, const common::GeoPoint& targetPoint,
                          const std::string& bodyName,
                          std::function<std::optional<double>(const common::GeoPoint&)> elevationLookup,
                          AlignmentTarget targetKind, std::optional<base::DateTime> date);
// Clears the overlay when the scene pin is gone or more than 1 m from its anchor.
void watchScenePinForOverlay();
// Selects the published hit at `index` on the map and in the list and hands
// it to the finder (the camera goes to its spot); ignored outside the hits.
void selectAlignmentHit(int index);

// Parameter setters: each applies the change, clears the results, asks the
// current tab to rebuild and then writes its preference.
void setAlignmentEvent(AlignEvent event);
void setAlignmentDatesBody(AlignDatesBody body);
void setAlignmentFraming(AlignFraming framing);
void setAlignmentMaxElevation(double degrees);
void setAlignmentTrackMaxElevation(double degrees);
void setAlignmentAzWindow(double degrees);
void setAlignmentElWindow(double degrees);
void setAlignmentSkyObject(const SkyObjectEntry& entry);
// Stores the track; answers true when it was hidden (the caller makes it
// visible and says so).
bool setAlignmentTrack(const user_data::Track& track);
void setAlignmentMode(AlignMode mode);
void setAlignmentSearchSurfaceHeight(double metres);
// A preset's date and label, or a picked date without label (mode byDate).
void applyAlignmentDate(std::optional<base::DateTime> date, std::optional<std::string> label);

// Reads the stored values back once per process; `trackById` finds a stored track id.
void loadAlignmentPreferences(const std::function<std::optional<user_data::Track>(const std::string&)>& trackById);

// The single slot of the current alignment tab's rebuild; the tab sets it
// while it is shown.
void setCurrentAlignmentTabRebuild(std::function<void()> rebuild);
void rebuildCurrentAlignmentTab();

}  // namespace orvane::planning
