#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// A marker's placement as the editor sees it: lengths in metres, the
// rotation in degrees; the width and height are the model mesh's x and z
// extents when there is a mesh, else the marker's own.
struct MarkerPlacementSnapshot {
  common::GeoPoint position;
  double bottomHeight = 0;
  bool fromSeaLevel = false;
  double rotation = 0;
  std::optional<double> width;
  std::optional<double> height;
  bool operator==(const MarkerPlacementSnapshot&) const = default;
};

// The edited placement of one marker, before it is saved, which the 3D
// viewfinder shows in place of the stored one. The scales are against the
// stored model (1: unchanged); `committed`: the change is saved and the
// preview is only kept until the saved marker is shown.
struct MarkerPlacementPreview {
  std::string sid;
  std::optional<common::GeoPoint> position;
  std::optional<double> bottomHeight;
  std::optional<bool> fromSeaLevel;
  std::optional<double> rotation;
  double widthScale = 1;
  double heightScale = 1;
  bool committed = false;
  bool operator==(const MarkerPlacementPreview&) const = default;
};

// How long a saved marker's preview stays after the save.
inline constexpr std::chrono::milliseconds kCommittedPreviewHold{15'000};

// The application's one preview value with its pending clear timer. Runs on
// the UI loop. The timer starter runs a callback once after a delay and
// answers the function that cancels it (tests pass a manual clock).
class MarkerPlacementPreviewHolder {
 public:
  using TimerStarter = std::function<std::function<void()>(std::chrono::milliseconds, std::function<void()>)>;

  explicit MarkerPlacementPreviewHolder(TimerStarter startTimer = {});
  ~MarkerPlacementPreviewHolder();
  MarkerPlacementPreviewHolder(const MarkerPlacementPreviewHolder&) = delete;
  MarkerPlacementPreviewHolder& operator=(const MarkerPlacementPreviewHolder&) = delete;

  // The value and its change notifications.
  platform::ValueNotifier<std::optional<MarkerPlacementPreview>>& value() { return value_; }
  const std::optional<MarkerPlacementPreview>& current() const { return value_.value(); }

  // Sets the value to `update` of the current preview when that belongs to
  // `sid` and is not committed, else of a fresh one (scales 1, other fields
  // none); cancels a pending clear.
  void update(const std::string& sid, const std::function<MarkerPlacementPreview(MarkerPlacementPreview)>& update);

  // Ends the preview of `sid`: with `keep` it becomes committed and is cleared
  // kCommittedPreviewHold later, unless the value changed meanwhile; without,
  // it is cleared at once. Nothing when the preview belongs to another marker
  // or is already committed.
  void end(const std::string& sid, bool keep);

 private:
  void cancelClear();

  TimerStarter startTimer_;
  std::function<void()> cancelPending_;
  platform::ValueNotifier<std::optional<MarkerPlacementPreview>> value_;
};

// The application-wide holder (created on first use, with a Qt timer).
MarkerPlacementPreviewHolder& markerPlacementPreview();

// The free forms of the holder's operations on the application-wide holder.
void updateMarkerPlacementPreview(const std::string& sid,
                                  const std::function<MarkerPlacementPreview(MarkerPlacementPreview)>& update);
void endMarkerPlacementPreview(const std::string& sid, bool keep);

// A copy with the given fields replaced; sid, bottom height and height reference kept.
struct PlacementPreviewChanges {
  std::optional<common::GeoPoint> position;
  std::optional<double> widthScale;
  std::optional<double> heightScale;
  std::optional<bool> committed;
  std::optional<double> rotation;
};
MarkerPlacementPreview copyPlacementPreview(const MarkerPlacementPreview& preview,
                                            const PlacementPreviewChanges& changes);

// Publishes or ends the preview of an open editor: `initial` is the placement
// taken when an existing marker was opened (none for a new one), `sid` the
// marker's sid now. When the current placement equals the initial one (the
// scales within 1e-6 of 1) the preview ends without being kept; otherwise it
// holds the current placement and the width and height scales against the
// initial ones (1 where either is missing or not above 0).
void refreshPlacementPreview(MarkerPlacementPreviewHolder& holder, const std::optional<MarkerPlacementSnapshot>& initial,
                             const std::optional<std::string>& sid, const MarkerPlacementSnapshot& current);

// The id under which a marker's placed model is put on the home map: "pm_" + sid.
std::string placedModelMarkerId(const std::string& sid);

}  // namespace orvane::user_data
