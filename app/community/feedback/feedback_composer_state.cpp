/*
 * Drives the feedback page through three situations: the list of submissions, an open conversation
 * and a new one not yet sent. Sending validates the composer, opens an entry or adds to the open
 * one, shows the result locally at once and then asks the server for its copy. Replies, account
 * changes and the return to the foreground come in through listeners registered in the
 * constructor. Since the page may close during any wait, the coroutines hold a QPointer to the
 * state and check it before touching members again. The open post's id and the visibility check
 * are shared outside the object, so both are given back on destruction.
 */
#include "community/feedback/feedback_composer_state.h"

#include <QPointer>
#include <algorithm>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/feedback_requests.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/app_lifecycle.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

// The url stays empty because only the local bytes are known right after a send; a later server
// copy of the post replaces these entries.
std::vector<FeedbackAttachment> shownAttachments(const std::vector<FeedbackPendingAttachment>& sent) {
  std::vector<FeedbackAttachment> shown;
  for (const auto& attachment : sent)
    shown.push_back({.name = attachment->name, .url = "", .bytes = attachment->bytes, .mediaType = attachment->mediaType});
  return shown;
}

// A non-empty reply field counts as one message beside the thread: three thread entries and a
// reply make four. refreshConversation uses the count to tell whether a server copy lags behind.
std::size_t messageCount(const FeedbackPost& post) { return post.thread.size() + (post.reply.empty() ? 0 : 1); }

}  // namespace

// kind_ is read from page_, as the parameter has already been moved from; this relies on page_
// being declared before kind_. A given post wins over replyTo, and the list is shown only when
// neither is present.
FeedbackComposerState::FeedbackComposerState(FeedbackFormPage page, FeedbackComposerHooks hooks, QObject* parent)
    : QObject(parent), page_(std::move(page)), hooks_(std::move(hooks)), kind_(page_.kind) {
  messageText = page_.initialText.value_or("");
  for (auto& attachment : page_.attachments) fixed_.push_back(std::make_shared<const ImageAttachment>(attachment));
  conversation_ = page_.post ? page_.post : page_.replyTo;
  listMode_ = page_.listMode && !conversation_;
  setOpenPost(conversation_);
  QPointer<FeedbackComposerState> self(this);
  // Answers true only while this state lives, shows exactly that post and its page is on top.
  // Until setShownOnTop has supplied a function the answer is false, so replies are not taken as
  // seen.
  ownCheck_ = std::make_shared<const std::function<bool(const std::string&)>>([self](const std::string& postId) {
    return self && self->conversation_ && self->conversation_->objectId == postId && self->shownOnTop_ &&
           self->shownOnTop_();
  });
  visibleConversationCheck() = ownCheck_;
  connect(&feedbackReplyArrivals(), &FeedbackPostIdValue::changed, this, [this] { platform::runDetached(replyArrived()); });
  const auto& user = user_data::accountService().currentUser();
  seenUserId_ = user ? user->objectId : std::string();
  accountListener_ = user_data::accountService().listeners().addListener([self] {
    if (self) self->accountChanged();
  });
  // Only the return to the foreground matters here; other lifecycle states, and a page without a
  // conversation, are passed over.
  lifecycleListener_ = platform::services::AppLifecycle::instance().addObserver([self](auto state) {
    if (state != platform::services::AppLifecycleState::resumed || !self || !self->conversation_) return;
    if (self->shownOnTop_ && self->shownOnTop_()) announceFeedbackReply(self->conversation_->objectId);
  });
  if (!feedbackSignedIn()) {
    // The contact a signed-out user left fills what is still empty.
    const auto contact = loadFeedbackContact();
    const auto fill = [&contact](std::string& value, const char* key) {
      if (!value.empty()) return;
      const auto found = contact.find(key);
      value = found == contact.end() ? std::string() : found->second;
    };
    fill(name, "name");
    fill(email, "email");
    fill(wechatId, "wechatId");
  }
}

FeedbackComposerState::~FeedbackComposerState() {
  // Another state may have installed its own check since; comparing the pointers keeps this
  // destructor from removing it. The open post id below is likewise cleared only while it still
  // names this conversation.
  if (visibleConversationCheck() == ownCheck_) visibleConversationCheck().reset();
  if (conversation_ && openFeedbackPostId().value() == conversation_->objectId) openFeedbackPostId().set(std::nullopt);
}

FeedbackReplyTracker& FeedbackComposerState::tracker() const {
  return page_.tracker ? *page_.tracker : replyTracker();
}

std::map<std::string, int> FeedbackComposerState::unreadByPost() const { return tracker().unreadByPost().value(); }

