#include "community/feedback/ui/feedback_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/dialogs/app_dialogs.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_sign_in.h"
#include "community/feedback/core/submission_summary.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/chat_timeline_view.h"
#include "common/widgets/sheets/result_sheet.h"
#include "community/feedback/ui/submissions_list.h"
#include "community/feedback/ui/upload_failed_dialog.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"

namespace orvane::community {
namespace {

QString kindLabel(const FeedbackFormTexts& t, FeedbackType kind) {
  switch (kind) {
    case FeedbackType::generalFeedback: return t.kindGeneral;
    case FeedbackType::newCardIdea: return t.kindNewCard;
    case FeedbackType::cameraReport: return t.kindCameraReport;
    case FeedbackType::bugReport: return t.kindBug;
    case FeedbackType::featureSuggestion: return t.kindFeature;
    case FeedbackType::translationSuggestion: return t.kindTranslation;
  }
  return t.kindGeneral;
}

// The kind label of a stored post's code; an unknown code shows as it is.
QString codeLabel(const FeedbackFormTexts& t, const std::string& code) {
  const auto kind = feedbackTypeFromCode(code);
  return kind ? kindLabel(t, *kind) : QString::fromStdString(code);
}

// The guide of a kind; a missing guide falls back to the kind's hint.
QString guideText(const FeedbackFormTexts& t, FeedbackType kind) {
  const auto either = [](const QString& guide, const QString& hint) { return guide.isEmpty() ? hint : guide; };
  switch (kind) {
    case FeedbackType::bugReport: return either(t.guideBug, t.hintBug);
    case FeedbackType::featureSuggestion: return either(t.guideFeature, t.hintFeature);
    case FeedbackType::generalFeedback: return either(t.guideGeneral, t.hintGeneral);
    case FeedbackType::newCardIdea: return either(t.guideNewCard, t.hintCardIdea);
    case FeedbackType::cameraReport: return t.hintCameraReport;
    case FeedbackType::translationSuggestion: return t.hintGeneral;
  }
  return t.hintGeneral;
}

std::string interfaceLocale() {
  const auto& hooks = feedbackRootHooksPort.get();
  std::string tag = hooks.chosenLocaleTag ? hooks.chosenLocaleTag() : std::string("en");
  std::replace(tag.begin(), tag.end(), '-', '_');
  return tag;
}

QLabel* errorLabel(const char* id, const QColor& colour) {
  auto* label = new QLabel;
  label->setObjectName(id);
  label->setStyleSheet(QString("color: %1;").arg(colour.name()));
  label->hide();
  return label;
}

}  // namespace

FeedbackPage::FeedbackPage(FeedbackFormPage page, QWidget* parent) : QWidget(parent) {
  setObjectName("feedback-page");
  const FeedbackFormConfig config = page.config;
  const FeedbackFormTexts& t = config.texts;
  QPointer<FeedbackPage> self(this);
  FeedbackComposerHooks hooks{
      .openAccountPage = [self]() -> QCoro::Task<> {
        if (self) co_await openSignInFromFeedback(self);
      },
      .askSendWithoutFailed = [self, config](const FeedbackAttachmentUploadException& failure) -> QCoro::Task<bool> {
        if (!self) co_return false;
        const FeedbackAttachmentUploadException copy = failure;
        const nlohmann::json choice =
            co_await common::showAdaptiveDialog([config, copy] { return uploadFailedDialog(config, copy); }, self, true);
        co_return choice.is_boolean() && choice.get<bool>();
      },
      .showMessage = [self, config](const QString& text) { if (self && config.showMessage) config.showMessage(self, text); },
      .locale = interfaceLocale,
      .scrollToEnd = {},
  };
  state_ = new FeedbackComposerState(std::move(page), std::move(hooks), this);

  const FeedbackFormColors& c = config.colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  if (c.background.isValid()) palette.setColor(QPalette::Window, c.background);
  if (c.text.isValid()) palette.setColor(QPalette::WindowText, c.text);
  setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel;
  title_->setObjectName("feedback-title");
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet("font-weight: bold; font-size: 16px;");
  auto* bar = new QHBoxLayout;
  back_ = new QPushButton("\u2039");
  back_->setObjectName("feedback-back-to-list");
  back_->setToolTip(t.submissionsTitle);
  myConversations_ = new QPushButton(t.submissionsTitle);
  myConversations_->setObjectName("feedback-my-conversations");
  newConversation_ = new QPushButton(t.newConversation);
  newConversation_->setObjectName("feedback-new-conversation");
  bar->addWidget(back_);
  bar->addWidget(title_, 1);
  bar->addWidget(newConversation_);
  bar->addWidget(myConversations_);
  layout->addLayout(bar);
  connect(back_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->backToList()); });
  connect(newConversation_, &QPushButton::clicked, this, [this] { state_->newConversation(); });
  connect(myConversations_, &QPushButton::clicked, this, [this] { platform::runDetached(openSubmissionsSheet()); });

  kinds_ = new QComboBox;
  kinds_->setObjectName("feedback-kind");
  for (FeedbackType kind : state_->offeredKinds()) kinds_->addItem(kindLabel(t, kind), static_cast<int>(kind));
  connect(kinds_, &QComboBox::activated, this,
          [this](int index) { state_->setKind(static_cast<FeedbackType>(kinds_->itemData(index).toInt())); });
  layout->addWidget(kinds_);
  guide_ = new QLabel;
  guide_->setObjectName("feedback-guide");
  guide_->setWordWrap(true);
  layout->addWidget(guide_);
  signInHint_ = new QLabel(t.signInSuggestion);
  signInHint_->setObjectName("feedback-sign-in-hint");
  signInHint_->setWordWrap(true);
  layout->addWidget(signInHint_);

  auto* timelineHost = new QWidget;
  timelineHost->setObjectName("feedback-timeline");
  timeline_ = new QVBoxLayout(timelineHost);
  timeline_->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(timelineHost, 1);

  attachments_ = new QHBoxLayout;
  layout->addLayout(attachments_);
  auto* addRow = new QHBoxLayout;
  addImage_ = new QPushButton(t.addImage);
  addImage_->setObjectName("feedback-add-image");
  addFile_ = new QPushButton(t.addFile);
  addFile_->setObjectName("feedback-add-file");
  attachPlan_ = new QPushButton(config.plan.label);
  attachPlan_->setObjectName("feedback-attach-plan");
  for (QPushButton* button : {addImage_, addFile_, attachPlan_}) addRow->addWidget(button);
  addRow->addStretch();
  layout->addLayout(addRow);
  public_ = new QCheckBox(t.publicChoice);
  public_->setObjectName("feedback-public");
  layout->addWidget(public_);
  connect(addImage_, &QPushButton::clicked, this, [this] { platform::runDetached(addPicked(true)); });
  connect(addFile_, &QPushButton::clicked, this, [this] { platform::runDetached(addPicked(false)); });
  connect(attachPlan_, &QPushButton::clicked, this, [this] { platform::runDetached(attachPlan()); });
  connect(public_, &QCheckBox::clicked, this, [this, t](bool on) {
    if (on && !feedbackSignedIn()) {
      public_->setChecked(false);
      if (state_->page().config.showMessage) state_->page().config.showMessage(this, t.publicNeedsSignIn);
      QPointer<FeedbackPage> page(this);
      platform::runDetached([page]() -> QCoro::Task<> {
        co_await openSignInFromFeedback(page);
        if (page && feedbackSignedIn()) page->state_->setPublicSwitch(true);
      }());
      return;
    }
    state_->setPublicSwitch(on);
  });

  message_ = new QPlainTextEdit;
  message_->setObjectName("feedback-message");
  message_->setMaximumHeight(90);
  message_->setPlainText(QString::fromStdString(state_->messageText));
  connect(message_, &QPlainTextEdit::textChanged, this,
          [this] { state_->messageText = message_->toPlainText().toStdString(); });
  layout->addWidget(message_);
  messageError_ = errorLabel("feedback-message-error", c.bad.isValid() ? c.bad : QColor("#c62828"));
  emailError_ = errorLabel("feedback-email-error", c.bad.isValid() ? c.bad : QColor("#c62828"));
  layout->addWidget(messageError_);
  layout->addWidget(emailError_);
  auto* sendRow = new QHBoxLayout;
  auto* progress = new QProgressBar;
  progress->setRange(0, 0);  // runs while sending
  progress->setTextVisible(false);
  progress->setMaximumWidth(160);
  sendingLabel_ = progress;
  sendingLabel_->setObjectName("feedback-sending");
  sendRow->addWidget(sendingLabel_);
  sendRow->addStretch();
  send_ = new QPushButton(t.send);
  send_->setObjectName("feedback-send");
  sendRow->addWidget(send_);
  layout->addLayout(sendRow);
  connect(send_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->send()); });

  connect(state_, &FeedbackComposerState::stateChanged, this, &FeedbackPage::rebuild);
  state_->setShownOnTop([self] {
    if (!self || !self->isVisible()) return false;
    const platform::ui::Navigator* navigator = platform::ui::Navigator::of(self);
    return navigator && navigator->currentRoute() && navigator->currentRoute()->page() == self;
  });
  rebuild();
  if (state_->listMode()) platform::runDetached(state_->loadSubmissions());
}

