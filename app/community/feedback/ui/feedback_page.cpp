/*
 * The form's page, which shows either the list of submissions, one conversation or the start of a
 * new one, with the composer below the latter two. What the user does goes to the composer state,
 * whose change signal runs `rebuild`; that makes the title and timeline anew and only updates the
 * bar buttons and the composer. The flag for a running attachment choice is kept by the page
 * itself, so the code that changes it must call `rebuild` too. Work that waits holds a guarded
 * pointer and tests it afterwards, because the page can be closed in the meantime.
 */
#include "community/feedback/ui/feedback_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/dialogs/app_dialogs.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_sign_in.h"
#include "community/feedback/core/submission_summary.h"
#include "community/feedback/ports.h"
#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/ui/chat_composer.h"
#include "community/feedback/ui/chat_timeline_view.h"
#include "community/feedback/ui/conversation_frame.h"
#include "common/widgets/sheets/result_sheet.h"
#include "community/feedback/ui/submissions_list.h"
#include "community/feedback/ui/upload_failed_dialog.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"

namespace orvane::community {
namespace {

// The kind label of a stored post's code; an unknown code shows as it is.
QString codeLabel(const FeedbackFormTexts& t, const std::string& code) {
  const auto kind = feedbackTypeFromCode(code);
  return kind ? feedbackKindText(t, *kind) : QString::fromStdString(code);
}

// The guide of a kind; a missing guide falls back to the kind's hint.
QString guideText(const FeedbackFormTexts& t, FeedbackType kind) {
  const auto either = [](const QString& guide, const QString& hint) { return guide.isEmpty() ? hint : guide; };
  switch (kind) {
    case FeedbackType::bugReport: return either(t.guideBug, t.hintBug);
    case FeedbackType::featureSuggestion: return either(t.guideFeature, t.hintFeature);
    case FeedbackType::generalFeedback: return either(t.guideGeneral, t.hintGeneral);
    case FeedbackType::newCardIdea: return either(t.guideNewCard, t.hintCardIdea);
    // Camera reports and translation suggestions have no guide text of their own, so they go
    // straight to a hint; translation suggestions borrow the general one.
    case FeedbackType::cameraReport: return t.hintCameraReport;
    case FeedbackType::translationSuggestion: return t.hintGeneral;
  }
  // Reached only by a value outside the cases above, which an enum can hold after a cast.
  return t.hintGeneral;
}

// The locale in underscore form: a chosen tag "pt-BR" becomes "pt_BR". Without a hook for the
// chosen language it is "en". The state receives the function, not its result, so it can ask again
// after a language change.
std::string interfaceLocale() {
  const auto& hooks = feedbackRootHooksPort.get();
  std::string tag = hooks.chosenLocaleTag ? hooks.chosenLocaleTag() : std::string("en");
  std::replace(tag.begin(), tag.end(), '-', '_');
  return tag;
}

// Starts hidden, so the layout gives it no room until there is an error to show. The label has no
// parent until the caller adds it to a layout.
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
  // A copy, because `page` is moved into the state further down while the texts and colours are
  // still read from here until the end of the constructor.
  const FeedbackFormConfig config = page.config;
  const FeedbackFormTexts& t = config.texts;
  QPointer<FeedbackPage> self(this);
  FeedbackComposerHooks hooks{
      .openAccountPage = [self]() -> QCoro::Task<> {
        if (self) co_await openSignInFromFeedback(self);
      },
      .askSendWithoutFailed = [self, config](const FeedbackAttachmentUploadException& failure) -> QCoro::Task<bool> {
        if (!self) co_return false;
        // The failure arrives by reference, so it is copied before the wait; the dialog's builder
        // then takes its own copy and does not depend on how long the caller keeps the original.
        const FeedbackAttachmentUploadException copy = failure;
        const nlohmann::json choice =
            co_await common::showAdaptiveDialog([config, copy] { return uploadFailedDialog(config, copy); }, self, true);
        // Only an explicit true sends without the failed files. A dialog closed in another way
        // gives no boolean and counts as no.
        co_return choice.is_boolean() && choice.get<bool>();
      },
      .showMessage = [self, config](const QString& text) { if (self && config.showMessage) config.showMessage(self, text); },
      .locale = interfaceLocale,
      .scrollToEnd = {},
  };
  // Must exist before the widgets below, which read its text and connect to it. As a child of the
  // page it is deleted with the page.
  state_ = new FeedbackComposerState(std::move(page), std::move(hooks), this);

