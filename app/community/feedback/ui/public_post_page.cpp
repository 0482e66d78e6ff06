/*
 * Shows one public post with its thread, driven by a state object that holds the post, the rows
 * and the reply draft. The constructor makes the widgets that last as long as the page; rebuild()
 * then refills the title and timeline and picks the widget at the bottom. It runs at the end of
 * construction, after each stateChanged and after a sign-in. Callbacks that may outlive the page
 * hold a QPointer and test it first.
 */
#include "community/feedback/ui/public_post_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_sign_in.h"
#include "community/feedback/ui/chat_composer.h"
#include "community/feedback/ui/chat_timeline_view.h"
#include "community/feedback/ui/conversation_frame.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::community {
namespace {

// The label of a post's kind code; an unknown code reads as general feedback.
QString postKindLabel(const FeedbackFormTexts& t, const std::string& code) {
  return feedbackKindText(t, feedbackTypeFromCode(code).value_or(FeedbackType::generalFeedback));
}

}  // namespace

PublicPostPage::PublicPostPage(FeedbackPost post, FeedbackFormConfig config, QWidget* parent) : QWidget(parent) {
  setObjectName("feedback-public-post");
  // The texts and the message function are copied out here because config is moved into the state
  // just below. From then on the configuration is read through state_->config().
  const FeedbackFormTexts t = config.texts;
  const auto show = config.showMessage;
  QPointer<PublicPostPage> page(this);
  state_ = new PublicPostPageState(
      std::move(post), std::move(config),
      [page, show](const QString& text) {
        if (page && show) show(page, text);
      },
      this);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 0, 8, 0);
  title_ = new QHBoxLayout;
  bar->addLayout(title_, 1);
  // The per-post action: whether the viewer watches the thread.
  if (const auto& build = state_->config().postNotificationsButton) bar->addWidget(build(state_->shownPost()));
  layout->addLayout(bar);
  auto* body = new QWidget;
  rows_ = new QVBoxLayout(body);
  rows_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body, 1);

  const FeedbackFormConfig& shownConfig = state_->config();
  // A closed thread takes precedence over the signed-out state (rebuild).
  locked_ = chatNoticeBar(shownConfig, "feedback-post-locked", "lock", t.locked);
  signIn_ = chatNoticeBar(shownConfig, "feedback-post-sign-in", "account_circle", t.signInToReply, t.signInAction, [page] {
    // The page is a parameter, kept in the coroutine's frame while it waits.
    platform::runDetached([](QPointer<PublicPostPage> page) -> QCoro::Task<> {
      // The rebuild after the wait asks feedbackSignedIn() again, which is what swaps the sign-in
      // notice for the composer.
      co_await openSignInFromFeedback(page);
      if (page) page->rebuild();
    }(page));
  });
  composer_ = new ChatComposer(shownConfig);
  // Keeps the draft in the state current with each edit, so that a rebuild while the user types
  // finds both texts equal and leaves the field alone.
  connect(composer_->textField(), &QPlainTextEdit::textChanged, this,
          [this] { state_->replyText = composer_->textField()->toPlainText().toStdString(); });
  for (QWidget* bottom : std::initializer_list<QWidget*>{locked_, signIn_, composer_}) layout->addWidget(bottom);
  connect(state_, &PublicPostPageState::stateChanged, this, &PublicPostPage::rebuild);
  // Tells the state whether the user is really looking at this page: it must be visible and also
  // be the page of the navigator's current route. With another route on top the answer is false.
  state_->setShownOnTop([page] {
    if (!page || !page->isVisible()) return false;
    const platform::ui::Navigator* navigator = platform::ui::Navigator::of(page);
    return navigator && navigator->currentRoute() && navigator->currentRoute()->page() == page;
  });
  // Runs before the refresh, so that the post handed in is on screen while the newer one is being
  // read.
  rebuild();
  // Opened from the board, the post is read again at once.
  platform::runDetached(state_->refresh());
}

// Brings the widgets in line with the state. Title and timeline are deleted and made anew, while
// the bottom widgets are kept and only adjusted, so the reply field holds on to its cursor.
void PublicPostPage::rebuild() {
  const FeedbackFormTexts& t = state_->config().texts;
  const FeedbackPost& post = state_->shownPost();
  // Taking an item out of a layout leaves its widget alive, so the widget is deleted first, while
  // the item can still name it, and then the item.
  while (QLayoutItem* item = title_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QWidget* title = chatTitle(state_->config(), postKindLabel(t, post.type), feedbackKindIconName(post.type));
  title->findChild<QLabel*>("feedback-title")->setObjectName("feedback-post-title");
  title_->addWidget(title);
  while (rows_->count() > 0) {
    QLayoutItem* item = rows_->takeAt(0);
    delete item->widget();
    delete item;
  }
  QPointer<PublicPostPage> self(this);
  // Deleting the opening message takes the post off the board: the page
  // closes and the board reloads.
  ConversationMessageActions actions{.ideaId = post.objectId, .isPublic = true, .onChanged = [self](bool openingDeleted) {
                                       if (!self) return;
                                       if (openingDeleted) {
                                         if (auto* navigator = platform::ui::Navigator::of(self)) navigator->pop(true);
                                         return;
                                       }
                                       // A change that leaves the opening message in place only
                                       // needs the thread read again.
                                       platform::runDetached(self->state_->refresh());
                                     }};
  rows_->addWidget(new ChatTimeline(state_->config(), state_->rows(), std::move(actions)));
  // One of the three bottom widgets shows at a time. A locked post shows the closed notice whether
  // or not the viewer is signed in; an open one shows the sign-in notice or the composer.
  locked_->setVisible(post.locked);
  signIn_->setVisible(!post.locked && !feedbackSignedIn());
  composer_->setVisible(!post.locked && feedbackSignedIn());
  // Written only when the texts differ, as after the state has changed the draft itself:
  // setPlainText would otherwise reset the cursor and the undo history on each rebuild.
  if (composer_->textField()->toPlainText().toStdString() != state_->replyText)
    composer_->textField()->setPlainText(QString::fromStdString(state_->replyText));
  // Replies here are text only: no public switch, no attachments, no error line.
  composer_->setInputs(ChatComposerInputs{.hint = t.replyHint, .busy = state_->sending(), .onSend = [self] {
                                            if (self) platform::runDetached(self->state_->sendReply());
                                          }});
}

}  // namespace orvane::community
