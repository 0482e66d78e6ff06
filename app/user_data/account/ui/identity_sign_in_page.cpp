/*
 * Runs a browser-based sign-in as a set of flags on one page, with refresh() deriving texts,
 * visibility and enabling from them. start() makes a fresh AccountSession, openBrowser() needs the
 * address that session obtained, pollTick() leads on to the account choice or to succeed(), and
 * complete() carries out the choice. The coroutines run detached, so after a co_await they check a
 * QPointer to the page before touching members, and begin() and pollTick() also compare their
 * session with flow_. State can change before there are widgets, because the constructor starts
 * the flow while build() waits for the page to be shown or polished.
 */
#include "user_data/account/ui/identity_sign_in_page.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/app_lifecycle.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_request_errors.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/identity_revision.h"
#include "user_data/account/ui/form_buttons.h"
#include "user_data/account/ui/identity_provider_button.h"
#include "user_data/account/ui/password_field.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

constexpr int kMaxColumnWidth = 480;
constexpr int kPadding = 20;

// `themed` only lends its theme; the label has no parent until a layout takes it in.
QLabel* wrappedLabel(const QWidget* themed, double size, bool secondary) {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setFont(Theme::of(themed).font(size));
  QPalette palette = label->palette();
  const auto& colors = Theme::of(themed).colors();
  palette.setColor(QPalette::WindowText, secondary ? colors.dimText : colors.text);
  label->setPalette(palette);
  return label;
}

// A box of widgets stacked with the given gaps before each (pixels).
QWidget* stacked(std::initializer_list<std::pair<int, QWidget*>> items) {
  // The gaps lie inside the box, so hiding a box also removes the space before it. refresh()
  // relies on this when it hides the parent of the progress bar or of the error label.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const auto& [gap, widget] : items) {
    if (gap > 0) column->addSpacing(gap);
    column->addWidget(widget);
  }
  return box;
}

// Anything but Google maps to Apple. WeChat must not come here: build() gives it a plain page
// button before this is asked.
IdentityButtonBrand brandOf(FederatedProvider provider) {
  return provider == FederatedProvider::google ? IdentityButtonBrand::google : IdentityButtonBrand::apple;
}

}  // namespace