  const FeedbackFormColors& c = config.colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  // An invalid colour leaves the palette entry as it was, so the page then keeps the look it
  // already has.
  if (c.background.isValid()) palette.setColor(QPalette::Window, c.background);
  if (c.text.isValid()) palette.setColor(QPalette::WindowText, c.text);
  setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 6, 0, 0);
  auto* bar = new QHBoxLayout;
  bar_ = bar;
  bar->setContentsMargins(8, 0, 8, 0);
  back_ = new QPushButton(platform::ui::materialIcon("arrow_back"));
  back_->setFont(platform::ui::materialIconFont(20));
  back_->setFlat(true);
  back_->setObjectName("feedback-back-to-list");
  back_->setToolTip(t.submissionsTitle);
  myConversations_ = new QPushButton(platform::ui::materialIcon("forum"));
  myConversations_->setObjectName("feedback-my-conversations");
  myConversations_->setToolTip(t.submissionsTitle);
  newConversation_ = new QPushButton(platform::ui::materialIcon("edit"));
  newConversation_->setObjectName("feedback-new-conversation");
  newConversation_->setToolTip(t.newConversation);
  for (QPushButton* action : {myConversations_, newConversation_}) {
    action->setFont(platform::ui::materialIconFont(20));
    action->setFlat(true);
  }
  // An empty row that `rebuild` fills with the current title. It gets the stretch in the bar,
  // which pushes the actions to the far side.
  titleHost_ = new QHBoxLayout;
  titleHost_->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(back_);
  bar->addLayout(titleHost_, 1);
  bar->addWidget(newConversation_);
  bar->addWidget(myConversations_);
  layout->addLayout(bar);
  connect(back_, &QPushButton::clicked, this, [this] { platform::runDetached(state_->backToList()); });
  connect(newConversation_, &QPushButton::clicked, this, [this] { state_->newConversation(); });
  connect(myConversations_, &QPushButton::clicked, this, [this] { platform::runDetached(openSubmissionsSheet()); });

  auto* timelineHost = new QWidget;
  timelineHost->setObjectName("feedback-timeline");
  timeline_ = new QVBoxLayout(timelineHost);
  timeline_->setContentsMargins(0, 0, 0, 0);
  timeline_->setSpacing(0);
  layout->addWidget(timelineHost, 1);

  emailError_ = errorLabel("feedback-email-error", c.bad.isValid() ? c.bad : QColor("#c62828"));
  emailError_->setContentsMargins(14, 0, 14, 0);
  layout->addWidget(emailError_);
  // Made once and kept through every rebuild, so the text field does not lose its cursor or focus
  // when the content above it is replaced.
  composer_ = new ChatComposer(config);
  // The text is filled in before the change signal is connected, so the opening text is not
  // written straight back to the state. From then on each edit is copied to `messageText`, which
  // `rebuild` compares with the field.
  composer_->textField()->setPlainText(QString::fromStdString(state_->messageText));
  connect(composer_->textField(), &QPlainTextEdit::textChanged, this,
          [this] { state_->messageText = composer_->textField()->toPlainText().toStdString(); });
  layout->addWidget(composer_);

  connect(state_, &FeedbackComposerState::stateChanged, this, &FeedbackPage::rebuild);
  // Visible alone is not enough: the page must also be the one of the navigator's current route.
  // With another route current, the answer is no. The guarded pointer makes it no as well once the
  // page is gone.
  state_->setShownOnTop([self] {
    if (!self || !self->isVisible()) return false;
    const platform::ui::Navigator* navigator = platform::ui::Navigator::of(self);
    return navigator && navigator->currentRoute() && navigator->currentRoute()->page() == self;
  });
  // The first content is drawn by hand, since the change signal has only just been connected.
  // Submissions are loaded here only if the page starts with the list; otherwise the sheet fetches
  // them when it is opened.
  rebuild();
  if (state_->listMode()) platform::runDetached(state_->loadSubmissions());
}