void FeedbackComposerState::setOpenPost(const std::optional<FeedbackPost>& post) {
  openFeedbackPostId().set(post ? std::optional<std::string>(post->objectId) : std::nullopt);
}

// Signing in overwrites name and email with the account's, while signing out leaves them as they
// are. The submissions are dropped either way, but the conversation and composer go only when the
// user id differs from the last one seen, so a change within the same account does not interrupt
// writing.
void FeedbackComposerState::accountChanged() {
  const auto& user = user_data::accountService().currentUser();
  const std::string userId = user ? user->objectId : std::string();
  if (user) {
    name = std::string(base::trimmedText(user->username));
    email = user->email ? std::string(base::trimmedText(*user->email)) : std::string();
  }
  const bool otherUser = userId != seenUserId_;
  seenUserId_ = userId;
  submissions_.clear();
  submissionsError_.reset();
  if (otherUser && conversation_) {
    // Another account's conversation is not shown: back to the list.
    conversation_.reset();
    setOpenPost(std::nullopt);
    listMode_ = true;
    clearComposer();
  }
  notify();
  platform::runDetached(loadSubmissions());
}

void FeedbackComposerState::clearComposer() {
  added_.clear();
  plan_.reset();
  messageText.clear();
}

// A call made while another load runs returns at once. On failure the submissions already held
// stay, and the error text is set beside them.
QCoro::Task<> FeedbackComposerState::loadSubmissions() {
  if (submissionsLoading_) co_return;
  QPointer<FeedbackComposerState> self(this);
  submissionsLoading_ = true;
  submissionsError_.reset();
  notify();
  std::optional<std::vector<FeedbackPost>> loaded;
  try {
    loaded = co_await listFeedbackSubmissions(100);
  } catch (const std::exception& error) {
    platform::logLine(std::string("feedback submissions: ") + error.what());
  }
  if (!self) co_return;
  if (loaded) {
    submissions_ = std::move(*loaded);
    // The unread counts are fetched before the loading flag falls, so the list appears together
    // with its counts.
    co_await tracker().refreshUnread();
    if (!self) co_return;
  } else {
    submissionsError_ = page_.config.texts.submissionsError;
  }
  submissionsLoading_ = false;
  notify();
}

void FeedbackComposerState::openConversation(FeedbackPost post) {
  listMode_ = false;
  openedFromList_ = true;
  // Copied rather than moved, since the same post is still needed for markConversationRead below.
  conversation_ = post;
  setOpenPost(conversation_);
  clearComposer();
  platform::runDetached(tracker().markConversationRead(std::move(post)));
  notify();
}

void FeedbackComposerState::newConversation() {
  listMode_ = false;
  openedFromList_ = false;
  conversation_.reset();
  setOpenPost(std::nullopt);
  clearComposer();
  notify();
}

QCoro::Task<> FeedbackComposerState::backToList() {
  listMode_ = true;
  conversation_.reset();
  setOpenPost(std::nullopt);
  clearComposer();
  notify();
  co_await loadSubmissions();
}

// Reloads the shown post when a reply for it arrives. The id and the account's id are copied
// before the wait, because the values they come from can change during it.
QCoro::Task<> FeedbackComposerState::replyArrived() {
  const auto& arrived = feedbackReplyArrivals().value();
  if (!arrived || !(*ownCheck_)(*arrived)) co_return;
  QPointer<FeedbackComposerState> self(this);
  const std::string id = *arrived;
  const auto& user = user_data::accountService().currentUser();
  const std::string owner = user ? user->objectId : std::string();
  FeedbackPost fetched;
  try {
    fetched = co_await getFeedbackConversation(id);
  } catch (const std::exception&) {
    co_return;  // the page keeps what it shows
  }
  const auto& now = user_data::accountService().currentUser();
  // The fetched post is dropped if meanwhile the page closed or was covered, another post was
  // opened, or the account changed; otherwise one user's conversation could appear under another.
  if (!self || !(*self->ownCheck_)(id) || (now ? now->objectId : std::string()) != owner) co_return;
  conversation_ = fetched;
  notify();
  co_await tracker().markConversationRead(std::move(fetched));
}

std::vector<FeedbackType> FeedbackComposerState::offeredKinds() const {
  return offeredFeedbackKinds(page_.config.offeredKinds, page_.kind, page_.camera.has_value());
}

void FeedbackComposerState::setKind(FeedbackType kind) {
  kind_ = kind;
  notify();
}

