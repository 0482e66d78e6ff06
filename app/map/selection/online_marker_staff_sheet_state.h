#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/markers/online_marker_details.h"
#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::map {

// What the staff sheet of a published marker reads and changes outside
// itself; `defaultOnlineMarkerStaffServices` gives the application's.
struct OnlineMarkerStaffServices {
  std::function<QCoro::Task<std::optional<common::OnlineMarkerDetails>>(std::string objectId)> fetchMarker{};
  // Makes a marker waiting for review active.
  std::function<QCoro::Task<>(std::string objectId)> approveMarker{};
  // Writes a staff edit to the published marker and records the save in the
  // record's extra keys.
  std::function<QCoro::Task<>(user_data::MarkerRecord& record)> saveMarkerEdits{};
  std::function<QCoro::Task<>(std::string objectId)> deleteMarker{};
  // Takes the marker off the map, keeping it on the backend.
  std::function<QCoro::Task<>(std::string objectId)> deactivateMarker{};
};
OnlineMarkerStaffServices defaultOnlineMarkerStaffServices();

// Why an edit of a published marker was not saved.
enum class OnlineMarkerEditErrorKind {
  // The edit can only be kept as a private copy (also: no fetched baseline yet).
  privateDetailsOnly,
  // The application gives no way of saving staff edits.
  notAvailable,
};
class OnlineMarkerEditError : public std::runtime_error {
 public:
  explicit OnlineMarkerEditError(OnlineMarkerEditErrorKind kind);
  OnlineMarkerEditErrorKind kind() const { return kind_; }

 private:
  OnlineMarkerEditErrorKind kind_;
};

// The state of the sheet that staff users get for a published marker: the
// record known at once from the marker focused on the map, the record
// fetched from the backend (with its author), and a baseline copy of the
// fetched record that edits are compared with. Results that arrive after the
// sheet was closed are dropped. UI loop only.
class OnlineMarkerStaffSheetState : public std::enable_shared_from_this<OnlineMarkerStaffSheetState> {
 public:
  static std::shared_ptr<OnlineMarkerStaffSheetState> create(std::string objectId, OnlineMarkerStaffServices services);

  const std::string& objectId() const { return objectId_; }
  // Null when there is none; shared with the sheet's body, which edits it in place.
  const std::shared_ptr<user_data::MarkerRecord>& provisionalRecord() const { return provisional_; }
  const std::shared_ptr<user_data::MarkerRecord>& fetchedRecord() const { return fetched_; }
  const std::optional<user_data::MarkerRecord>& fetchedBaseline() const { return baseline_; }
  const std::optional<std::string>& authorName() const { return authorName_; }
  bool loaded() const { return loaded_; }
  bool notFound() const { return notFound_; }
  // Whether the marker is active: the focused marker's flag when the map
  // focused this marker, else true. Taken once, when the sheet starts.
  bool markerActive() const { return markerActive_; }
  common::CoalescedNotifier& changes() { return changes_; }

  // The record the sheet shows: none when the fetch found nothing, else the
  // provisional record, else the fetched one; null when there is none.
  std::shared_ptr<user_data::MarkerRecord> shownRecord() const;

  // Takes the focused record and starts the fetch; once.
  void start();
  void close() { shown_ = false; }
  bool shown() const { return shown_; }
  // Completes when the fetch has completed (at once after that).
  QCoro::Task<> waitForFetch();

  // Review is offered to staff while the marker waits for it.
  bool reviewAvailable(bool staffUser) const { return staffUser && !markerActive_; }
  bool approving() const { return approving_; }
  // Approves the marker on the backend and brings it into view; failures
  // reach the caller.
  QCoro::Task<> approve();

  // Saves an edit of the marker; throws OnlineMarkerEditError.
  QCoro::Task<> saveEdit(user_data::MarkerRecord record);
  // Delete and deactivate on the backend; then the fetched copy and the
  // map's focus on the marker are forgotten.
  QCoro::Task<> deleteMarker();
  QCoro::Task<> deactivateMarker();

 private:
  OnlineMarkerStaffSheetState(std::string objectId, OnlineMarkerStaffServices services);
  QCoro::Task<> fetch();
  void forgetMarker();

  std::string objectId_;
  OnlineMarkerStaffServices services_;
  common::CoalescedNotifier changes_;
  std::shared_ptr<user_data::MarkerRecord> provisional_;
  std::shared_ptr<user_data::MarkerRecord> fetched_;
  std::optional<user_data::MarkerRecord> baseline_;
  std::optional<std::string> authorName_;
  bool loaded_ = false;
  bool notFound_ = false;
  bool markerActive_ = true;
  bool started_ = false;
  bool shown_ = false;
  bool approving_ = false;
  std::vector<platform::Completer<void>> fetchWaiters_;
};

}  // namespace orvane::map
