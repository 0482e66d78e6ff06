#include "home/model_review/model_review_notice.h"

#include <QPointer>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/feedback_guest_identity.h"
#include "map/state/home_map_controller.h"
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

bool isAccessRefusal(const FeedbackFunctionError& error) {
  if (error.status() == kForbiddenStatus) return true;
  for (int code : kRefusedCodes) {
    if (error.code() == code) return true;
  }
  return false;
}

void say(QWidget* context, std::string_view key) {
  if (context && context->isVisible()) common::showSnackMessage(context, common::viewMessage(context, key));
}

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
  map::HomeMapController::instance().camera().moveCamera({.target = point, .animate = true});
}

}  // namespace

QCoro::Task<std::string> feedbackIdentity() {
  if (const auto user = common::signedInUser(); user && !user->objectId.empty()) co_return user->objectId;
  auto guest = community::feedbackGuestId();
  co_return co_await guest;
}

QCoro::Task<nlohmann::json> callFeedbackFunction(std::string name, nlohmann::json parameters) {
  common::BackendRestClient client;
  auto sending = client.postBackendJson(common::backendBaseUrl() + "/functions/" + name,
                                        common::BackendJson(parameters));
  const platform::HttpResponse response = co_await sending;
  nlohmann::json body = nlohmann::json::object();
  if (!response.body.empty()) body = base::parseJsonOrDiscarded(response.body);
  const bool isMap = !body.is_discarded() && body.is_object();
  if (response.status < 200 || response.status > 299) {
    std::optional<int> code;
    std::string text = name + " failed with status " + std::to_string(response.status);
    if (isMap) {
      if (const auto found = body.find("code"); found != body.end() && found->is_number_integer()) {
        code = found->get<int>();
      }
      if (const auto error = body.find("error"); error != body.end() && error->is_string()) {
        text = name + ": " + error->get<std::string>();
      }
    }
    throw FeedbackFunctionError(response.status, code, text);
  }
  if (!isMap) throw FeedbackFunctionError(response.status, std::nullopt, name + ": the reply is not a JSON map");
  const auto result = body.find("result");
  co_return result != body.end() && result->is_object() ? *result : nlohmann::json::object();
}

QCoro::Task<bool> openModelReviewNotice(QWidget* context, ModelReviewMessage message,
                                        std::function<QCoro::Task<>()> beforeOpen) {
  QPointer<QWidget> view(context);
  auto identity = feedbackIdentity();
  const std::string me = co_await identity;
  const auto stillMine = [&]() -> QCoro::Task<bool> {
    if (!view || !view->isVisible()) co_return false;
    auto now = feedbackIdentity();
    co_return co_await now == me;
  };
  if (!view || !view->isVisible()) co_return false;
  if (me != message.ownerId) {
    say(view, "model_approval_unavailable");
    co_return true;
  }
  if (message.type == "model_review_result") {
    auto mine = stillMine();
    if (!co_await mine) co_return false;
    if (const auto& open = modelReviewPort.get().openModelSubmissions) {
      open(view, message.markerId);
    } else {
      platform::runDetached(pushSubmissionsPage(view, message.markerId));
    }
    co_return true;
  }
  try {
    auto calling = callFeedbackFunction(kApprovedModelFunction,
                                        {{"markerId", message.markerId}, {"modelId", message.modelId}});
    const nlohmann::json reply = co_await calling;
    const std::optional<ApprovedModelPlacement> placement = decodeApprovedModel(reply);
    if (!placement || placement->markerId != message.markerId || placement->modelId != message.modelId) {
      throw std::runtime_error("Invalid approved model metadata.");
    }
    auto mine = stillMine();
    if (!co_await mine) co_return false;
    if (beforeOpen) {
      auto preparing = beforeOpen();
      co_await preparing;
    }
    auto stillNow = stillMine();
    if (!co_await stillNow) co_return false;
    focusOnMap(*placement);
    co_return true;
  } catch (const FeedbackFunctionError& error) {
    platform::logLine(std::string("[model review] ") + error.what());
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
