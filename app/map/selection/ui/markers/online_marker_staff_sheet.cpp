/*
 * Shows a published marker to staff by following a shared state object that fetches, edits,
 * approves and deletes it. Each state change leads to refresh(), which picks one of three
 * contents: a loading placeholder, the marker body once a record exists, or the public marker
 * sheet when loading ended without one. showContent() swaps the chosen widget into the single
 * column. The body's callbacks hold the state by shared pointer and the sheet by QPointer, so a
 * running operation can finish after the sheet is gone.
 */
#include "map/selection/ui/markers/online_marker_staff_sheet.h"

#include <QVBoxLayout>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/backend/signed_in_user.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/core/marker_loose_values.h"
#include "common/markers/marker_publish_error.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/selection/ui/markers/marker_sheet.h"
#include "map/selection/ui/markers/marker_sheet_body.h"
#include "map/selection/ui/override/marker_override_sheet.h"
#include "map/selection/ui/point_readouts.h"
#include "map/selection/ui/public_marker/public_marker_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::map {
namespace {

// The return after the switch covers a value outside the listed kinds, so a key always comes back.
const char* editErrorKey(OnlineMarkerEditErrorKind kind) {
  switch (kind) {
    case OnlineMarkerEditErrorKind::privateDetailsOnly: return "pe_public_details_private_only";
    case OnlineMarkerEditErrorKind::notAvailable: return "home_not_available";
  }
  return "home_not_available";
}

}  // namespace

