/*
 * Handles a tapped notice about a submitted model, from checking whom it is meant for to opening
 * its target. openModelReviewNotice reads the current identity once, compares it with the notice's
 * owner, then either opens the submissions page or asks the backend for the placement and moves
 * the map. Because the view can close or the account can change during any wait, both are checked
 * again before something is opened. Targets come from the port when it is filled, and from the
 * route name or the home map otherwise.
 */
#include "home/model_review/model_review_notice.h"

#include <QPointer>
#include <utility>

#include "common/backend/signed_in_user.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/core/feedback_request_error.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_guest_identity.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "user_data/home_map/ports.h"

namespace orvane::home {

namespace {

constexpr const char* kApprovedModelFunction = "orvaneApprovedModelForNotification";
constexpr const char* kModelSubmissionsRoute = "ModelSubmissionsPage";
// The backend's answers that mean "not for you": object not found for this
// user (202), a refused session's object (238), and a forbidden request.
constexpr int kRefusedCodes[] = {202, 238};
constexpr int kForbiddenStatus = 403;

// Status 403 is enough by itself, and so is either listed code whatever the status.
bool isAccessRefusal(const community::FeedbackRequestError& error) {
  if (error.statusCode() == kForbiddenStatus) return true;
  for (int code : kRefusedCodes) {
    if (error.code() == code) return true;
  }
  return false;
}

void say(QWidget* context, std::string_view key) {
  // A view that is gone or hidden gets no message; the caller's answer stays the same.
  if (context && context->isVisible()) common::showSnackMessage(context, common::viewMessage(context, key));
}

// Takes a QPointer because the context is used again after the wait, when the widget may already
// be destroyed.
QCoro::Task<> pushSubmissionsPage(QPointer<QWidget> context, std::string markerId) {
  platform::ui::Navigator* navigator = context ? platform::ui::Navigator::of(context) : nullptr;
  if (!navigator) co_return;
  try {
    auto pushed = navigator->pushNamed(kModelSubmissionsRoute, {{"markerId", markerId}});
    co_await pushed;
  } catch (const platform::ui::UnknownRouteError&) {
    platform::logLine("[model review] the model submissions page is not available");
    if (context) common::showSnackMessage(context, common::viewMessage(context, "front_page_card_unavailable"));
  }
}

void focusOnMap(const ApprovedModelPlacement& placement) {
  // A filled port replaces everything below, the camera move included.
  if (const auto& focus = modelReviewPort.get().focusOnMap) {
    focus(placement);
    return;
  }
  const common::GeoPoint point{placement.latitude, placement.longitude};
  if (const auto& select = user_data::homeMapSelectionPort.get().selectMapLocation) {
    select(point, std::nullopt, false, false);
  } else {
    platform::logLine("[model review] the map selection is not available for an approved model");
  }
  // Runs even when the selection is not available, so the map still shows the place.
  map::homeMapCamera().moveCamera({.target = point, .animate = true});
}

}  // namespace

QCoro::Task<std::string> feedbackIdentity() {
  // A user with an empty id is treated like nobody signed in and gets the guest id.
  if (const auto user = common::signedInUser(); user && !user->objectId.empty()) co_return std::as_const(user->objectId);
  auto guest = community::feedbackGuestId();
  co_return co_await guest;
}

QCoro::Task<bool> openModelReviewNotice(QWidget* context, ModelReviewMessage message,
                                        std::function<QCoro::Task<>()> beforeOpen) {
  // Guards against the view being destroyed during one of the waits below; the raw pointer is not
  // used after this.
  QPointer<QWidget> view(context);
  auto identity = feedbackIdentity();
  const std::string me = co_await identity;
  // Reads the identity afresh and compares it with the one from the start. It captures by
  // reference, so its task must be awaited while this coroutine's frame is alive, as each use
  // below does.
  const auto stillMine = [&]() -> QCoro::Task<bool> {
    if (!view || !view->isVisible()) co_return false;
    auto now = feedbackIdentity();
    co_return co_await now == me;
  };
  if (!view || !view->isVisible()) co_return false;
  // Compared before the backend is asked, so a notice for another account causes no request. The
  // answer is true even if the view could not show the message.
  if (me != message.ownerId) {
    say(view, "model_approval_unavailable");
    co_return true;
  }
  // Only this type is tested; any other value takes the approval path below.
  if (message.type == "model_review_result") {
    auto mine = stillMine();
    if (!co_await mine) co_return false;
    if (const auto& open = modelReviewPort.get().openModelSubmissions) {
      open(view, message.markerId);
    } else {
      // Detached, so the tap is reported as handled without waiting for the push to finish.
      platform::runDetached(pushSubmissionsPage(view, message.markerId));
    }
    co_return true;
  }
  try {
    // The account the identity was read from speaks; signed out, the guest.
    const auto user = common::signedInUser();
    auto calling = community::feedbackBackend().callFeedbackFunction(
        kApprovedModelFunction, {{"markerId", message.markerId}, {"modelId", message.modelId}},
        community::kFeedbackCallTimeout, user ? std::optional(user->sessionToken) : std::nullopt);
    const nlohmann::json reply = co_await calling;
    const std::optional<ApprovedModelPlacement> placement = decodeApprovedModel(reply);
    // The reply must name the same marker and model as the notice, so one decoded with an empty
    // marker id does not match a notice that has one. The throw ends in the general handler below,
    // which leads to the error message and false.
    if (!placement || placement->markerId != message.markerId || placement->modelId != message.modelId) {
      throw std::runtime_error("Invalid approved model metadata.");
    }
    auto mine = stillMine();
    if (!co_await mine) co_return false;
    // An empty function is allowed and skips the preparation.
    if (beforeOpen) {
      auto preparing = beforeOpen();
      co_await preparing;
    }
    // Checked a second time because beforeOpen may take long enough for the user to switch
    // accounts or leave; the map is then left alone and no message is shown.
    auto stillNow = stillMine();
    if (!co_await stillNow) co_return false;
    focusOnMap(*placement);
    co_return true;
  } catch (const community::FeedbackRequestError& error) {
    platform::logLine(std::string("[model review] ") + error.what());
    // Other request errors fall through to the common message at the end, so a status 500 without
    // a listed code answers false, while a 403 counts as handled.
    if (isAccessRefusal(error)) {
      say(view, "model_approval_unavailable");
      co_return true;
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[model review] ") + error.what());
  }
  say(view, "feedback_previous_submissions_error");
  co_return false;
}

}  // namespace orvane::home
