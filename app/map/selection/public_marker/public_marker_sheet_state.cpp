/*
 * Holds what the sheet of a published marker shows and carries out its actions. open() reads the
 * local override at once and starts a detached fetch, whose result is stored and announced through
 * the change notifier if the sheet is still shown. Pinning a scene combines the fetched record
 * with the override, while approving ends in a new fetch. Outside reads go through the services
 * given at creation, and an empty service function makes its step do nothing.
 */
#include "map/selection/public_marker/public_marker_sheet_state.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/backend/signed_in_user.h"
#include "common/markers/map_marker_hooks.h"
#include "common/markers/published_marker_updates.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "user_data/server_markers/server_marker.h"

namespace orvane::map {

constexpr double kMaxMarkerSceneHeight = 10'000;

PublicMarkerServices defaultPublicMarkerServices() {
  PublicMarkerServices services;
  services.fetchMarker = [](std::string objectId) { return common::fetchOnlineMarkerCached(std::move(objectId)); };
  services.loadOverride = [](const std::string& objectId) {
    user_data::readMarkerOverrides();
    return user_data::markerOverrideOf(objectId);
  };
  services.approveMarker = [](std::string objectId) {
    return common::approveMarkerOnBackend(common::BackendRestClient(), std::move(objectId));
  };
  return services;
}

void placeSceneFromMarker(common::GeoPoint point, const std::string& title, bool fromSeaLevel,
                          std::optional<double> heightMetres, std::optional<double> baseMetres) {
  PinPlacementOptions options;
  options.sceneLabel = title;
  placeHomeMapPin(HomeMapPinKind::scene, point, options);
  // A missing height counts as 0, -5 becomes 0 and 12,000 becomes 10,000. With a height of 0 and a
  // base of 30 the function still goes on and saves a scene height of 0.
  const double height = std::clamp(heightMetres.value_or(0), 0.0, kMaxMarkerSceneHeight);
  const double base = baseMetres.value_or(0);
  if (height <= 0 && base <= 0) return;
  saveSceneHeight(height);
  // A base above the ground lifts the model, not the ground: only a base
  // counted from sea level names the ground's elevation.
  if (fromSeaLevel && base > 0) setSceneGroundElevation(base);
}

// The constructor is private, so make_shared cannot reach it. The object must be owned by a
// shared_ptr because loadSummary() and approve() call shared_from_this().
std::shared_ptr<PublicMarkerSheetState> PublicMarkerSheetState::create(std::optional<std::string> objectId,
                                                                       std::string title,
                                                                       std::optional<common::GeoPoint> point,
                                                                       PublicMarkerServices services) {
  return std::shared_ptr<PublicMarkerSheetState>(
      new PublicMarkerSheetState(std::move(objectId), std::move(title), point, std::move(services)));
}

PublicMarkerSheetState::PublicMarkerSheetState(std::optional<std::string> objectId, std::string title,
                                               std::optional<common::GeoPoint> point, PublicMarkerServices services)
    : objectId_(std::move(objectId)), title_(std::move(title)), point_(point), services_(std::move(services)) {}

std::optional<std::int64_t> PublicMarkerSheetState::onlineMarkerIconCode() const {
  if (!hasId() || !record_) return std::nullopt;
  return record_->marker.iconId;
}

void PublicMarkerSheetState::open() {
  // Set before the fetch starts, because loadSummary() drops its result when the sheet is not
  // shown.
  shown_ = true;
  loadMarkerOverride();
  if (!hasId()) {
    authorName_.reset();
    return;
  }
  platform::runDetached(loadSummary());
}

void PublicMarkerSheetState::loadMarkerOverride() {
  if (!hasId() || !services_.loadOverride) return;
  // An empty answer replaces the old value too, so an override deleted from storage disappears
  // here on the next read.
  override_ = services_.loadOverride(*objectId_);
  changes_.notifyChanged();
}

QCoro::Task<> PublicMarkerSheetState::loadSummary() {
  // Keeps the state alive while the fetch is pending, even if the sheet lets go of it. A failed
  // fetch is logged and leaves the earlier record and author in place.
  const auto self = shared_from_this();
  if (!hasId()) co_return;
  std::optional<common::OnlineMarkerDetails> details;
  try {
    details = co_await fetchPublicMarker();
  } catch (...) {
    // The sheet works without the author note.
    platform::logLine("[markers] public marker summary failed: " + platform::describeError(std::current_exception()));
    co_return;
  }
  if (!shown_) co_return;
  record_ = std::move(details);
  authorName_ = record_ ? record_->authorName : std::nullopt;
  changes_.notifyChanged();
}

QCoro::Task<std::optional<common::OnlineMarkerDetails>> PublicMarkerSheetState::fetchPublicMarker() const {
  if (!hasId() || !services_.fetchMarker) co_return std::nullopt;
  co_return co_await services_.fetchMarker(*objectId_);
}

void PublicMarkerSheetState::pinSceneFromMarker() const {
  if (!point_) return;
  if (!record_) {
    placeHomeMapPin(HomeMapPinKind::scene, *point_);
    return;
  }
  // The override is applied at pin time and record_ keeps the fetched values, so a later change of
  // the override still starts from the published marker.
  const common::OnlineMarker& marker = user_data::applyMarkerOverride(record_->marker, override_);
  placeSceneFromMarker(*point_, marker.name.empty() ? title_ : marker.name, marker.fromSeaLevel, marker.height,
                       marker.heightAboveGround);
}

bool PublicMarkerSheetState::approvable() const {
  // Before the record has arrived the answer is no, since it is not yet known whether the marker
  // is active.
  return hasId() && record_ && !record_->marker.active && common::isStaffUser();
}

QCoro::Task<> PublicMarkerSheetState::approve() {
  if (approving_ || !hasId() || !services_.approveMarker) co_return;
  const auto self = shared_from_this();
  // Set before the first wait, so that a second call made meanwhile returns at once without
  // another request.
  approving_ = true;
  changes_.notifyChanged();
  try {
    co_await services_.approveMarker(*objectId_);
  } catch (...) {
    // The flag must fall before the error goes on to the caller, or later attempts would be turned
    // away as still running.
    approving_ = false;
    changes_.notifyChanged();
    throw;
  }
  approving_ = false;
  // The map shows the marker as approved, brought into view.
  common::requestMapFocus(*objectId_, point_);
  // The kept copy still says it waits for review.
  common::clearOnlineMarkerCache();
  // Must follow the clearing of the cache, or the fetch could return the old copy. A failure of
  // this fetch is logged in loadSummary() and does not reach the caller as a failed approval.
  co_await loadSummary();
}

}  // namespace orvane::map