SubmissionsListInputs FeedbackPage::listInputs(std::function<void(const FeedbackPost&)> onOpen) const {
  const FeedbackFormTexts t = state_->page().config.texts;
  std::map<std::string, int> unread = state_->unreadByPost();
  return {.posts = state_->submissions(),
          .loading = state_->submissionsLoading(),
          .errorText = state_->submissionsError(),
          .unreadByPost = std::move(unread),
          .kindLabel = [t](const std::string& code) { return codeLabel(t, code); },
          .onOpen = std::move(onOpen),
          .onNew = {}};
}

QCoro::Task<> FeedbackPage::openSubmissionsSheet() {
  QPointer<FeedbackPage> self(this);
  if (state_->submissions().empty() && !state_->submissionsLoading()) co_await state_->loadSubmissions();
  if (!self) co_return;
  const FeedbackFormConfig config = state_->page().config;
  // The sheet shows the list as it is now; choosing a post closes it with its index.
  const SubmissionsListInputs inputs = listInputs({});
  const nlohmann::json chosen = co_await common::showResultSheetJson(this, [config, inputs]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName("feedback-submissions-sheet");
    sheet->setMinimumHeight(360);
    auto* column = new QVBoxLayout(sheet);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(config.texts.submissionsTitle);
    title->setStyleSheet("font-weight: bold;");
    auto* close = new QPushButton("\u2715");
    close->setObjectName("feedback-submissions-close");
    header->addWidget(title, 1);
    header->addWidget(close);
    column->addLayout(header);
    QPointer<QWidget> shown(sheet);
    SubmissionsListInputs live = inputs;
    const std::vector<FeedbackPost> posts = inputs.posts;
    live.onOpen = [shown, posts](const FeedbackPost& post) {
      const auto at = std::find_if(posts.begin(), posts.end(), [&](const FeedbackPost& p) { return p.objectId == post.objectId; });
      if (shown && at != posts.end()) platform::ui::Navigator::of(shown)->pop(static_cast<int>(at - posts.begin()));
    };
    column->addWidget(submissionsList(config, std::move(live)), 1);
    QObject::connect(close, &QPushButton::clicked, sheet, [shown] {
      if (shown) platform::ui::Navigator::of(shown)->pop();
    });
    return sheet;
  });
  if (!self || !chosen.is_number_integer()) co_return;
  const int index = chosen.get<int>();
  if (index >= 0 && index < static_cast<int>(inputs.posts.size())) state_->openConversation(inputs.posts[index]);
}

