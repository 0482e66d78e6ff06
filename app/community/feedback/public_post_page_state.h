#pragma once

#include "platform/core/listener_handle.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "community/feedback/conversation_hooks.h"
#include "community/feedback/core/public_post_rows.h"
#include "community/feedback/ui/feedback_form_config.h"

namespace orvane::community {

// The state of the public post page: one post of the community board with
// its whole thread, and the reply a signed-in viewer writes. Views listen to
// stateChanged().
class PublicPostPageState : public QObject {
  Q_OBJECT
 public:
  // `showMessage` shows a failure's text to the user.
  // While it lives it answers the visible-conversation check for its post
  // (restoring the check it replaced when it goes) and refreshes on a reply
  // that arrives for it while shown on top.
  PublicPostPageState(FeedbackPost post, FeedbackFormConfig config, std::function<void(const QString&)> showMessage,
                      QObject* parent = nullptr);
  ~PublicPostPageState() override;

  // Whether the page is shown and on top now (the page tells; false until it does).
  void setShownOnTop(std::function<bool()> shownOnTop) { shownOnTop_ = std::move(shownOnTop); }
  // Marks a post read; the application's reply tracker unless replaced.
  void setMarkRead(std::function<QCoro::Task<>(FeedbackPost)> markRead) { markRead_ = std::move(markRead); }

  const FeedbackPost& openedPost() const { return opened_; }
  const FeedbackPost& shownPost() const { return shown_; }
  const FeedbackFormConfig& config() const { return config_; }
  // The rows of the post shown for the signed-in viewer.
  std::vector<ChatTimelineMessage> rows() const;
  bool sending() const { return sending_; }
  // Whether something was sent: the page's result when it closes.
  bool changed() const { return changed_; }
  std::string replyText;

  // Sends the trimmed reply; a failure is shown by its kind and the text
  // stays for another try.
  QCoro::Task<> sendReply();
  // Reads the post again; shown on top, it is marked read. A failure is
  // logged and the page keeps what it shows.
  QCoro::Task<> refresh();

 signals:
  void stateChanged();

 private:
  FeedbackPost opened_;
  FeedbackPost shown_;
  FeedbackFormConfig config_;
  std::function<void(const QString&)> showMessage_;
  bool sending_ = false;
  bool changed_ = false;
  std::function<bool()> shownOnTop_;
  std::function<QCoro::Task<>(FeedbackPost)> markRead_;
  VisibleConversationCheck ownCheck_;
  VisibleConversationCheck previousCheck_;
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle lifecycleListener_;
};

// The viewer's name: the signed-in account's user name, trimmed; empty when
// signed out.
std::string publicPostViewerName();

}  // namespace orvane::community
