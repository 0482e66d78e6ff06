#include "root/startup/install_feedback.h"

#include <QWidget>

#include "common/widgets/cards/ports.h"
#include "community/feedback/current_plan.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "home/rail/ports.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/community_ports.h"
#include "community/feedback/ui/feedback_page.h"
#include "community/feedback/ui/open_feedback.h"
#include "community/feedback/ui/ports.h"
#include "community/feedback/ui/public_post_page.h"
#include "map/overlays/controller/ui/app_route.h"
#include "platform/core/async.h"
#include "root/callbacks/feedback_identity.h"
#include "user_data/account_page/ui/account_page.h"
#include "user_data/account_sheet/account_sheet_backend.h"

namespace orvane::root {

void installFeedbackPorts() {
  // Other members of the port are the home screen's; keep what they hold.
  common::CardsHomePort services = common::cardsHomePort.filled() ? common::cardsHomePort.get() : common::CardsHomePort{};
  services.openFeedback = [](const QWidget* context, common::FeedbackKind, std::string_view) {
    // The composer only looks up the view tree from the context.
    platform::runDetached(community::openFeedback(
        const_cast<QWidget*>(context),
        community::FeedbackRequest{.kind = community::FeedbackType::generalFeedback, .source = "menu_feedback"}));
  };
  common::cardsHomePort.fill(std::move(services));
  // The reply tracker consults the watch list and follows the signed-in user;
  // its total is the badge of the home menu button and the menu's community entry.
  community::replyTracker().setWatchEnabled(true);
  home::HomeRailPort rail = home::homeRailPort.get();
  rail.feedbackUnreadCount = [] { return &community::replyTracker().totalUnread(); };
  home::homeRailPort.fill(std::move(rail));
  // The account page floats over the screen it is opened from.
  community::feedbackAccountPagePort.fill({.pushAccountPage = [](const QWidget* context) -> QCoro::Task<> {
    QCoro::Task<nlohmann::json> shown =
        map::pushAppRoute(context, new user_data::AccountPage(user_data::applicationAccountSheetBackend()));
    co_await std::move(shown);
  }});
  // Sharing and feedback read the current plan as the planning state saved now.
  community::feedbackCurrentPlanPort.fill({.snapshotCurrentPlan = [] { return community::snapshotCurrentPlan(); }});
  // The feedback page that openFeedback and the menus open.
  community::feedbackFormPagePort.fill(
      {.buildPage = [](community::FeedbackFormPage page) -> QWidget* { return new community::FeedbackPage(std::move(page)); }});
  // The community list opens a public post, or another member's, over itself;
  // the page answers true when the list should reload.
  community::communityPostPagePort.fill(
      {.openPublicPost = [](const QWidget* context, community::FeedbackFormConfig config,
                            community::FeedbackPost post) -> QCoro::Task<bool> {
        QCoro::Task<nlohmann::json> shown =
            map::pushAppRoute(context, new community::PublicPostPage(std::move(post), std::move(config)));
        const nlohmann::json result = co_await std::move(shown);
        co_return result.is_boolean() && result.get<bool>();
      }});
  // Feedback messages name the application and the system they come from.
  platform::runDetached([]() -> QCoro::Task<> {
    QCoro::Task<community::FeedbackIdentity> reading = feedbackIdentity();
    community::FeedbackIdentity identity = co_await std::move(reading);
    community::setFeedbackAuthorIdentityOverride(std::move(identity));
  }());
}

}  // namespace orvane::root