void FeedbackPage::rebuild() {
  const FeedbackFormTexts& t = state_->page().config.texts;
  const auto& conversation = state_->conversation();
  const bool busy = state_->sending();
  title_->setText(conversation ? codeLabel(t, conversation->type) : t.title);
  kinds_->setVisible(!conversation);
  guide_->setVisible(!conversation);
  const int index = kinds_->findData(static_cast<int>(state_->selectedKind()));
  if (index >= 0) kinds_->setCurrentIndex(index);
  // A kind's input hint closes with "..."; as a guide it ends in a full stop.
  guide_->setText(QString::fromStdString(trimGuideText(guideText(t, state_->selectedKind()).toStdString())));
  signInHint_->setVisible(!conversation && !feedbackSignedIn());
  kinds_->setEnabled(!busy);

  while (timeline_->count() > 0) {
    QLayoutItem* item = timeline_->takeAt(0);
    delete item->widget();
    delete item;
  }
  const bool hasReplyThread = state_->page().replyTo.has_value();
  back_->setVisible(state_->page().listMode && conversation.has_value());
  newConversation_->setVisible(state_->listMode() || (conversation && state_->openedFromList() && !hasReplyThread));
  newConversation_->setEnabled(!busy);
  myConversations_->setVisible(!state_->listMode() && !hasReplyThread && (!conversation || state_->openedFromList()) &&
                               !state_->page().listMode);
  myConversations_->setEnabled(!state_->submissionsLoading());
  if (state_->listMode()) {
    title_->setText(t.submissionsTitle);
    kinds_->hide();
    guide_->hide();
    QPointer<FeedbackPage> self(this);
    SubmissionsListInputs inputs = listInputs([self](const FeedbackPost& post) {
      if (self) self->state_->openConversation(post);
    });
    if (!busy) inputs.onNew = [self] { if (self) self->state_->newConversation(); };
    timeline_->addWidget(submissionsList(state_->page().config, std::move(inputs)));
  }
  std::optional<ConversationMessageActions> actions;
  if (conversation) {
    QPointer<FeedbackPage> self(this);
    actions = ConversationMessageActions{
        .ideaId = conversation->objectId, .isPublic = conversation->isPublic, .onChanged = [self](bool) {
          if (!self || !self->state_->conversation()) return;
          platform::runDetached(self->state_->refreshConversation(self->state_->conversation()->objectId, true));
        }};
  }
  if (!state_->listMode()) {
    timeline_->addWidget(new ChatTimeline(state_->page().config,
                                          conversation ? messagesOfPost(*conversation) : std::vector<ChatTimelineMessage>{},
                                          actions));
  }

  while (attachments_->count() > 0) {
    QLayoutItem* item = attachments_->takeAt(0);
    delete item->widget();
    delete item;
  }
  const auto list = state_->composerAttachments();
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* chip = new QPushButton(QString::fromStdString(list[i]->name) + (i < state_->shownFixedCount() ? "" : "  ✕"));
    chip->setObjectName(QString("feedback-attachment-%1").arg(i));
    chip->setFlat(true);
    chip->setEnabled(!busy);
    connect(chip, &QPushButton::clicked, this, [this, i] { state_->removeAttachment(i); });
    attachments_->addWidget(chip);
  }
  attachments_->addStretch();

  public_->setChecked(state_->publicSwitch() && feedbackSignedIn());
  message_->setPlaceholderText(conversation ? t.replyHint : t.messageHint);
  if (message_->toPlainText().toStdString() != state_->messageText)
    message_->setPlainText(QString::fromStdString(state_->messageText));
  messageError_->setText(state_->messageError().value_or(QString()));
  messageError_->setVisible(state_->messageError().has_value());
  emailError_->setText(state_->emailError().value_or(QString()));
  emailError_->setVisible(state_->emailError().has_value());
  for (QWidget* control : std::initializer_list<QWidget*>{message_, addImage_, addFile_, attachPlan_, public_, send_})
    control->setEnabled(!busy);
  attachPlan_->setEnabled(!busy && !attaching_);
  sendingLabel_->setVisible(busy);
  // The list of submissions has no composer below it.
  const bool composing = !state_->listMode();
  for (QWidget* control : std::initializer_list<QWidget*>{message_, addImage_, addFile_, attachPlan_, send_}) {
    control->setVisible(composing);
  }
  public_->setVisible(composing && !conversation && state_->allowsPublicPost());
}

