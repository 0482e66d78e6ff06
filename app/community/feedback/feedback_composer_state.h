#pragma once

#include <map>

#include "community/feedback/conversation_hooks.h"
#include "platform/core/listener_handle.h"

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
  // While it lives it answers the visible-conversation check for the post it
  // shows, keeps openFeedbackPostId, and reloads that post when a reply for
  // it arrives while the page is on top; when the application comes back to
  // the foreground with the page on top, that post's reply is announced so
  // that it is loaded again.
  FeedbackComposerState(FeedbackFormPage page, FeedbackComposerHooks hooks, QObject* parent = nullptr);
  ~FeedbackComposerState() override;

  // Whether the page is shown and on top (the page tells; false until it does).
  void setShownOnTop(std::function<bool()> shownOnTop) { shownOnTop_ = std::move(shownOnTop); }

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
  bool listMode() const { return listMode_; }
  bool openedFromList() const { return openedFromList_; }
  bool submissionsLoading() const { return submissionsLoading_; }
  // The unread replies per post.
  std::map<std::string, int> unreadByPost() const;
  const std::optional<QString>& submissionsError() const { return submissionsError_; }

  // Loads the user's submissions (100); a failure shows in the list only.
  QCoro::Task<> loadSubmissions();
  // Shows `post` picked from the list or the sheet, and marks it read.
  void openConversation(FeedbackPost post);
  // A new conversation in place of the one shown.
  void newConversation();
  // Back to the list of submissions, which is loaded again.
  QCoro::Task<> backToList();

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
  QCoro::Task<> replyArrived();
  void notify() { emit stateChanged(); }
  void clearComposer();
  void setOpenPost(const std::optional<FeedbackPost>& post);
  void accountChanged();
  FeedbackReplyTracker& tracker() const;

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
  bool listMode_ = false;
  bool openedFromList_ = false;
  bool submissionsLoading_ = false;
  std::optional<QString> submissionsError_;
  std::function<bool()> shownOnTop_;
  VisibleConversationCheck ownCheck_;
  std::string seenUserId_;
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle lifecycleListener_;
};

}  // namespace orvane::community