// Takes a snapshot of the list for one display, used by both the page and the sheet. `onNew` is
// left empty, and the caller sets it where a new conversation may be started. The label function
// holds its own copy of the texts, so it does not depend on the state.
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
  // Fetches only when there is nothing to show and no load is running. If a load is already under
  // way, the sheet opens with the list as it stands and does not wait for it.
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
      // The sheet's result travels as JSON, so the post is sent back as its position in the
      // snapshot: choosing the third post returns 2. Both ends use the same snapshot, so the
      // position stays right even if the state's list changes while the sheet is open.
      const auto at = std::find_if(posts.begin(), posts.end(), [&](const FeedbackPost& p) { return p.objectId == post.objectId; });
      if (shown && at != posts.end()) platform::ui::Navigator::of(shown)->pop(static_cast<int>(at - posts.begin()));
    };
    column->addWidget(submissionsList(config, std::move(live)), 1);
    // Closing without a value gives a result that is no integer, which the check after the wait
    // takes as nothing chosen.
    QObject::connect(close, &QPushButton::clicked, sheet, [shown] {
      if (shown) platform::ui::Navigator::of(shown)->pop();
    });
    return sheet;
  });
  if (!self || !chosen.is_number_integer()) co_return;
  const int index = chosen.get<int>();
  if (index >= 0 && index < static_cast<int>(inputs.posts.size())) state_->openConversation(inputs.posts[index]);
}

// Switching off, or switching on while signed in, takes effect at once. Switching on while signed
// out first explains why, then opens the sign-in, and sets the switch only if the user really is
// signed in afterwards; a cancelled sign-in leaves it as it was.
void FeedbackPage::setPublic(bool on) {
  if (on && !feedbackSignedIn()) {
    const FeedbackFormConfig& config = state_->page().config;
    if (config.showMessage) config.showMessage(this, config.texts.publicNeedsSignIn);
    QPointer<FeedbackPage> page(this);
    // The page is a parameter, kept in the coroutine's frame while it waits.
    platform::runDetached([](QPointer<FeedbackPage> page) -> QCoro::Task<> {
      co_await openSignInFromFeedback(page);
      if (page && feedbackSignedIn()) page->state_->setPublicSwitch(true);
    }(page));
    return;
  }
  state_->setPublicSwitch(on);
}