QCoro::Task<> FeedbackPage::addPicked(bool images) {
  const int room = state_->remainingAttachmentRoom();
  if (room <= 0) co_return;
  QPointer<FeedbackPage> self(this);
  const FeedbackFormConfig& config = state_->page().config;
  const auto& picker = images ? config.pickImages : config.pickFiles;
  std::vector<ImageAttachment> picked;
  bool failed = !picker;
  if (picker) {
    try {
      picked = co_await picker(this, room);
    } catch (const std::exception&) {
      failed = true;
    }
  }
  if (!self) co_return;
  if (failed) {
    if (config.showMessage) config.showMessage(this, config.texts.sendFailed);
    co_return;
  }
  if (picked.empty()) co_return;
  if (state_->addPicked(std::move(picked)) && config.showMessage) config.showMessage(this, config.texts.tooLarge);
  message_->setFocus();
}

QCoro::Task<> FeedbackPage::attachPlan() {
  if (attaching_) co_return;
  QPointer<FeedbackPage> self(this);
  const FeedbackFormConfig config = state_->page().config;
  attaching_ = true;
  rebuild();
  std::optional<QString> message;
  try {
    std::optional<ImageAttachment> plan = config.plan.currentPlan ? co_await config.plan.currentPlan() : std::nullopt;
    if (!self) co_return;
    if (!plan) {
      message = config.plan.noneMessage;
    } else {
      state_->setPlanAttachment(std::move(*plan));
      message = config.plan.attachedLabel;
    }
  } catch (const std::exception&) {
    message = config.texts.sendFailed;
  }
  if (!self) co_return;
  attaching_ = false;
  rebuild();
  if (message && config.showMessage) config.showMessage(this, *message);
}

}  // namespace orvane::community