// The order fixed, added, plan is also the index order removeAttachment expects, so the two must
// change together.
std::vector<FeedbackPendingAttachment> FeedbackComposerState::composerAttachments() const {
  std::vector<FeedbackPendingAttachment> list;
  if (!conversation_) list = fixed_;
  list.insert(list.end(), added_.begin(), added_.end());
  if (plan_) list.push_back(plan_);
  return list;
}

// With a limit of 5, one fixed and two added files leave room for 2; once a conversation is shown
// the fixed one no longer counts and 3 remain.
int FeedbackComposerState::remainingAttachmentRoom() const {
  return page_.config.maxAttachments - static_cast<int>(shownFixedCount()) - static_cast<int>(added_.size());
}

// Oversized files use up no room. With room for 2 and four files of which the second is too large,
// the first and third are added, the fourth is left out and the answer is true. Files left out for
// lack of room alone do not make it true.
bool FeedbackComposerState::addPicked(std::vector<ImageAttachment> picked) {
  const int room = remainingAttachmentRoom();
  bool tooLarge = false;
  int taken = 0;
  for (auto& file : picked) {
    if (file.bytes.value_or("").size() > page_.config.maxAttachmentBytes) {
      tooLarge = true;
      continue;
    }
    if (taken < room) {
      added_.push_back(std::make_shared<const ImageAttachment>(std::move(file)));
      ++taken;
    }
  }
  if (taken > 0) notify();
  return tooLarge;
}

void FeedbackComposerState::setPlanAttachment(ImageAttachment plan) {
  plan_ = std::make_shared<const ImageAttachment>(std::move(plan));
  notify();
}

// With two fixed and three added files, index 1 changes nothing, index 3 removes the second added
// file, and index 5 lies past the added ones and empties the plan slot.
void FeedbackComposerState::removeAttachment(std::size_t index) {
  const std::size_t fixedCount = shownFixedCount();
  if (index < fixedCount) return;
  index -= fixedCount;
  if (index < added_.size()) added_.erase(added_.begin() + static_cast<std::ptrdiff_t>(index));
  else plan_.reset();
  notify();
}

void FeedbackComposerState::setPublicSwitch(bool on) {
  publicSwitch_ = on;
  notify();
}

QCoro::Task<> FeedbackComposerState::send() {
  // Each round is one send; a failed upload may ask for another without the
  // failed files, which are not uploaded again.
  QPointer<FeedbackComposerState> self(this);
  while (self) {
    const bool again = co_await sendOnce();
    if (!again) break;
  }
}

