/*
 * Builds and drives the account sheet: one scrolling column holding both a sign-up form and an
 * account panel, of which refresh() shows exactly one, depending on whether the backend has a
 * current user. The widgets are created in build(), run from event() once the page can look up
 * messages, and the backend's listeners then call refresh() on changes. Clicks start detached
 * actions that get the shared view and the backend, not the page itself. Those actions come back
 * through View, which holds the page weakly and gives neutral answers once it is gone. Busy flags
 * live on the view and reach the controls only through refresh().
 */
#include "user_data/account_sheet/ui/account_sheet_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/account_sheet/account_sheet_actions.h"
#include "user_data/account_sheet/ports.h"
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// Both minimums are inclusive and checked by validateSignUp() on trimmed text: "abcd" is long
// enough as a username, "abc" is not. They decide only which error is shown; the numbers are not
// inserted into the message here.
constexpr int kMinUsernameLength = 4;
constexpr int kMinPasswordLength = 6;
constexpr int kMaxColumnWidth = 520;

// The widget passed as `themed` serves only to find the theme and does not become the parent,
// because a new label is not yet in a tree where it could find one itself. The caller must add the
// label to a layout, which gives it an owner. Font and colour are read once, and refresh() does
// not renew them.
QLabel* styledLabel(const QWidget* themed, double size = 1.0, bool secondary = false, int weight = 400) {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setFont(Theme::of(themed).font(size, weight));
  QPalette palette = label->palette();
  const auto& colors = Theme::of(themed).colors();
  palette.setColor(QPalette::WindowText, secondary ? colors.dimText : colors.text);
  label->setPalette(palette);
  return label;
}

// Returns a button without a parent, so the caller has to place it in a layout. The name must be
// plain Latin-1 and is the object name by which the button can be found.
QPushButton* actionButton(const QString& text, const QWidget* themed, bool primary, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(primary ? 44 : 36);
  const auto& colors = Theme::of(themed).colors();
  // The four colours fill %1 to %4 in one arg() call, in the order listed, so a changed template
  // needs its argument list changed with it. QColor::name() gives "#rrggbb", which drops any alpha
  // the theme colour has.
  button->setStyleSheet(
      primary ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                               " font-weight: 600; padding: 6px 16px; }"
                               "QPushButton:disabled { background: %3; color: %4; }")
                    .arg(colors.accent.name(), colors.accentInk.name(), colors.surfaceAlt.name(), colors.dimText.name())
              : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                               " padding: 6px 14px; }"
                               "QPushButton:disabled { color: %4; }")
                    .arg(colors.surfaceAlt.name(), colors.text.name(), colors.border.name(), colors.dimText.name()));
  return button;
}

// Starts with an explicit hide(), so the label stays hidden when the form around it is shown,
// until showFieldError() gives it a text.
QLabel* errorLabel(const QWidget* themed) {
  QLabel* label = styledLabel(themed, 0.85);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::of(themed).colors().statusBad);
  label->setPalette(palette);
  label->hide();
  return label;
}

// An empty error clears and hides the label, so a corrected field loses its message on the next
// validation and the label takes no room in the column.
void showFieldError(QLabel* label, const QString& error) {
  label->setText(error);
  label->setVisible(!error.isEmpty());
}

// Maps a stage to a message key, not to a text; refresh() looks the key up and then adds the
// progress.
std::string syncStageKey(OrvaneUserDataSyncStage stage) {
  switch (stage) {
    case OrvaneUserDataSyncStage::idle:
      return "account_sync_idle";
    case OrvaneUserDataSyncStage::downloadingMarkers:
      return "account_sync_downloading_markers";
    case OrvaneUserDataSyncStage::downloadingPlans:
      return "account_sync_downloading_plans";
    case OrvaneUserDataSyncStage::downloadingUserData:
      return "account_sync_downloading_user_data";
    case OrvaneUserDataSyncStage::uploading:
      return "account_sync_uploading";
    case OrvaneUserDataSyncStage::failed:
      return "account_sync_failed";
  }
  // Reached only by a value without a case above. The switch has no default, so a newly added
  // stage would read as idle until it gets its own case.
  return "account_sync_idle";
}

}  // namespace

// The page as its actions see it; the actions keep it while they await, so
// it answers for a page that may have gone.
class AccountSheetPage::View : public AccountSheetView {
 public:
  explicit View(AccountSheetPage* page) : page_(page) {}