// Brings the whole page in line with the state and may run at any time, also while a send or an
// attachment choice is in progress. It must therefore not rely on what was shown before.
void FeedbackPage::rebuild() {
  const FeedbackFormConfig& config = state_->page().config;
  const FeedbackFormTexts& t = config.texts;
  const auto& conversation = state_->conversation();
  const bool busy = state_->sending();
  const bool signedIn = feedbackSignedIn();
  QPointer<FeedbackPage> self(this);
  const auto signIn = [self] {
    if (self) platform::runDetached(openSignInFromFeedback(self));
  };

  // A layout item does not own its widget, so the two are deleted separately.
  while (QLayoutItem* item = titleHost_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (state_->listMode()) {
    titleHost_->addWidget(chatTitle(config, t.submissionsTitle));
  } else if (conversation) {
    titleHost_->addWidget(chatTitle(config, codeLabel(t, conversation->type), feedbackKindIconName(conversation->type)));
  } else {
    titleHost_->addWidget(chatTitle(config, t.title));
  }

  // The list has no post action, even if the state still holds a conversation.
  showPostAction(state_->listMode() ? std::nullopt : conversation);

  while (timeline_->count() > 0) {
    QLayoutItem* item = timeline_->takeAt(0);
    delete item->widget();
    delete item;
  }
  const bool hasReplyThread = state_->page().replyTo.has_value();
  // `page().listMode` says how the page was opened, `listMode()` what it shows now. Back appears
  // only when a page opened as a list is showing a conversation; a page opened otherwise reaches
  // the list through the sheet button instead, so the two buttons never show together.
  back_->setVisible(state_->page().listMode && conversation.has_value());
  newConversation_->setVisible(state_->listMode() || (conversation && state_->openedFromList() && !hasReplyThread));
  newConversation_->setEnabled(!busy);
  myConversations_->setVisible(!state_->listMode() && !hasReplyThread && (!conversation || state_->openedFromList()) &&
                               !state_->page().listMode);
  myConversations_->setEnabled(!state_->submissionsLoading());
  if (state_->listMode()) {
    if (!signedIn) timeline_->addWidget(signInBanner(config, !busy, signIn));
    SubmissionsListInputs inputs = listInputs([self](const FeedbackPost& post) {
      if (self) self->state_->openConversation(post);
    });
    // While a message is being sent the list gets no callback for a new conversation.
    if (!busy) inputs.onNew = [self] { if (self) self->state_->newConversation(); };
    timeline_->addWidget(submissionsList(config, std::move(inputs)), 1);
  }
  std::optional<ConversationMessageActions> actions;
  if (conversation) {
    actions = ConversationMessageActions{
        .ideaId = conversation->objectId, .isPublic = conversation->isPublic, .onChanged = [self](bool) {
          // The callback can arrive after the user has left the conversation, so it looks up the
          // current one again and refreshes that, not the post it was made for.
          if (!self || !self->state_->conversation()) return;
          platform::runDetached(self->state_->refreshConversation(self->state_->conversation()->objectId, true));
        }};
    const auto link = feedbackPublicLink(config.communityUrl, conversation->isPublic, conversation->objectId);
    if (config.allowPublicPost && link) timeline_->addWidget(publicLinkBar(config, *link));
  }
  if (!state_->listMode()) {
    // Stays empty for an existing conversation. A new one gets the topic chooser first, then the
    // camera if the form was opened with one, then the sign-in card for signed-out users.
    std::vector<QWidget*> start;
    if (!conversation) {
      // A kind's input hint closes with "..."; as a guide it ends in a full stop.
      start.push_back(chatTopicChooser(
          config, ChatTopicChooserInputs{.selected = state_->selectedKind(),
                                         .offered = state_->offeredKinds(),
                                         .guide = guideText(t, state_->selectedKind()),
                                         .enabled = !busy,
                                         .onSelect = [self](FeedbackType kind) {
                                           if (self) self->state_->setKind(kind);
                                         }}));
      if (state_->page().camera) start.push_back(cameraDetailsCard(config, *state_->page().camera));
      if (!signedIn) start.push_back(signInSuggestionCard(config, !busy, signIn));
    }
    timeline_->addWidget(new ChatTimeline(config,
                                          conversation ? messagesOfPost(*conversation) : std::vector<ChatTimelineMessage>{},
                                          actions, std::move(start)),
                         1);
  }

  // Written only when the two differ, because setPlainText resets the cursor and the undo history.
  // While the user types they are equal and the field is left alone; a text changed in the state
  // replaces the field's content.
  if (composer_->textField()->toPlainText().toStdString() != state_->messageText)
    composer_->textField()->setPlainText(QString::fromStdString(state_->messageText));
  // The public switch shows as off while signed out, whatever the state holds, and is offered only
  // for a new conversation.
  composer_->setInputs(ChatComposerInputs{
      .hint = conversation ? t.replyHint : t.messageHint,
      .showPublicToggle = !conversation && state_->allowsPublicPost(),
      .isPublic = state_->publicSwitch() && signedIn,
      .onPublicChanged = [self](bool on) { if (self) self->setPublic(on); },
      .attachments = state_->composerAttachments(),
      .fixedCount = state_->shownFixedCount(),
      .errorText = state_->messageError(),
      .busy = busy,
      .picking = attaching_,
      .onAdd = [self] { if (self) platform::runDetached(self->addAttachment()); },
      .onRemove = [self](std::size_t index) { if (self) self->state_->removeAttachment(index); },
      .onSend = [self] { if (self) platform::runDetached(self->state_->send()); },
  });
  emailError_->setText(state_->emailError().value_or(QString()));
  emailError_->setVisible(state_->emailError().has_value());
  // The list of submissions has no composer below it.
  composer_->setVisible(!state_->listMode());
}

// Runs on every rebuild but replaces the button only when the post changes, so the button keeps
// its own state in between. Having no post and no button also counts as unchanged.
void FeedbackPage::showPostAction(const std::optional<FeedbackPost>& post) {
  const std::string id = post ? post->objectId : std::string();
  if (id == postActionId_ && (postAction_ != nullptr) == !id.empty()) return;
  // Later, not now: this may run inside the account's notification, whose
  // listeners include the old action's own.
  if (postAction_) {
    postAction_->hide();
    bar_->removeWidget(postAction_);
    postAction_->deleteLater();
  }
  postAction_ = nullptr;
  postActionId_ = id;
  const auto& build = state_->page().config.postNotificationsButton;
  if (id.empty() || !build) return;
  // The back button is at position 0 and the title row at 1, so 2 is the place after the title.
  // This holds because the former button has already been taken out of the bar.
  postAction_ = build(*post);
  // After the title, before the new-conversation and my-conversations actions.
  bar_->insertWidget(2, postAction_);
}

// Lets only one choice run at a time and none during a send. The cursor returns to the text field
// at the end, unless the page was closed or a send has begun meanwhile.
QCoro::Task<> FeedbackPage::addAttachment() {
  if (attaching_ || state_->sending()) co_return;
  QPointer<FeedbackPage> self(this);
  const std::optional<ChatAttachmentAction> action = co_await chooseAttachmentSource(this, state_->page().config);
  if (!self || !action) co_return;
  switch (*action) {
    case ChatAttachmentAction::image: co_await addPicked(true); break;
    case ChatAttachmentAction::file: co_await addPicked(false); break;
    case ChatAttachmentAction::plan: co_await attachPlan(); break;
  }
  if (self && !self->state_->sending()) self->composer_->textField()->setFocus();
}

QCoro::Task<> FeedbackPage::addPicked(bool images) {
  // The free room is passed to the picker as its limit; with none left the picker does not open at
  // all.
  const int room = state_->remainingAttachmentRoom();
  if (room <= 0) co_return;
  QPointer<FeedbackPage> self(this);
  const FeedbackFormConfig& config = state_->page().config;
  const auto& picker = images ? config.pickImages : config.pickFiles;
  std::vector<ImageAttachment> picked;
  // A picker that is not configured is reported like one that failed.
  bool failed = !picker;
  if (picker) {
    // Set and drawn before the wait so the composer shows that a choice is running. An exception
    // is caught inside, so the reset below is reached after a failure too.
    attaching_ = true;
    rebuild();
    try {
      picked = co_await picker(this, room);
    } catch (const std::exception&) {
      failed = true;
    }
    if (!self) co_return;
    attaching_ = false;
    rebuild();
  }
  if (!self) co_return;
  if (failed) {
    if (config.showMessage) config.showMessage(this, config.texts.sendFailed);
    co_return;
  }
  // Nothing picked is an ordinary cancel and brings no message.
  if (picked.empty()) co_return;
  if (state_->addPicked(std::move(picked)) && config.showMessage) config.showMessage(this, config.texts.tooLarge);
}

QCoro::Task<> FeedbackPage::attachPlan() {
  if (attaching_) co_return;
  QPointer<FeedbackPage> self(this);
  // Copied into the coroutine, so the callback and the texts stay valid during the wait even if
  // the page and its state are destroyed.
  const FeedbackFormConfig config = state_->page().config;
  attaching_ = true;
  rebuild();
  std::optional<QString> message;
  try {
    // Without a callback this counts as no open plan and gives the same message.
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
  // Tested again because an exception skips the check inside the try block. The message waits
  // until the flag is cleared and the page redrawn.
  if (!self) co_return;
  attaching_ = false;
  rebuild();
  if (message && config.showMessage) config.showMessage(this, *message);
}

}  // namespace orvane::community