// Answers true only when the failed files have been taken out and another round should follow;
// success, rejected input and other failures all answer false. The sending_ flag turns away a
// second send while one is under way.
QCoro::Task<bool> FeedbackComposerState::sendOnce() {
  if (sending_) co_return false;
  QPointer<FeedbackComposerState> self(this);
  if (!feedbackSignedIn()) {
    if (hooks_.openAccountPage) co_await hooks_.openAccountPage();
    if (!self || !feedbackSignedIn()) co_return false;
  }
  const auto& user = user_data::accountService().currentUser();
  const std::string message = trimmed(messageText);
  // The account's name and email take precedence; the typed ones serve only where the account's
  // are missing or blank.
  std::string sender = user && !trimmed(user->username).empty() ? trimmed(user->username) : trimmed(name);
  std::string address = user && user->email && !trimmed(*user->email).empty() ? trimmed(*user->email) : trimmed(email);
  const std::string wechat = trimmed(wechatId);
  const std::vector<FeedbackPendingAttachment> attachments = composerAttachments();
  messageError_.reset();
  emailError_.reset();
  // An attachment without text is enough to send, and an empty email is accepted. Both checks run
  // before returning so that both errors can show together.
  if (message.empty() && attachments.empty()) messageError_ = page_.config.texts.required;
  if (!address.empty() && !isFeedbackEmail(address)) emailError_ = page_.config.texts.invalidEmail;
  if (messageError_ || emailError_) {
    notify();
    co_return false;
  }
  sending_ = true;
  notify();
  const base::DateTime sentAt = base::DateTime::now();
  std::exception_ptr failure;
  try {
    if (!conversation_) {
      const bool isPublic = page_.config.allowPublicPost && publicSwitch_;
      auto submitting = submitFeedbackEntry({.name = sender, .email = address, .wechatId = wechat, .text = message,
                                             .kind = kind_, .source = page_.source,
                                             .locale = hooks_.locale ? hooks_.locale() : std::string("en"),
                                             .attachments = attachments, .isPublic = isPublic});
      const std::string id = co_await std::move(submitting);
      // Thrown inside the try so that a missing id takes the ordinary failure path and the
      // composer keeps its content.
      if (id.empty()) throw std::runtime_error("Feedback ID was not returned.");
      if (!self) co_return false;
      FeedbackPost post{.objectId = id, .type = std::string(feedbackTypeCode(kind_)), .status = "new", .idea = message,
                        .createdAt = sentAt, .updatedAt = sentAt, .attachments = shownAttachments(attachments),
                        .isPublic = isPublic};
      // Removing an entry with the same id first keeps the post from being listed twice.
      std::erase_if(submissions_, [&id](const FeedbackPost& p) { return p.objectId == id; });
      submissions_.insert(submissions_.begin(), post);
      conversation_ = std::move(post);
      changed_ = true;
      clearFeedbackDraft();
    } else {
      auto posting = postFeedbackMessage(conversation_->objectId, message, attachments);
      co_await std::move(posting);
      if (!self) co_return false;
      // The new message is added to a local copy, which then replaces both the list entry and the
      // conversation, so it shows without waiting for the refresh.
      FeedbackPost post = *conversation_;
      post.status = "answered";
      post.updatedAt = sentAt;
      post.authorName.clear();
      post.locked = false;
      post.mine = false;
      post.readAt.reset();
      post.ideaEditedAt.reset();
      post.thread.push_back({.author = "user", .text = message, .time = sentAt,
                             .attachments = shownAttachments(attachments)});
      for (auto& listed : submissions_)
        if (listed.objectId == post.objectId) listed = post;
      conversation_ = std::move(post);
      changed_ = true;
    }
    // Reached only after success; a failed send leaves text and files in place for another try.
    messageText.clear();
    added_.clear();
    plan_.reset();
    messageError_.reset();
  } catch (const std::exception&) {
    // Kept for later because a coroutine may not co_await inside a catch handler, and the dialog
    // further down has to be awaited.
    failure = std::current_exception();
  }
  if (!self) co_return false;
  sending_ = false;
  notify();
  if (!failure) {
    if (hooks_.scrollToEnd) hooks_.scrollToEnd();
    co_await refreshConversation(conversation_->objectId);
    co_return false;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    platform::logLine("Feedback chat send failed (" + std::string(feedbackFailureKindName(classifyFeedbackFailure(failure))) +
                      "): " + error.what());
  }
  // A failed upload is copied out of its handler for the same reason; other failures are only
  // shown as a message.
  std::optional<FeedbackAttachmentUploadException> upload;
  try {
    std::rethrow_exception(failure);
  } catch (const FeedbackAttachmentUploadException& error) {
    upload = error;
  } catch (const std::exception&) {
    if (hooks_.showMessage) hooks_.showMessage(feedbackErrorMessage(page_.config.texts, failure));
  }
  if (!upload) co_return false;
  const bool accepted = hooks_.askSendWithoutFailed ? co_await hooks_.askSendWithoutFailed(*upload) : false;
  if (!accepted || !self) co_return false;
  // Files are matched by shared pointer, not by content, so a second file with equal bytes stays.
  // If nothing is left and the text is blank, the next round stops at the required-message check.
  for (const auto& failed : upload->failures()) {
    std::erase(added_, failed.attachment);
    std::erase(fixed_, failed.attachment);
    if (plan_ == failed.attachment) plan_.reset();
  }
  notify();
  co_return true;
}

QCoro::Task<> FeedbackComposerState::refreshConversation(std::string postId, bool force) {
  QPointer<FeedbackComposerState> self(this);
  std::vector<FeedbackPost> loaded;
  try {
    loaded = co_await listFeedbackSubmissions(100);
  } catch (const std::exception& error) {
    // Refreshing is a courtesy: the conversation shown stays as it is.
    platform::logLine(std::string("feedback: refreshing the conversation failed: ") + error.what());
    co_return;
  }
  if (!self) co_return;
  const auto found = std::find_if(loaded.begin(), loaded.end(), [&](const FeedbackPost& p) { return p.objectId == postId; });
  if (found == loaded.end()) co_return;
  // A server copy with 3 messages does not replace a shown conversation with 4, which would make a
  // just-sent message vanish; with 4 against 4 the server's copy is taken.
  if (!force && conversation_ && conversation_->objectId == postId && messageCount(*found) < messageCount(*conversation_))
    co_return;
  // Copied before the erase, which invalidates the iterator; the post then leads the list.
  FeedbackPost server = *found;
  loaded.erase(found);
  loaded.insert(loaded.begin(), server);
  conversation_ = std::move(server);
  submissions_ = std::move(loaded);
  notify();
}

}  // namespace orvane::community
