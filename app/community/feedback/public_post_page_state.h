#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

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
  PublicPostPageState(FeedbackPost post, FeedbackFormConfig config, std::function<void(const QString&)> showMessage,
                      QObject* parent = nullptr);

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

 signals:
  void stateChanged();

 private:
  FeedbackPost opened_;
  FeedbackPost shown_;
  FeedbackFormConfig config_;
  std::function<void(const QString&)> showMessage_;
  bool sending_ = false;
  bool changed_ = false;
};

// The viewer's name: the signed-in account's user name, trimmed; empty when
// signed out.
std::string publicPostViewerName();

}  // namespace orvane::community
