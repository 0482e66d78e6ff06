/*
 * Drives the staff sheet of one published marker. Starting it shows what the map already knows and
 * launches a detached fetch, whose result is merged into the shown record and copied as the
 * baseline for edits. Approving, saving, deleting and deactivating go through replaceable service
 * functions, and local state and the marker cache change after the service has succeeded. The
 * coroutines hold a shared pointer to the state across their waits, so the sheet may let go of it
 * meanwhile.
 */
#include "map/selection/online_marker_staff_sheet_state.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/markers/map_marker_hooks.h"
#include "common/markers/published_marker_updates.h"
#include "map/selection/home_selection.h"
#include "map/selection/marker_record_from_online.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/markers/shared_marker_edits.h"

namespace orvane::map {
namespace {

const char* editErrorText(OnlineMarkerEditErrorKind kind) {
  switch (kind) {
    case OnlineMarkerEditErrorKind::privateDetailsOnly: return "the edit can only be saved as a private copy";
    case OnlineMarkerEditErrorKind::notAvailable: return "saving edits of published markers is not available";
  }
  // Reached only by a value outside the enum, since both named kinds return above.
  return "the edit was not saved";
}

}  // namespace

OnlineMarkerEditError::OnlineMarkerEditError(OnlineMarkerEditErrorKind kind)
    : std::runtime_error(editErrorText(kind)), kind_(kind) {}

OnlineMarkerStaffServices defaultOnlineMarkerStaffServices() {
  OnlineMarkerStaffServices services;
  services.fetchMarker = [](std::string objectId) { return common::fetchOnlineMarkerCached(std::move(objectId)); };
  services.approveMarker = [](std::string objectId) {
    return common::approveMarkerOnBackend(common::BackendRestClient(), std::move(objectId));
  };
  // The record is passed by reference into a task, so the caller must keep it alive until the task
  // ends; saveEdit does so with its by-value parameter.
  services.saveMarkerEdits = [](user_data::MarkerRecord& record) {
    return user_data::saveSharedMarkerEdits(common::BackendRestClient(), record);
  };
  services.deleteMarker = [](std::string objectId) {
    return common::deletePublishedMarker(common::BackendRestClient(), std::move(objectId));
  };
  services.deactivateMarker = [](std::string objectId) {
    return common::deactivateMarkerOnBackend(common::BackendRestClient(), std::move(objectId));
  };
  return services;
}

std::shared_ptr<OnlineMarkerStaffSheetState> OnlineMarkerStaffSheetState::create(std::string objectId,
                                                                                 OnlineMarkerStaffServices services) {
  // The constructor is private, so make_shared cannot reach it. A shared pointer must own the
  // object before a coroutine calls shared_from_this.
  return std::shared_ptr<OnlineMarkerStaffSheetState>(
      new OnlineMarkerStaffSheetState(std::move(objectId), std::move(services)));
}

OnlineMarkerStaffSheetState::OnlineMarkerStaffSheetState(std::string objectId, OnlineMarkerStaffServices services)
    : objectId_(std::move(objectId)), services_(std::move(services)) {}

std::shared_ptr<user_data::MarkerRecord> OnlineMarkerStaffSheetState::shownRecord() const {
  // A fetch that found nothing hides the provisional record too, although that record still
  // exists.
  if (notFound_) return nullptr;
  return provisional_ ? provisional_ : fetched_;
}

void OnlineMarkerStaffSheetState::start() {
  if (started_) return;
  started_ = true;
  // Set before the fetch starts: fetch drops its result while this is false, and waitForFetch
  // returns at once.
  shown_ = true;
  if (auto provisional = provisionalMarkerFromFocused(objectId_)) {
    provisional_ = std::make_shared<user_data::MarkerRecord>(std::move(*provisional));
  }
  const std::optional<common::OnlineMarker> focused = focusedMarkerFor(objectId_);
  markerActive_ = focused ? focused->active : true;
  platform::runDetached(fetch());
}

QCoro::Task<> OnlineMarkerStaffSheetState::fetch() {
  const auto self = shared_from_this();
  std::optional<common::OnlineMarkerDetails> details;
  // Without a service or an object id nothing is fetched, and the empty details end as not found
  // below.
  if (services_.fetchMarker && !objectId_.empty()) {
    try {
      details = co_await services_.fetchMarker(objectId_);
    } catch (...) {
      // Counted as not found: the sheet falls back to what the selection knows.
      platform::logLine("[markers] staff fetch of " + objectId_ +
                        " failed: " + platform::describeError(std::current_exception()));
    }
  }
  // After close() the result is dropped and loaded_ stays false, but the waiters below are still
  // completed so that none hangs.
  if (shown_) {
    loaded_ = true;
    notFound_ = !details;
    authorName_ = details ? details->authorName : std::nullopt;
    if (details) {
      // The model text is not fetched with the marker, so a linked model is kept on save.
      const user_data::MarkerRecord record = markerRecordFromOnline(*details, details->marker.model);
      // A separate copy, because the sheet edits the shown record in place; a shared one would
      // change along with the edits and show no difference.
      baseline_ = record;
      if (provisional_) {
        // Written into the existing object, since the sheet's body holds the same pointer and
        // would keep the old values if it were replaced.
        mergeFetchedMarker(*provisional_, record);
      } else {
        fetched_ = std::make_shared<user_data::MarkerRecord>(record);
      }
    }
    changes_.notifyChanged();
  }
  // The list is emptied before anyone is woken, so the loop runs over a vector that resumed code
  // cannot change.
  std::vector<platform::Completer<void>> waiters = std::exchange(fetchWaiters_, {});
  for (const auto& waiter : waiters) waiter.complete();
}

QCoro::Task<> OnlineMarkerStaffSheetState::waitForFetch() {
  // Also returns at once before start() and after close(), when there is no result to wait for.
  if (loaded_ || !shown_) co_return;
  const auto self = shared_from_this();
  platform::Completer<void> done;
  fetchWaiters_.push_back(done);
  co_await done;
}

QCoro::Task<> OnlineMarkerStaffSheetState::approve() {
  // A second call during an approval does nothing. A missing service is passed over silently here,
  // while delete and deactivate throw.
  if (approving_ || objectId_.empty() || !services_.approveMarker) co_return;
  const auto self = shared_from_this();
  approving_ = true;
  changes_.notifyChanged();
  try {
    co_await services_.approveMarker(objectId_);
  } catch (...) {
    // Reset before the error goes on; otherwise the guard at the top would turn away every later
    // attempt.
    approving_ = false;
    changes_.notifyChanged();
    throw;
  }
  approving_ = false;
  // This ends the offer of review, which reviewAvailable bases on this flag.
  markerActive_ = true;
  // The kept copy still says it waits for review.
  common::clearOnlineMarkerCache();
  // Without a shown record, as after a fetch that found nothing, the focus request carries the id
  // but no position.
  const std::shared_ptr<user_data::MarkerRecord> record = shownRecord();
  common::requestMapFocus(objectId_, record ? std::optional<common::GeoPoint>(record->position) : std::nullopt);
  changes_.notifyChanged();
}

QCoro::Task<> OnlineMarkerStaffSheetState::saveEdit(user_data::MarkerRecord record) {
  // Without the fetched baseline there is no telling which fields changed.
  if (!baseline_) throw OnlineMarkerEditError(OnlineMarkerEditErrorKind::privateDetailsOnly);
  // Photos, shots and the like have no place on the shared marker.
  if (user_data::editFitsSharedMarker(*baseline_, record)) {
    throw OnlineMarkerEditError(OnlineMarkerEditErrorKind::privateDetailsOnly);
  }
  if (!services_.saveMarkerEdits) throw OnlineMarkerEditError(OnlineMarkerEditErrorKind::notAvailable);
  const auto self = shared_from_this();
  // An edited record without a sid takes the sheet's object id, so that it names the marker being
  // saved.
  if (!record.sid || record.sid->empty()) record.sid = objectId_;
  co_await services_.saveMarkerEdits(record);
  // Moved on only after the save has succeeded, with whatever the service wrote into the record. A
  // failed save throws past this line, and the next edit is still compared with the earlier
  // values.
  baseline_ = record;
  // The kept copy still holds the values from before the save.
  common::clearOnlineMarkerCache();
  changes_.notifyChanged();
}

QCoro::Task<> OnlineMarkerStaffSheetState::deleteMarker() {
  const auto self = shared_from_this();
  if (!services_.deleteMarker) throw std::runtime_error("deleting published markers is not available");
  co_await services_.deleteMarker(objectId_);
  // Reached only when the backend call succeeded; a failure leaves the cache and the map's focus
  // as they were.
  forgetMarker();
}

QCoro::Task<> OnlineMarkerStaffSheetState::deactivateMarker() {
  const auto self = shared_from_this();
  if (!services_.deactivateMarker) throw std::runtime_error("deactivating published markers is not available");
  co_await services_.deactivateMarker(objectId_);
  forgetMarker();
}

void OnlineMarkerStaffSheetState::forgetMarker() {
  common::clearOnlineMarkerCache();
  // The focus may have moved to another marker during the wait, and that one must stay focused.
  if (focusedMarkerFor(objectId_)) focusedOnlineMarker().reset();
}

}  // namespace orvane::map