  // Tells whether the page object still exists, not whether it is visible: a hidden page still
  // counts as shown.
  bool isShown() const override { return page_ != nullptr; }
  // Falls back to the key itself once the page is gone, since the lookup starts from the page.
  // Callers therefore get a non-localized string rather than an error.
  std::string message(std::string_view key) const override {
    return page_ ? common::viewMessage(page_, key).toStdString() : std::string(key);
  }
  std::string pluralMessage(std::string_view key, std::int64_t count) const override {
    return page_ ? common::viewMessage(page_, key, {{"count", count}}).toStdString() : std::string(key);
  }
  void showMessage(std::string text) override {
    if (page_) common::showSnackMessage(page_, QString::fromStdString(text));
  }
  // Actions that change a busy flag on the view need this call for the buttons to follow, because
  // the flags are read nowhere else on the page.
  void refresh() override {
    if (page_) page_->refresh();
  }
  // Returns empty entries when the page is gone or not yet built; signUpForm_ is set only after
  // all its fields exist, so one check covers them. The texts are handed over raw, while
  // validateSignUp() measures trimmed copies: " anna " passes as "anna" but leaves here with its
  // spaces, so trimming is up to the caller.
  SignUpDetails signUpEntries() const override {
    if (!page_ || page_->signUpForm_ == nullptr) return {};
    return SignUpDetails{.email = page_->email_->text().toStdString(),
                         .password = page_->password_->text().toStdString(),
                         .emailLanguage = page_->signUpLanguage_->currentData().toString().toStdString(),
                         .receiveAppNews = page_->signUpNews_->isChecked(),
                         .username = page_->username_->text().toStdString()};
  }
  // email_ is null until build() has run, so an address set earlier than that is dropped, not kept
  // for later.
  void setSignUpEmail(std::string email) override {
    if (page_ && page_->email_ != nullptr) page_->email_->setText(QString::fromStdString(email));
  }
  // A page that has gone counts as invalid, which stops a sign-up. A living page must have been
  // built already, since the validation reads its fields directly.
  bool validateSignUp() override { return page_ && page_->validateSignUp(); }
  // A page that has gone answers as a cancel without opening a dialog. After the await only the
  // local answer is used and page_ is not touched again, so the page may be destroyed while the
  // dialog is open. The other three questions below follow the same pattern.
  QCoro::Task<bool> confirmSignUpDetails(std::string username, std::string email) override {
    if (!page_) co_return false;
    QCoro::Task<bool> asked =
        showSignUpConfirmDialog(page_, QString::fromStdString(username), QString::fromStdString(email));
    const bool confirmed = co_await std::move(asked);
    co_return confirmed;
  }
  // Three outcomes share the return value: no value means nothing should run, which is also the
  // answer for a page that has gone, so callers must test for a value before reading the bool.
  QCoro::Task<std::optional<bool>> askSyncChoice() override {
    if (!page_) co_return std::nullopt;
    QCoro::Task<std::optional<bool>> asked = showSyncChoiceDialog(page_);
    const std::optional<bool> choice = co_await std::move(asked);
    co_return choice;
  }
  QCoro::Task<bool> confirmMarkerReset() override {
    if (!page_) co_return false;
    QCoro::Task<bool> asked = showMarkerResetDialog(page_);
    const bool confirmed = co_await std::move(asked);
    co_return confirmed;
  }
  QCoro::Task<bool> confirmAccountDeletion() override {
    if (!page_) co_return false;
    QCoro::Task<bool> asked = showAccountDeleteDialog(page_);
    const bool confirmed = co_await std::move(asked);
    co_return confirmed;
  }

 private:
  // Becomes null by itself when the page is destroyed. A plain pointer would dangle here, because
  // an action can hold the view longer than the page lives.
  QPointer<AccountSheetPage> page_;
};