OnlineMarkerStaffSheet::OnlineMarkerStaffSheet(const SelectionSheetContext& context,
                                               OnlineMarkerStaffServices services,
                                               PublicMarkerServices fallbackServices, QWidget* parent)
    : DeferredSheet(parent), context_(context), fallbackServices_(std::move(fallbackServices)) {
  // A missing fetchMarker stands for "no services given": the whole set is replaced by the
  // defaults, including other functions the caller may have filled in.
  if (!services.fetchMarker) services = defaultOnlineMarkerStaffServices();
  setObjectName("home.selection.marker.staff.sheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  state_ = OnlineMarkerStaffSheetState::create(context_.request.itemId.value_or(""), std::move(services));
  // Listening begins before start(), so changes made during the start are not missed. Changes that
  // arrive before the sheet is built are skipped, which loses nothing because build() refreshes
  // from the current state.
  stateListener_ = state_->changes().addListener([this] {
    if (built()) refresh();
  });
  state_->start();
}

// The body's callbacks and a running review share ownership of the state, so releasing this
// reference may not end it; it is closed explicitly.
OnlineMarkerStaffSheet::~OnlineMarkerStaffSheet() { state_->close(); }

void OnlineMarkerStaffSheet::build() { refresh(); }

void OnlineMarkerStaffSheet::showContent(QWidget* content) {
  if (content_) {
    column_->removeWidget(content_);
    // Deleted later rather than at once, because a refresh can be set off from within the old
    // content's own handlers.
    content_->deleteLater();
  }
  content_ = content;
  content_->setParent(this);
  column_->addWidget(content_);
  // Made after the sheet was shown, so it is shown by hand.
  content_->show();
}

void OnlineMarkerStaffSheet::refresh() {
  const std::shared_ptr<user_data::MarkerRecord> record = state_->shownRecord();
  if (!record) {
    // The body is forgotten as soon as there is no record, so a record that comes later gets a new
    // one.
    body_ = nullptr;
    if (!state_->loaded()) {
      // The placeholder is made only for an empty sheet; content already on show stays while
      // loading goes on.
      if (!content_) showContent(new MarkerSheetLoading(context_.request.point, context_.request.title, this));
      return;
    }
    // Further changes without a record keep the public sheet that is already there, rather than
    // building it anew and losing its state.
    if (fallback_) return;
    // The request is altered in a copy, so context_ keeps the staff kind and key. A missing title
    // is replaced by the general marker label.
    SelectionSheetContext publicContext = context_;
    publicContext.request.kind = SelectionSheetKind::publicMarker;
    publicContext.request.key = "publicMarker";
    if (!publicContext.request.title) {
      publicContext.request.title = common::viewMessage(this, "hmsel_marker").toStdString();
    }
    auto* sheet = new PublicMarkerSheet(publicContext, fallbackServices_);
    fallback_ = sheet;
    showContent(sheet);
    return;
  }
  const std::optional<QString> note = markerAuthorNote(this, state_->authorName());
  const bool reviewNow = state_->reviewAvailable(common::isStaffUser());
  // Records are compared by pointer, not by content. The same object keeps its body, and only a
  // changed note or review offer is passed on, since each setter rebuilds the body; a different
  // object gets a new body.
  if (body_ && body_->options().record == record) {
    if (body_->options().authorNote != note) body_->setAuthorNote(note);
    if (reviewShown_ != reviewNow) {
      reviewShown_ = reviewNow;
      body_->setOnReview(reviewNow ? reviewAction() : std::function<void()>());
    }
    return;
  }
  // Set before makeBody(), which reads it to decide whether the new body offers the review.
  reviewShown_ = reviewNow;
  MarkerSheetBody* made = makeBody(record);
  made->setAuthorNote(note);
  body_ = made;
  showContent(made);
}

std::function<void()> OnlineMarkerStaffSheet::reviewAction() {
  return [this] { platform::runDetached(review()); };
}

// The edit goes through the state with the record it is given, while delete and deactivate ignore
// their argument and act on the marker the state holds. Known edit errors are turned into
// translated text while the sheet exists to look it up.
MarkerSheetBody* OnlineMarkerStaffSheet::makeBody(std::shared_ptr<user_data::MarkerRecord> record) {
  const std::shared_ptr<OnlineMarkerStaffSheetState> state = state_;
  QPointer<OnlineMarkerStaffSheet> self(this);
  MarkerSheetBody::Options options{
      .record = std::move(record),
      .onDismiss = context_.dismiss,
      .mapMarkerId = "pm_" + state->objectId(),
      .pendingLoad = [state]() { return state->waitForFetch(); },
      .onOverride =
          [self, state] {
            if (self) platform::runDetached(openMarkerOverrideSheet(self, state->objectId()));
          },
      .onReview = reviewShown_ ? reviewAction() : std::function<void()>(),
      .onSave = [self, state](user_data::MarkerRecord edited) -> QCoro::Task<> {
        try {
          co_await state->saveEdit(std::move(edited));
        } catch (const OnlineMarkerEditError& error) {
          // The body reports the failure with this text.
          if (!self) throw;
          throw std::runtime_error(common::viewMessage(self, editErrorKey(error.kind())).toStdString());
        }
      },
      .onDelete = [state](user_data::MarkerRecord) { return state->deleteMarker(); },
      .onDeactivate = [state](user_data::MarkerRecord) { return state->deactivateMarker(); },
      .positionEditable = false,
      .isOnlineMarker = true};
  return new MarkerSheetBody(std::move(options), this);
}

QCoro::Task<> OnlineMarkerStaffSheet::review() {
  // The state keeps track of a running approval, so a second tap is dropped even if the body was
  // rebuilt in between.
  if (state_->approving()) co_return;
  QPointer<OnlineMarkerStaffSheet> self(this);
  const std::shared_ptr<user_data::MarkerRecord> record = state_->shownRecord();
  // Either a non-empty model or a set flag stops the approval here. A record with no model and a
  // false flag goes on to approve(); one with a model stops whatever the flag says.
  if (record && (!record->model.value_or("").empty() ||
                 common::readLooseFlag(record->extra.value("parsePreserveModelOnSave", nlohmann::ordered_json())))) {
    // A submitted model is approved through its review, which this build
    // does not have.
    common::showSnackMessage(this, common::viewMessage(this, "home_not_available"));
    co_return;
  }
  // A local copy keeps the state alive through the approval and lets the failure log read the
  // object id after the sheet has gone.
  const std::shared_ptr<OnlineMarkerStaffSheetState> state = state_;
  try {
    co_await state->approve();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    platform::logLine("[markers] approving " + state->objectId() + " failed: " + platform::describeError(error));
    if (!self) co_return;
    // A recognised publishing error gets its own message; otherwise the general failure text
    // carries the error's description.
    const std::optional<std::string> known = common::markerPublishErrorMessage(*common::appMessagesOf(self), error);
    common::showSnackMessage(self, known ? QString::fromStdString(*known)
                                         : common::viewMessage(self, "hmsel_action_failed",
                                                               {{"error", platform::describeError(error)}}));
    co_return;
  }
  if (self) common::showSnackMessage(self, common::viewMessage(self, "hmsel_marker_approved"));
}

}  // namespace orvane::map
