#include "root/startup/community_to_home.h"

#include <QWidget>
#include <utility>

#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ui/open_feedback.h"
#include "community/feedback/ui/push_tap_actions.h"
#include "home/date_time/time_row/ports.h"
#include "home/desktop_menu/ports.h"
#include "home/page/ports.h"
#include "platform/core/async.h"

namespace orvane::root {

void connectCommunityToHome() {
  home::DesktopMenuPagesPort pages = home::desktopMenuPagesPort.get();
  pages.openCommunity = [](QWidget* home) {
    platform::runDetached(community::openFeedback(home, community::FeedbackRequest{}));
  };
  pages.openFeedbackComposer = [](QWidget* home, const std::string& source) {
    platform::runDetached(community::openFeedback(home, community::FeedbackRequest{.source = source}));
  };
  home::desktopMenuPagesPort.fill(std::move(pages));
  home::TimeRowServicesPort timeRow = home::timeRowServicesPort.get();
  timeRow.openTimeZoneReportFeedback = [](QWidget* context, std::string prefilledText) {
    platform::runDetached(community::openFeedback(
        context, community::FeedbackRequest{.kind = community::FeedbackType::bugReport,
                                            .prefilledText = std::move(prefilledText),
                                            .source = "timezone_report"}));
  };
  home::timeRowServicesPort.fill(std::move(timeRow));
  home::homePushTapPort.fill({
      .openFeedbackReply = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openFeedbackReplyFromPush(context, std::move(message));
      },
      .openAppUpdate = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openAppUpdateFromPush(context, std::move(message), community::feedbackPushService().harmonyOs());
      },
  });
}

}  // namespace orvane::root