// Only an empty layout is set up here; the contents wait for build(). viewImpl_ is declared before
// view_ and so is initialized first, which view_ relies on as it shares the same object.
AccountSheetPage::AccountSheetPage(AccountSheetBackend& backend, QWidget* parent)
    : QWidget(parent), backend_(backend), viewImpl_(std::make_shared<View>(this)), view_(viewImpl_) {
  setObjectName(QStringLiteral("accountSheet"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

AccountSheetPage::~AccountSheetPage() = default;

// Tries to build on each Polish or Show until signUpForm_ is set, so an attempt made before the
// page was placed is simply repeated later. Building comes before the base class handles the
// event, so the contents exist when the page appears.
bool AccountSheetPage::event(QEvent* event) {
  if (signUpForm_ == nullptr && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) build();
  return QWidget::event(event);
}

// Looks the key up from this page's place in the widget tree, so it is meant for use once a
// localization scope is above it, as build() checks.
QString AccountSheetPage::text(const char* key) const { return common::viewMessage(this, key); }

// Runs to its end at most once. Returning early leaves signUpForm_ null, which is what lets
// event() try again.
void AccountSheetPage::build() {
  // Texts need the messages above the page, which it has once it is placed.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 12, 20, 24);
  column->setSpacing(0);
  // Setting this pointer marks the page as built for event(), refresh() and the view. Nothing may
  // call refresh() until details_ is set as well, because refresh() uses both.
  signUpForm_ = buildSignUpForm();
  details_ = buildDetails();
  column->addWidget(signUpForm_);
  column->addWidget(details_);
  column->addStretch(1);
  content->setMaximumWidth(kMaxColumnWidth);

  // The content is capped at 520 pixels, so it sits in an outer widget that takes the full width
  // and centres it. On a window 900 wide the column is at most 520, with the rest split between
  // both sides.
  auto* centring = new QWidget;
  auto* row = new QHBoxLayout(centring);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(content, 0, Qt::AlignHCenter);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the outer widget follow the width of the viewport. Without it the widget would keep its
  // own size, and the column would neither centre nor wrap its labels to the window.
  scroll->setWidgetResizable(true);
  scroll->setWidget(centring);

  auto* scaffold =
      new common::ToolPageScaffold(common::ToolPageScaffoldParams{.title = text("account_title"), .body = scroll});
  layout()->addWidget(scaffold);
  // Subscribes only after both halves exist, since a notification runs refresh() on their widgets.
  // The direct call that follows fills in the current state without waiting for a change.
  listeners_ = backend_.listen([this] { refresh(); });
  refresh();
}

QWidget* AccountSheetPage::buildSignUpForm() {
  auto* form = new QWidget;
  form->setObjectName(QStringLiteral("accountSignUpForm"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  QLabel* intro = styledLabel(this, 0.95, true);
  intro->setText(text("account_register_description"));
  column->addWidget(intro);
  column->addSpacing(10);

  // Appends label, field and hidden error label, and records the error label in fieldErrors_. The
  // order of the calls thus fixes the index of each error: username 0, email 1, password 2,
  // confirmation 3. validateSignUp() lists its errors in that same order.
  const auto addField = [&](const char* labelKey, const char* name, bool secret) {
    QLabel* label = styledLabel(this, 0.85, true);
    label->setText(text(labelKey));
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    if (secret) field->setEchoMode(QLineEdit::Password);
    column->addWidget(label);
    column->addWidget(field);
    fieldErrors_.push_back(errorLabel(this));
    column->addWidget(fieldErrors_.back());
    column->addSpacing(6);
    return field;
  };
  username_ = addField("account_username_label", "signUpUsername", false);
  email_ = addField("text_email", "signUpEmail", false);
  QLabel* emailHint = styledLabel(this, 0.8, true);
  emailHint->setText(text("account_email_verification_hint"));
  // addField() has already appended the error label, so the hint is inserted by index, right
  // behind the field and above the error.
  column->insertWidget(column->indexOf(email_) + 1, emailHint);
  password_ = addField("text_password", "signUpPassword", true);
  confirm_ = addField("account_confirm_password_label", "signUpConfirmPassword", true);

  QLabel* languageLabel = styledLabel(this, 0.85, true);
  languageLabel->setText(text("account_preferred_language_label"));
  signUpLanguage_ = new QComboBox;
  signUpLanguage_->setObjectName(QStringLiteral("signUpEmailLanguage"));
  // Preselects the app's own locale. This picker is filled only here and not in refresh(), so the
  // user's choice survives backend notifications while the form is being filled in.
  fillLanguages(signUpLanguage_, common::appMessagesOf(this)->localeName());
  column->addWidget(languageLabel);
  column->addWidget(signUpLanguage_);
  column->addSpacing(8);
  signUpNews_ = new QCheckBox(text("account_receive_app_news_label"));
  signUpNews_->setObjectName(QStringLiteral("signUpNews"));
  column->addWidget(signUpNews_);
  column->addSpacing(16);

  register_ = actionButton(text("account_register_action"), this, true, "registerButton");
  // Hands over the shared view, so the action can outlive the page, and runs detached because a
  // click handler cannot await. The other action buttons work the same way.
  connect(register_, &QPushButton::clicked, this, [this] { platform::runDetached(submitSignUp(view_, backend_)); });
  column->addWidget(register_);
  forgot_ = new QPushButton(text("account_forgot_password_action"));
  forgot_->setObjectName(QStringLiteral("forgotPasswordButton"));
  forgot_->setFlat(true);
  forgot_->setCursor(Qt::PointingHandCursor);
  forgot_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                             .arg(Theme::of(this).colors().accent.name()));
  connect(forgot_, &QPushButton::clicked, this, [this] { openPasswordReset(); });
  column->addWidget(forgot_, 0, Qt::AlignHCenter);
  return form;
}

QWidget* AccountSheetPage::buildDetails() {
  auto* details = new QWidget;
  details->setObjectName(QStringLiteral("accountDetails"));
  auto* column = new QVBoxLayout(details);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  signedInAs_ = styledLabel(this, 1.15, false, 600);
  signedInEmail_ = styledLabel(this, 0.95, true);
  column->addWidget(signedInAs_);
  column->addWidget(signedInEmail_);

  auto* profileRow = new QHBoxLayout;
  changeUsername_ = actionButton(text("account_change_username_action"), this, false, "changeUsernameButton");
  changeEmail_ = actionButton(text("account_change_email_action"), this, false, "changeEmailButton");
  connect(changeUsername_, &QPushButton::clicked, this, [this] { openUsernameChange(); });
  connect(changeEmail_, &QPushButton::clicked, this, [this] { openEmailChange(); });
  profileRow->addWidget(changeUsername_);
  profileRow->addWidget(changeEmail_);
  column->addLayout(profileRow);
  column->addSpacing(8);

  news_ = new QCheckBox(text("account_receive_app_news_label"));
  news_->setObjectName(QStringLiteral("accountNews"));
  // Both preferences are saved together, so each handler sends its own new value and reads the
  // other from its control. language_ is created further down, but is read through `this` at click
  // time, when it exists. clicked is emitted for user input only, so setChecked() in refresh()
  // does not start a save.
  connect(news_, &QCheckBox::clicked, this, [this](bool on) {
    platform::runDetached(
        saveAccountPreferences(view_, backend_, language_->currentData().toString().toStdString(), on));
  });
  column->addWidget(news_);
  QLabel* languageLabel = styledLabel(this, 0.85, true);
  languageLabel->setText(text("account_preferred_language_label"));
  column->addWidget(languageLabel);
  language_ = new QComboBox;
  language_->setObjectName(QStringLiteral("accountEmailLanguage"));
  // activated is emitted only for a choice by the user. A signal such as currentIndexChanged would
  // also fire when refresh() refills the picker, and each refresh would then start a save.
  connect(language_, &QComboBox::activated, this, [this](int index) {
    platform::runDetached(saveAccountPreferences(view_, backend_, language_->itemData(index).toString().toStdString(),
                                                 news_->isChecked()));
  });
  column->addWidget(language_);
  column->addSpacing(14);

  QLabel* syncTitle = styledLabel(this, 1.0, false, 600);
  syncTitle->setText(text("account_sync_now"));
  syncStatus_ = styledLabel(this, 0.95);
  syncStatus_->setObjectName(QStringLiteral("accountSyncStatus"));
  lastSync_ = styledLabel(this, 0.85, true);
  syncFailure_ = new QPushButton(QStringLiteral("Why sync failed"));
  syncFailure_->setObjectName(QStringLiteral("syncFailureButton"));
  syncFailure_->setFlat(true);
  syncFailure_->setCursor(Qt::PointingHandCursor);
  syncFailure_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 0; text-align: left; }")
                                  .arg(Theme::of(this).colors().accent.name()));
  // Reads the failure message at click time, so the dialog shows the backend's current detail
  // rather than the one from the last refresh.
  connect(syncFailure_, &QPushButton::clicked, this, [this] {
    platform::runDetached(
        showSyncFailureDialog(this, QString::fromStdString(backend_.syncSnapshot().message.value_or(""))));
  });
  column->addWidget(syncStatus_);
  column->addWidget(syncFailure_, 0, Qt::AlignLeft);
  column->addWidget(lastSync_);
  auto* syncRow = new QHBoxLayout;
  syncNow_ = actionButton(text("account_sync_now"), this, false, "syncNowButton");
  resetMarkers_ = actionButton(text("account_sync_reset_action"), this, false, "resetMarkersButton");
  connect(syncNow_, &QPushButton::clicked, this, [this] { platform::runDetached(chooseAndRunSync(view_, backend_)); });
  connect(resetMarkers_, &QPushButton::clicked, this,
          [this] { platform::runDetached(resetMarkersFromServer(view_, backend_)); });
  syncRow->addWidget(syncNow_);
  syncRow->addWidget(resetMarkers_);
  column->addLayout(syncRow);
  column->addSpacing(18);

  signOut_ = actionButton(text("account_logout_action"), this, true, "signOutButton");
  connect(signOut_, &QPushButton::clicked, this, [this] { platform::runDetached(signOutFromSheet(view_, backend_)); });
  column->addWidget(signOut_);
  delete_ = new QPushButton(text("account_delete_action"));
  delete_->setObjectName(QStringLiteral("deleteAccountButton"));
  delete_->setFlat(true);
  delete_->setCursor(Qt::PointingHandCursor);
  delete_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }")
                             .arg(Theme::of(this).colors().statusBad.name()));
  connect(delete_, &QPushButton::clicked, this,
          [this] { platform::runDetached(deleteAccountFromSheet(view_, backend_)); });
  column->addWidget(delete_, 0, Qt::AlignHCenter);
  return details;
}