IdentitySignInPage::IdentitySignInPage(FederatedProvider provider, AccountService& account,
                                       OpenPasswordSignIn openPasswordSignIn, AccountSession::Clock clock,
                                       QWidget* parent)
    : QWidget(parent),
      provider_(provider),
      account_(account),
      openPasswordSignIn_(std::move(openPasswordSignIn)),
      clock_(std::move(clock)) {
  setObjectName(QStringLiteral("identitySignInPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Only the interval is set here; openBrowser() starts the timer once a browser has opened.
  pollTimer_.setInterval(kPollInterval);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { platform::runDetached(pollTick()); });
  // Back from the browser: ask at once rather than at the next tick; this
  // also asks again after a failed poll stopped the timer.
  lifecycle_ = platform::services::AppLifecycle::instance().addObserver(
      [this](platform::services::AppLifecycleState state) {
        // awaitingBrowser_ stays set after a failed poll, which is what lets a return to the
        // foreground ask again. Before the first tap on the provider button there is nothing to
        // ask for, so the event is ignored.
        if (state == platform::services::AppLifecycleState::resumed && awaitingBrowser_ && !choosingAccount_) {
          platform::runDetached(pollTick());
        }
      });
  // No widget exists yet, so the refresh() calls made from here return early. build() ends with a
  // refresh() of its own and so shows whatever state has been reached by then.
  start();
}

IdentitySignInPage::~IdentitySignInPage() {
  // A coroutine still waiting holds its own reference to the session, so the session outlives the
  // page until that wait ends; the coroutine then finds its QPointer null and leaves.
  pollTimer_.stop();
  if (flow_) flow_->cancel();
}

QString IdentitySignInPage::text(const char* key) const { return common::viewMessage(this, key); }

// Fills the message's "provider" argument with the provider's display name.
QString IdentitySignInPage::providerText(const char* key) const {
  return common::viewMessage(this, key, {{"provider", std::string(providerDisplayName(provider_))}});
}

QString IdentitySignInPage::errorText() const {
  // Without a localization scope above the page the key can't be turned into text, so an unplaced
  // page reports an empty string even when an error is stored.
  if (!errorKey_ || common::LocalizationScope::nearest(this) == nullptr) return {};
  return text(errorKey_->c_str());
}

bool IdentitySignInPage::event(QEvent* event) {
  // hint_ doubles as the mark that the page is built. If build() finds no localization scope it
  // leaves hint_ null, and the next Show or Polish tries again.
  if (hint_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) build();
  return QWidget::event(event);
}

void IdentitySignInPage::build() {
  // Texts need the messages above the page, which it has once it is placed.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto& colors = Theme::of(this).colors();
  hint_ = wrappedLabel(this, 1.0, false);
  hint_->setObjectName(QStringLiteral("hint"));
  progress_ = new QProgressBar;
  // An empty range makes the bar an indeterminate busy indicator, as the session reports no amount
  // of progress.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  error_ = wrappedLabel(this, 0.95, false);
  error_->setObjectName(QStringLiteral("error"));
  QPalette errorPalette = error_->palette();
  errorPalette.setColor(QPalette::WindowText, colors.statusBad);
  error_->setPalette(errorPalette);

  const QString action = providerText("identity_login_action");
  if (provider_ == FederatedProvider::wechat) {
    providerButton_ = providerPageButton(action, this, true, "providerButton");
    // providerButton_ is a plain QWidget pointer because it holds one of two button classes; the
    // cast is valid since this branch has just made a QPushButton.
    connect(static_cast<QPushButton*>(providerButton_), &QPushButton::clicked, this, [this] { openBrowser(); });
  } else {
    providerButton_ = new IdentityProviderButton(brandOf(provider_), action, [this] { openBrowser(); }, false, false);
    providerButton_->setObjectName(QStringLiteral("providerButton"));
  }
  providerBox_ = stacked({{20, providerButton_}});
  QLabel* returnText = wrappedLabel(this, 0.95, true);
  returnText->setText(text("identity_return_hint"));
  returnHint_ = stacked({{20, returnText}});
  returnHint_->setObjectName(QStringLiteral("returnHint"));

  createAccount_ = providerPageButton(providerText("identity_create_account"), this, true, "createAccount");
  connect(createAccount_, &QPushButton::clicked, this, [this] { platform::runDetached(complete(true)); });
  openLinkForm_ = providerPageButton(text("huawei_existing_account"), this, false, "openLinkForm");
  // Only the view changes here: the session isn't told until the form is confirmed. start() is
  // what resets linkFormOpened_, so the way back from the form is a new authorization.
  connect(openLinkForm_, &QPushButton::clicked, this, [this] {
    linkFormOpened_ = true;
    refresh();
  });
  choiceBox_ = stacked({{20, createAccount_}, {8, openLinkForm_}});

  QLabel* existingHint = wrappedLabel(this, 0.95, true);
  existingHint->setText(text("identity_existing_hint"));
  // The inputs share their text controllers with the page, so complete() reads identifier_ and
  // password_ directly and never asks the widgets.
  identifierInput_ = new common::DecoratedInput(
      identifier_, std::make_shared<platform::ui::FocusNode>(),
      common::InputDecoration{.label = text("account_reset_identifier_label"),
                              .hint = text("account_reset_identifier_label"),
                              .textScale = 1.0,
                              .textWeight = 400});
  identifierInput_->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  passwordInput_ = new PasswordField(password_, text("huawei_orvane_password"));
  confirmLink_ = providerPageButton(text("huawei_confirm_link"), this, true, "confirmLink");
  connect(confirmLink_, &QPushButton::clicked, this, [this] { platform::runDetached(complete(false)); });
  passwordSignIn_ = providerPageButton(text("huawei_account_help"), this, false, "passwordSignIn");
  connect(passwordSignIn_, &QPushButton::clicked, this, [this] {
    // An empty std::function would throw when called, so the button does nothing when no callback
    // was given.
    if (openPasswordSignIn_) openPasswordSignIn_(this);
  });
  linkForm_ = stacked({{20, existingHint},
                       {12, identifierInput_},
                       {12, passwordInput_},
                       {16, confirmLink_},
                       {8, passwordSignIn_}});
  // Retry stands outside the four switched boxes, so it is present in each state; refresh() only
  // disables it while busy.
  retry_ = providerPageButton(text("identity_retry"), this, false, "retry");
  connect(retry_, &QPushButton::clicked, this, [this] { start(); });

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  column->addWidget(hint_);
  column->addWidget(stacked({{12, progress_}}));
  column->addSpacing(0);
  column->addWidget(stacked({{12, error_}}));
  column->addWidget(providerBox_);
  column->addWidget(returnHint_);
  column->addWidget(choiceBox_);
  column->addWidget(linkForm_);
  column->addSpacing(12);
  column->addWidget(retry_);
  column->addStretch(1);
  // The limit includes the padding: at 480 the widgets get 480 - 2 * 20 = 440 pixels.
  content->setMaximumWidth(kMaxColumnWidth);

  auto* centring = new QWidget;
  auto* row = new QHBoxLayout(centring);
  row->setContentsMargins(0, 0, 0, 0);
  // The column takes the width up to its maximum; what is left goes to the sides.
  row->addStretch(1);
  // The stretch of 1000 against 1 + 1 gives the column nearly all the width until its maximum
  // stops it. In a row 1000 wide it stays at 480 and the remaining 520 splits into 260 on either
  // side.
  row->addWidget(content, 1000);
  row->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the viewport's width, which the wrapping labels and the centring row
  // depend on.
  scroll->setWidgetResizable(true);
  scroll->setWidget(centring);
  layout()->addWidget(new common::ToolPageScaffold(
      common::ToolPageScaffoldParams{.title = providerText("identity_login_action"), .body = scroll}));
  refresh();
}

// The single place where state reaches the widgets. Whoever changes a flag or errorKey_ must call
// it afterwards, and it may be called at any time, even before build().
void IdentitySignInPage::refresh() {
  if (hint_ == nullptr) return;
  const char* hintKey = choosingAccount_                        ? "identity_choose_account"
                        : provider_ == FederatedProvider::wechat ? "identity_wechat_qr_hint"
                                                                 : "identity_authorize_hint";
  hint_->setText(text(hintKey));
  progress_->parentWidget()->setVisible(busy_);
  error_->setText(errorText());
  error_->parentWidget()->setVisible(errorKey_.has_value());
  // At most one of the four boxes shows. With an address and no flags it is the provider button,
  // after the tap the return hint, after chooseAccount the choice, and after openLinkForm_ the
  // form. awaitingBrowser_ is still true during the choice, hence the extra !choosingAccount_ in
  // the return hint's condition.
  providerBox_->setVisible(!choosingAccount_ && !awaitingBrowser_ && flow_ && flow_->authorizationUri());
  returnHint_->setVisible(awaitingBrowser_ && !choosingAccount_);
  choiceBox_->setVisible(choosingAccount_ && !linkFormOpened_);
  linkForm_->setVisible(choosingAccount_ && linkFormOpened_);
  for (QWidget* control : std::initializer_list<QWidget*>{providerButton_, createAccount_, openLinkForm_,
                                                          identifierInput_, passwordInput_, confirmLink_,
                                                          passwordSignIn_, retry_}) {
    // Depends on busy_ alone, so a background poll doesn't grey out the controls every two
    // seconds.
    control->setEnabled(!busy_);
  }
}

void IdentitySignInPage::start() {
  pollTimer_.stop();
  // The old session is cancelled before flow_ is replaced; its coroutine later sees that flow_
  // differs and drops its result. polling_ is deliberately left alone, since a poll still in
  // flight clears it itself.
  if (flow_) flow_->cancel();
  auto flow = std::make_shared<AccountSession>(account_, provider_, clock_);
  flow_ = flow;
  busy_ = true;
  errorKey_.reset();
  awaitingBrowser_ = false;
  choosingAccount_ = false;
  linkFormOpened_ = false;
  refresh();
  platform::runDetached(begin(std::move(flow)));
}

QCoro::Task<> IdentitySignInPage::begin(std::shared_ptr<AccountSession> flow) {
  const QPointer<IdentitySignInPage> self(this);
  std::exception_ptr failure;
  try {
    co_await flow->begin();
  } catch (...) {
    // The exception is kept rather than handled here, because the page may be gone by now and must
    // be checked first.
    failure = std::current_exception();
  }
  // Only the current flow of a page still shown changes it: a restart or a
  // close meanwhile leaves this answer unused.
  if (!self || self->flow_ != flow) co_return;
  // showFailure() refreshes while busy_ is still true, so the refresh below is needed to enable
  // the controls again.
  if (failure) showFailure(failure);
  busy_ = false;
  refresh();
}

void IdentitySignInPage::openBrowser() {
  // The address is there only once the session's begin() has obtained it; until then a call has no
  // effect.
  if (!flow_ || !flow_->authorizationUri()) return;
  errorKey_.reset();
  awaitingBrowser_ = true;
  if (platform::services::openExternalUrl(*flow_->authorizationUri(), "_blank") !=
      platform::services::UrlOpening::opened) {
    // Shown as the provider being unavailable; no timer starts, but a return
    // to the foreground still asks once.
    showFailure(std::make_exception_ptr(CloudRequestException("Browser unavailable.")));
    refresh();
    return;
  }
  pollTimer_.start();
  refresh();
  // Asks right away instead of waiting for the first tick, 2000 ms later.
  platform::runDetached(pollTick());
}

QCoro::Task<> IdentitySignInPage::pollTick() {
  // At most one poll in flight; none while the user decides.
  if (polling_ || choosingAccount_ || !flow_) co_return;
  // Set before the first suspension, so a timer tick and a return to the foreground can't both
  // start a poll.
  polling_ = true;
  const QPointer<IdentitySignInPage> self(this);
  const std::shared_ptr<AccountSession> flow = flow_;
  std::optional<FederatedStep> step;
  std::exception_ptr failure;
  try {
    step = co_await flow->poll();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  // Cleared before the sessions are compared. If a restart happened during the poll and this came
  // after the comparison, polling_ would stay true and block all polls of the new session.
  polling_ = false;
  if (flow_ != flow) co_return;
  if (failure) {
    // A failure ends the regular polling. awaitingBrowser_ is kept, so the lifecycle observer can
    // still trigger single polls.
    pollTimer_.stop();
    showFailure(failure);
  } else if (step == FederatedStep::chooseAccount) {
    pollTimer_.stop();
    choosingAccount_ = true;
  } else if (step == FederatedStep::done) {
    pollTimer_.stop();
    succeed();
    co_return;
  }
  // Reached with any other step too: the timer then keeps running and the next tick asks again.
  refresh();
}

QCoro::Task<> IdentitySignInPage::complete(bool createAccount) {
  // Guards against a second submission while a request runs, as both choice buttons lead here.
  if (busy_ || !flow_) co_return;
  busy_ = true;
  errorKey_.reset();
  refresh();
  const QPointer<IdentitySignInPage> self(this);
  const std::shared_ptr<AccountSession> flow = flow_;
  std::exception_ptr failure;
  try {
    if (createAccount) {
      co_await flow->createAccount();
    } else {
      // The texts are copied before the wait, so later edits of the fields don't affect the
      // request.
      std::string identifier = identifier_->text().toStdString();
      std::string password = password_->text().toStdString();
      co_await flow->linkExistingAccount(std::move(identifier), std::move(password));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    // busy_ stays true on success, so the controls remain disabled and a further call returns at
    // the guard while the page closes.
    succeed();
    co_return;
  }
  showFailure(failure);
  busy_ = false;
  refresh();
}

void IdentitySignInPage::succeed() {
  // The revision is raised and the message shown before the route is removed, while this page can
  // still serve as their context.
  raiseIdentityRevision();
  if (common::LocalizationScope::nearest(this) != nullptr) common::showSnackMessage(this, text("identity_success"));
  // This page's own route: the password sign-in may lie above it.
  auto* route = platform::ui::Route::of(this);
  // Removes exactly this route, with true as its result, instead of popping the topmost one. A
  // route no longer active is left alone.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
}

void IdentitySignInPage::showFailure(const std::exception_ptr& failure) {
  platform::logLine("[account] " + std::string(providerMemberName(provider_)) +
                    " sign-in failed: " + platform::describeError(failure));
  // Stores the message key, not the text, so a failure that comes before the page is placed can
  // still be translated by a later refresh().
  errorKey_ = std::string(identityErrorMessage(failure));
  refresh();
}

}  // namespace orvane::user_data
