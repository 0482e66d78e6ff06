#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/markers/online_marker_details.h"
#include "common/state/coalesced_notifier.h"
#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::map {

// What the public marker sheet reads outside itself; `defaultPublicMarkerServices`
// gives the application's.
struct PublicMarkerServices {
  std::function<QCoro::Task<std::optional<common::OnlineMarkerDetails>>(std::string objectId)> fetchMarker{};
  std::function<std::optional<user_data::MarkerOverride>(const std::string& objectId)> loadOverride{};
  // Makes a marker waiting for review active (staff only).
  std::function<QCoro::Task<>(std::string objectId)> approveMarker{};
};
PublicMarkerServices defaultPublicMarkerServices();

// The scene pin placed from a published marker: at `point` with the
// marker's title as the scene label; then, when the height (clamped to
// 0..10,000 m) or the base is above 0, the height becomes the scene height,
// and a base counted from sea level becomes the scene's ground elevation.
void placeSceneFromMarker(common::GeoPoint point, const std::string& title, bool fromSeaLevel,
                          std::optional<double> heightMetres, std::optional<double> baseMetres);

// The state of the sheet of a published marker selected on the home map:
// the user's local override of it and the fetched marker with its author.
// Results that arrive after the sheet was closed are dropped. UI loop only.
class PublicMarkerSheetState : public std::enable_shared_from_this<PublicMarkerSheetState> {
 public:
  static std::shared_ptr<PublicMarkerSheetState> create(std::optional<std::string> objectId, std::string title,
                                                        std::optional<common::GeoPoint> point,
                                                        PublicMarkerServices services);

  const std::optional<std::string>& objectId() const { return objectId_; }
  const std::string& title() const { return title_; }
  const std::optional<common::GeoPoint>& point() const { return point_; }
  const std::optional<user_data::MarkerOverride>& markerOverride() const { return override_; }
  const std::optional<common::OnlineMarkerDetails>& markerRecord() const { return record_; }
  const std::optional<std::string>& authorName() const { return authorName_; }
  common::CoalescedNotifier& changes() { return changes_; }

  // Whether the stored override does anything (the Override action is highlighted).
  bool overrideHasEffect() const { return override_ && user_data::hasOverrideContent(*override_); }
  // The fetched marker's icon code, none without an id or before it came.
  std::optional<std::int64_t> onlineMarkerIconCode() const;

  // The sheet is shown from open() until close(); results after that are dropped.
  void open();
  void close() { shown_ = false; }
  bool shown() const { return shown_; }

  // Reads the stored override of the marker again.
  void loadMarkerOverride();
  // Fetches the marker (with its author) and keeps it.
  QCoro::Task<> loadSummary();
  // The marker through the cached fetch, none without an id.
  QCoro::Task<std::optional<common::OnlineMarkerDetails>> fetchPublicMarker() const;
  // Places the scene pin at the point, from the fetched marker when there is one.
  void pinSceneFromMarker() const;

  // Whether the user may approve the marker: staff, and the marker is known
  // to wait for review (not active).
  bool approvable() const;
  bool approving() const { return approving_; }
  // Approves the marker on the backend, asks the map to focus it and fetches
  // it again; one at a time. Failures reach the caller.
  QCoro::Task<> approve();

 private:
  PublicMarkerSheetState(std::optional<std::string> objectId, std::string title,
                         std::optional<common::GeoPoint> point, PublicMarkerServices services);
  bool hasId() const { return objectId_ && !objectId_->empty(); }

  std::optional<std::string> objectId_;
  std::string title_;
  std::optional<common::GeoPoint> point_;
  PublicMarkerServices services_;
  common::CoalescedNotifier changes_;
  std::optional<user_data::MarkerOverride> override_;
  std::optional<common::OnlineMarkerDetails> record_;
  bool approving_ = false;
  std::optional<std::string> authorName_;
  bool shown_ = false;
};

}  // namespace orvane::map