// Refills the picker from scratch, showing names and storing language tags as item data; the tags
// are what gets saved. The language source may be unset, in which case only the selected tag can
// be offered.
void AccountSheetPage::fillLanguages(QComboBox* picker, const std::string& selected) {
  picker->clear();
  const auto& languages = accountSheetProfilePort.get().emailLanguages;
  if (languages) {
    for (const auto& [tag, name] : languages()) {
      picker->addItem(QString::fromStdString(name), QString::fromStdString(tag));
    }
  }
  // findData() gives -1 for an unknown tag. With three languages, a known tag at position 2
  // selects 2, and an unknown one is appended and selects 3. An empty tag adds nothing and leaves
  // -1, which means no selection.
  int index = picker->findData(QString::fromStdString(selected));
  if (index < 0 && !selected.empty()) {
    // A language the list does not hold (or no list): offered as it is.
    picker->addItem(QString::fromStdString(selected), QString::fromStdString(selected));
    index = picker->count() - 1;
  }
  picker->setCurrentIndex(index);
}

// Brings every state-dependent control in line with the backend and the view's flags. It can be
// called at any time and any number of times; before build() it does nothing.
void AccountSheetPage::refresh() {
  if (signUpForm_ == nullptr) return;
  const std::optional<CloudUser> user = backend_.currentUser();
  signUpForm_->setVisible(!user);
  details_->setVisible(user.has_value());
  // Set before the early return because this button belongs to the signed-out form. Below that
  // return only the account panel is updated, and while signed out it keeps its old values but is
  // hidden.
  register_->setEnabled(!view_->signUpBusy);
  if (!user) return;

  signedInAs_->setText(common::viewMessage(this, "account_menu_signed_in", {{"username", user->username}}));
  signedInEmail_->setText(QString::fromStdString(user->email.value_or("")));
  signedInEmail_->setVisible(user->email && !user->email->empty());
  news_->setChecked(user->receiveAppNews);
  // An account without a stored language shows the app's locale. The picker is refilled on each
  // refresh, so it goes back to the account's value if a choice was not stored.
  const std::string language =
      user->preferredLanguage.value_or(common::appMessagesOf(this)->localeName());
  fillLanguages(language_, language);
  news_->setEnabled(!view_->preferencesBusy);
  language_->setEnabled(!view_->preferencesBusy);
  signOut_->setEnabled(!view_->accountBusy);
  delete_->setEnabled(!view_->accountBusy);

  const UserDataSyncSnapshot& snapshot = backend_.syncSnapshot();
  syncStatus_->setText(QString::fromStdString(syncStatusWithProgress(text(syncStageKey(snapshot.stage).c_str()).toStdString(),
                                                             snapshot)));
  // Offered only for a failed sync that has a non-empty detail, so the dialog it opens always had
  // something to show when the button appeared.
  syncFailure_->setVisible(snapshot.stage == OrvaneUserDataSyncStage::failed && snapshot.message &&
                           !snapshot.message->empty());
  lastSync_->setText(QString::fromStdString(lastSyncLabel(text("account_sync_last").toStdString(),
                                                          text("account_sync_never").toStdString(),
                                                          snapshot.lastRunAt)));
  // A failed sync counts as finished, so it can be started again at once. Either condition alone
  // blocks both buttons: uploading does so even with syncBusy false, and syncBusy does so even
  // while the stage is still idle.
  const bool syncing = snapshot.stage != OrvaneUserDataSyncStage::idle &&
                       snapshot.stage != OrvaneUserDataSyncStage::failed;
  syncNow_->setEnabled(!syncing && !view_->syncBusy);
  resetMarkers_->setEnabled(!syncing && !view_->syncBusy);
}

