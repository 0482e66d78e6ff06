#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_submit_error.h"
#include "community/feedback/ui/feedback_form_page.h"

namespace orvane::community {

// What the composer needs of its page: the account page, the upload-failed
// dialog, messages and the interface language.
struct FeedbackComposerHooks {
  // Opens the account page; completes when it has closed.
  std::function<QCoro::Task<>()> openAccountPage{};
  // Asks whether to send without the files that failed; false when declined.
  std::function<QCoro::Task<bool>(const FeedbackAttachmentUploadException&)> askSendWithoutFailed{};
  std::function<void(const QString&)> showMessage{};
  std::function<std::string()> locale{};  // "zh_Hant"
  // After a successful send, to bring the newest message into view.
  std::function<void()> scrollToEnd{};
};

// The state of the feedback page: one conversation with the application's
// makers, possibly a new one still to be started, and the composer below it.
// A first message opens an entry (submitFeedbackEntry), later ones go to the
// same entry (postFeedbackMessage). Views listen to changed().
class FeedbackComposerState : public QObject {
  Q_OBJECT
 public:
  FeedbackComposerState(FeedbackFormPage page, FeedbackComposerHooks hooks, QObject* parent = nullptr);

  const FeedbackFormPage& page() const { return page_; }
  FeedbackType selectedKind() const { return kind_; }
  std::vector<FeedbackType> offeredKinds() const;
  void setKind(FeedbackType kind);

  std::string messageText;  // set by the view as the user types
  std::string name, email, wechatId;

  // What the composer shows and a send carries: the fixed attachments while
  // no conversation is shown, then the added ones, then the plan slot.
  std::vector<FeedbackPendingAttachment> composerAttachments() const;
  std::size_t shownFixedCount() const { return conversation_ ? 0 : fixed_.size(); }
  // Room left for picked files (the plan slot does not count).
  int remainingAttachmentRoom() const;
  // Adds picked files: the first that fit of those within the size limit;
  // true when some were larger than the limit.
  bool addPicked(std::vector<ImageAttachment> picked);
  void setPlanAttachment(ImageAttachment plan);
  // Removes the composer entry at `index`; fixed ones stay.
  void removeAttachment(std::size_t index);

  bool publicSwitch() const { return publicSwitch_; }
  void setPublicSwitch(bool on);
  bool allowsPublicPost() const { return page_.config.allowPublicPost; }

  const std::optional<FeedbackPost>& conversation() const { return conversation_; }
  const std::optional<QString>& messageError() const { return messageError_; }
  const std::optional<QString>& emailError() const { return emailError_; }
  bool sending() const { return sending_; }
  bool changed() const { return changed_; }
  const std::vector<FeedbackPost>& submissions() const { return submissions_; }

  // The composer's send control: validates, sends, and on a failed upload
  // offers to send without the failed files.
  QCoro::Task<> send();
  // Reloads the conversation from the user's submissions; unless forced, a
  // server copy with fewer messages than the one shown is not taken.
  QCoro::Task<> refreshConversation(std::string postId, bool force = false);

 signals:
  void stateChanged();

 private:
  QCoro::Task<bool> sendOnce();
  void notify() { emit stateChanged(); }

  FeedbackFormPage page_;
  FeedbackComposerHooks hooks_;
  FeedbackType kind_;
  std::vector<FeedbackPendingAttachment> fixed_, added_;
  FeedbackPendingAttachment plan_;
  std::optional<FeedbackPost> conversation_;
  std::vector<FeedbackPost> submissions_;
  bool publicSwitch_ = false;
  std::optional<QString> messageError_, emailError_;
  bool sending_ = false;
  bool changed_ = false;
};

}  // namespace orvane::community
