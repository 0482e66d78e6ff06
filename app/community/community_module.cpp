#include "community/community_module.h"

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "camera/report/ports.h"
#include "common/l10n/chosen_locale.h"
#include "common/widgets/cards/ports.h"
#include "community/feedback/chosen_locale_tag.h"
#include "community/feedback/current_plan.h"
#include "community/feedback/feedback_push_service.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/feedback_page.h"
#include "community/feedback/ui/open_feedback.h"
#include "community/feedback/ui/ports.h"
#include "community/feedback/ui/routes.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/reminders/ports.h"

namespace orvane::community {
namespace {

// The camera the report is about; none when neither maker nor model is known.
std::optional<FeedbackCameraDetails> cameraDetails(std::string brand, std::string model) {
  if (brand.empty() && model.empty()) return std::nullopt;
  return FeedbackCameraDetails{std::move(brand), std::move(model)};
}

// The camera pages' report sender: the feedback flow, with the report
// attached as a text file.
void registerCameraReport() {
  camera::cameraReportPort.fill(camera::CameraReportPort{
      .cameraReportSender = [](QWidget* context, std::string report, std::string fileName, std::string brand,
                               std::string model) -> QCoro::Task<> {
        FeedbackRequest request{.kind = FeedbackType::cameraReport,
                                .camera = cameraDetails(std::move(brand), std::move(model)),
                                .attachments = {FeedbackAttachment{.name = std::move(fileName),
                                                                   .url = {},
                                                                   .bytes = std::move(report),
                                                                   .mediaType = "text/plain"}},
                                .source = "camera_report"};
        auto opening = openFeedback(context, std::move(request));
        co_await std::move(opening);
      }});
}

// The notification settings' push kinds, switched on the feedback push
// service, and their "My Submitted Models" row.
void registerPushSwitches() {
  using user_data::NotificationKind;
  user_data::notificationFeedbackPort.fill({
      .feedbackReplyEnabled = [](NotificationKind kind) { return feedbackPushService().isCommunityKindOn(kind); },
      .setFeedbackReplyEnabled = [](NotificationKind kind, bool on) -> QCoro::Task<bool> {
        auto switching = feedbackPushService().setCommunityKind(kind, on);
        co_return co_await switching;
      },
      .setReviewOrUpdateNotices = [](NotificationKind kind, bool on) -> QCoro::Task<bool> {
        FeedbackPushService& service = feedbackPushService();
        auto switching = kind == NotificationKind::modelReview ? service.setModelReviewNotifications(on)
                                                               : service.setAppUpdateNotifications(on);
        co_return co_await switching;
      },
      .openSubmittedModels =
          [](QWidget* context) {
            platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
            if (navigator != nullptr) platform::runDetached(navigator->pushNamed(kModelSubmissionsRoute));
          },
  });
}

}  // namespace

void registerCommunityAreaRoutes(platform::ui::RouteRegistry& registry) {
  community::registerCommunityRoutes(registry);
  community::registerModelReviewRoutes(registry);
}

void registerCommunityModule() {
  // A card's report link opens the composer as the menu's feedback entry
  // does; the card sharing of the same port is the user data's, kept.
  common::CardsHomePort cards = common::cardsHomePort.get();
  cards.openFeedback = [](const QWidget* context, common::FeedbackKind, std::string_view) {
    // The composer only looks up the view tree from the context.
    platform::runDetached(
        openFeedback(const_cast<QWidget*>(context),
                     FeedbackRequest{.kind = FeedbackType::generalFeedback, .source = "menu_feedback"}));
  };
  common::cardsHomePort.fill(std::move(cards));
  registerCameraReport();
  // The reply tracker consults the watch list and follows the signed-in user.
  replyTracker().setWatchEnabled(true);
  // Sharing and feedback read the current plan as the planning state saved now.
  feedbackCurrentPlanPort.fill({.snapshotCurrentPlan = [] { return snapshotCurrentPlan(); }});
  // The feedback page that openFeedback and the menus open.
  feedbackFormPagePort.fill(
      {.buildPage = [](FeedbackFormPage page) -> QWidget* { return new FeedbackPage(std::move(page)); }});
  registerPushSwitches();
  feedbackRootHooksPort.fill(
      {.chosenLocaleTag = [] { return chosenLocaleTag(common::chosenLocaleNotifier().value()); }});
}

}  // namespace orvane::community