// Checks all four fields on each call and updates every error label, so the user sees all problems
// at once instead of one per attempt.
bool AccountSheetPage::validateSignUp() {
  const QString username = username_->text().trimmed();
  const QString email = email_->text().trimmed();
  const QString password = password_->text();
  const QString confirmation = confirm_->text().trimmed();
  const auto at = email.indexOf('@');
  const bool emailValid = email.count('@') == 1 && at > 0 && email.indexOf('.', at) > at + 1 &&
                          !email.endsWith('.') && !email.contains(' ');
  // One entry per field, in the order of fieldErrors_; an empty string means no error. A field
  // added to the form needs an entry here at the same position, or the loop below would read past
  // the array. The username is counted in code points, so an emoji outside the basic plane counts
  // as one character, not two.
  const QString errors[] = {
      username.toStdU32String().size() < kMinUsernameLength ? text("account_username_too_short") : QString(),
      email.isEmpty() ? text("text_required") : (emailValid ? QString() : text("account_email_invalid")),
      password.trimmed().size() < kMinPasswordLength ? text("account_password_too_short") : QString(),
      confirmation.isEmpty() ? text("text_required")
                             : (confirmation == password ? QString() : text("account_password_mismatch")),
  };
  bool valid = true;
  for (std::size_t i = 0; i < fieldErrors_.size(); ++i) {
    showFieldError(fieldErrors_[i], errors[i]);
    valid = valid && errors[i].isEmpty();
  }
  return valid;
}

