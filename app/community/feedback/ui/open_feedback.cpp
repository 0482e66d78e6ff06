#include "community/feedback/ui/open_feedback.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/ui/community_page.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/navigator.h"

namespace orvane::community {
namespace {

using platform::services::ShareOutcome;
using platform::services::ShareRequest;
using platform::services::SharedFile;

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QCoro::Task<> openFeedback(QWidget* context, FeedbackRequest request) {
  if (request.source == "menu_feedback") {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
    if (navigator == nullptr) {
      platform::logLine("feedback: no navigator to open the community page on");
      co_return;
    }
    QCoro::Task<nlohmann::json> shown = navigator->pushNamed(kCommunityPageRoute);
    co_await std::move(shown);
    co_return;
  }
  QPointer<QWidget> view(context);
  ShareRequest share{qText(request.prefilledText.value_or("")), qText(request.subject.value_or("")), {}};
  for (const FeedbackAttachment& attachment : request.attachments) {
    share.files.push_back(SharedFile{QByteArray::fromStdString(attachment.bytes.value_or("")), QString(),
                                     qText(attachment.mediaType), qText(attachment.name)});
  }
  auto first = platform::services::shareContent(share);
  ShareOutcome outcome = co_await std::move(first);
  if (outcome.status == ShareOutcome::Status::unavailable && !share.files.empty()) {
    platform::logLine("feedback: sharing the message without its attachments: " + outcome.raw.toStdString());
    share.files.clear();
    auto textOnly = platform::services::shareContent(share);
    outcome = co_await std::move(textOnly);
  }
  if (view.isNull()) co_return;
  if (outcome.status == ShareOutcome::Status::unavailable) {
    common::showSnackMessage(view, common::viewMessage(view, "feedback_share_unavailable"));
  } else if (outcome.status == ShareOutcome::Status::success && outcome.raw == QStringLiteral("clipboard")) {
    common::showSnackMessage(view, common::viewMessage(view, "feedback_copied_to_clipboard"));
  }
}

}  // namespace orvane::community
