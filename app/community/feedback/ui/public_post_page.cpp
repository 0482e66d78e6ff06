#include "community/feedback/ui/public_post_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_sign_in.h"
#include "community/feedback/ui/chat_timeline_view.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::community {
namespace {

// The label of a post's kind code; an unknown code reads as general feedback.
QString postKindLabel(const FeedbackFormTexts& t, const std::string& code) {
  const auto kind = feedbackTypeFromCode(code);
  switch (kind.value_or(FeedbackType::generalFeedback)) {
    case FeedbackType::generalFeedback: return t.kindGeneral;
    case FeedbackType::newCardIdea: return t.kindNewCard;
    case FeedbackType::cameraReport: return t.kindCameraReport;
    case FeedbackType::bugReport: return t.kindBug;
    case FeedbackType::featureSuggestion: return t.kindFeature;
    case FeedbackType::translationSuggestion: return t.kindTranslation;
  }
  return t.kindGeneral;
}

QWidget* noticeBar(const char* id, const QString& text, QPushButton* action = nullptr) {
  auto* bar = new QWidget;
  bar->setObjectName(id);
  auto* layout = new QHBoxLayout(bar);
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  layout->addWidget(label, 1);
  if (action) {
    layout->addWidget(action);
  } else {
    bar->setMinimumHeight(40);  // a bar without a button keeps its height
  }
  return bar;
}

}  // namespace

PublicPostPage::PublicPostPage(FeedbackPost post, FeedbackFormConfig config, QWidget* parent) : QWidget(parent) {
  setObjectName("feedback-public-post");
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
  title_ = new QLabel;
  title_->setObjectName("feedback-post-title");
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet("font-weight: bold; font-size: 16px;");
  layout->addWidget(title_);
  auto* body = new QWidget;
  rows_ = new QVBoxLayout(body);
  rows_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(body, 1);

  locked_ = noticeBar("feedback-post-locked", t.locked);
  auto* signInAction = new QPushButton(t.signInAction);
  connect(signInAction, &QPushButton::clicked, this, [this] {
    QPointer<PublicPostPage> self(this);
    platform::runDetached([self]() -> QCoro::Task<> {
      co_await openSignInFromFeedback(self);
      if (self) self->rebuild();
    }());
  });
  signIn_ = noticeBar("feedback-post-sign-in", t.signInToReply, signInAction);
  composer_ = new QWidget;
  auto* composerRow = new QHBoxLayout(composer_);
  reply_ = new QLineEdit;
  reply_->setObjectName("feedback-post-reply");
  reply_->setPlaceholderText(t.replyHint);
  send_ = new QPushButton(t.send);
  send_->setObjectName("feedback-post-send");
  composerRow->addWidget(reply_, 1);
  composerRow->addWidget(send_);
  connect(reply_, &QLineEdit::textChanged, this, [this](const QString& text) { state_->replyText = text.toStdString(); });
  connect(reply_, &QLineEdit::returnPressed, send_, &QPushButton::click);
  connect(send_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->sendReply()); });
  for (QWidget* bottom : {locked_, signIn_, composer_}) layout->addWidget(bottom);
  connect(state_, &PublicPostPageState::stateChanged, this, &PublicPostPage::rebuild);
  state_->setShownOnTop([page] {
    if (!page || !page->isVisible()) return false;
    const platform::ui::Navigator* navigator = platform::ui::Navigator::of(page);
    return navigator && navigator->currentRoute() && navigator->currentRoute()->page() == page;
  });
  rebuild();
  // Opened from the board, the post is read again at once.
  platform::runDetached(state_->refresh());
}

void PublicPostPage::rebuild() {
  const FeedbackFormTexts& t = state_->config().texts;
  const FeedbackPost& post = state_->shownPost();
  title_->setText(postKindLabel(t, post.type));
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
                                       platform::runDetached(self->state_->refresh());
                                     }};
  rows_->addWidget(new ChatTimeline(state_->config(), state_->rows(), std::move(actions)));
  locked_->setVisible(post.locked);
  signIn_->setVisible(!post.locked && !feedbackSignedIn());
  composer_->setVisible(!post.locked && feedbackSignedIn());
  if (reply_->text().toStdString() != state_->replyText) reply_->setText(QString::fromStdString(state_->replyText));
  reply_->setEnabled(!state_->sending());
  send_->setEnabled(!state_->sending());
}

}  // namespace orvane::community