// Prefills the dialog with whatever username was typed into the sign-up form. The locale is copied
// now, so the later submission does not depend on the page.
void AccountSheetPage::openPasswordReset() {
  const std::string locale = common::appMessagesOf(this)->localeName();
  platform::runDetached(showAccountFieldDialog(
      this,
      {.title = text("account_forgot_password_action"),
       .fieldLabel = text("account_reset_identifier_label"),
       .hint = text("account_reset_identifier_hint"),
       .action = text("account_send_reset_action"),
       .doneAction = text("action_done"),
       .sentHint = text("account_password_reset_sign_in_hint"),
       .sentText =
           [page = QPointer<const AccountSheetPage>(this)](const PasswordResetTarget& target) {
             // The dialog may ask for this text after the page has gone, when no message can be
             // looked up, so it then gets an empty one.
             if (!page) return QString();
             return common::viewMessage(page, "account_password_reset_sent_to",
                                        {{"username", target.username}, {"email", target.email}});
           }},
      username_->text().trimmed(), [view = view_, backend = &backend_, locale](std::shared_ptr<AccountFieldDialog> dialog) {
        platform::runDetached(submitPasswordReset(std::move(dialog), view, *backend, locale));
      }));
}

// Starts from the account's current address, or an empty field if there is no user or no address.
// The callback captures the view and a pointer to the backend instead of `this`, so it stays
// usable without the page, provided the backend still lives.
void AccountSheetPage::openEmailChange() {
  const std::optional<CloudUser> user = backend_.currentUser();
  platform::runDetached(showAccountFieldDialog(
      this,
      {.title = text("account_change_email_action"),
       .fieldLabel = text("text_email"),
       .hint = text("account_email_verification_hint"),
       .action = text("account_save_email_action")},
      QString::fromStdString(user ? user->email.value_or("") : std::string()),
      [view = view_, backend = &backend_](std::shared_ptr<AccountFieldDialog> dialog) {
        platform::runDetached(submitEmailChange(std::move(dialog), view, *backend));
      }));
}

void AccountSheetPage::openUsernameChange() {
  const std::optional<CloudUser> user = backend_.currentUser();
  platform::runDetached(showAccountFieldDialog(
      this,
      {.title = text("account_change_username_action"),
       .fieldLabel = text("account_username_label"),
       .hint = {},
       .action = text("account_save_username_action")},
      QString::fromStdString(user ? user->username : std::string()),
      [view = view_, backend = &backend_](std::shared_ptr<AccountFieldDialog> dialog) {
        platform::runDetached(submitUsernameChange(std::move(dialog), view, *backend));
      }));
}

}  // namespace orvane::user_data
