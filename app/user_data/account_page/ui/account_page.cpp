/*
 * Shows either a signed-out or a signed-in view and keeps it in step with the backend's session.
 * The first show builds the frame once, subscribes to the backend and calls refresh(). From then
 * on refresh() is the single entry for changes: it rebuilds the view when the user appears or
 * disappears, and otherwise updates the existing widgets. Account actions run detached and share
 * view_, whose busy flags refresh() copies into the controls. The widget pointers belong to the
 * current view and are reset on each rebuild.
 */
#include "user_data/account_page/ui/account_page.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"
#include "user_data/account/account_service.h"
#include "user_data/account/ui/account_extra_section.h"
#include "user_data/account/ui/registration_form.h"
#include "user_data/account/ui/sign_in_form.h"
#include "user_data/account/ui/sync_info_card.h"
#include "user_data/account_page/account_page_hooks.h"
#include "user_data/account_page/ui/account_controls.h"
#include "user_data/account_page/ui/account_field_sheet.h"
#include "user_data/account_page/ui/auth_mode_switch.h"
#include "user_data/account_page/ui/email_preferences_controls.h"
#include "user_data/account_page/ui/widget_action_view.h"
#include "user_data/account_sheet/account_sheet_actions.h"

namespace orvane::user_data {
namespace {

constexpr int kRowGap = 10;

// Empties a layout whose items are widgets and spacers. takeAt() hands over the item, so it is
// deleted here, which does not delete the widget it refers to.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deleted later rather than at once, because the mode switch's own callback leads here and
    // must be able to return first.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

AccountPage::AccountPage(AccountSheetBackend& backend, std::optional<AccountPageConfig> config, QWidget* parent,
                         bool withExtraSection)
    : QWidget(parent), backend_(backend), config_(std::move(config)), withExtraSection_(withExtraSection) {
  setObjectName(QStringLiteral("accountPage"));
  // The callback may come before the page is built; refresh() ignores it until then.
  view_ = std::make_shared<WidgetActionView>(this, [this] { refresh(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

AccountPage::~AccountPage() = default;

// Tries to build on both events, since build() gives up while no localization is above the page.
// built_ then stays false and a later Show or Polish tries again.
bool AccountPage::event(QEvent* event) {
  if (!built_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) build();
  return QWidget::event(event);
}

void AccountPage::build() {
  // The texts need the messages above the page, which it has once placed.
  if (!config_ && common::LocalizationScope::nearest(this) == nullptr) return;
  // Set before any widget is made, so that a Show or Polish arriving meanwhile does not build
  // twice, and because refresh() below does nothing without it.
  built_ = true;
  // A configuration passed to the constructor is used as it is, so withExtraSection_ matters only
  // for one built here.
  if (!config_) {
    config_ = buildAccountPageConfig(this);
    // The outside identities signed in with, and the setup of an account
    // made through one.
    if (withExtraSection_) {
      config_->extraSection = [](bool enabled) { return accountExtraSection(accountService(), enabled); };
    }
  }

  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("accountColumn"));
  column->setMaximumWidth(config_->maxContentWidth);
  column_ = new QVBoxLayout(column);
  column_->setContentsMargins(18, 10, 18, 28);
  column_->setSpacing(0);
  auto* scaffold = new common::ToolPageScaffold(
      common::ToolPageScaffoldParams{.title = config_->strings.title, .body = common::buildCentredScrollColumn(column)});
  layout()->addWidget(scaffold);

  // Subscribed before the first refresh and before the restore, so that a session change caused by
  // either is not missed.
  listeners_ = backend_.listen([this] { refresh(); });
  // signedInShown_ is still empty, which differs from both true and false, so this first call goes
  // to rebuild().
  refresh();
  // A page opened before start-up read the stored session reads it now; the
  // listener shows the outcome.
  platform::runDetached(backend_.restoreSessionOnce());
}

// Brings the page up to date after a session or busy change. While the same view stays, a
// signed-in page gets new texts and states in place, and a signed-out one is left alone, which
// keeps what was typed in its form.
void AccountPage::refresh() {
  if (!built_) return;
  const std::optional<CloudUser> user = backend_.currentUser();
  if (signedInShown_ != user.has_value()) {
    rebuild();
    return;
  }
  if (!user) return;
  username_->setText(QString::fromStdString(user->username));
  // A missing email and an empty one are treated alike: the label is hidden, and its 4-pixel top
  // margin goes with it.
  const bool hasEmail = user->email && !user->email->empty();
  email_->setText(QString::fromStdString(user->email.value_or("")));
  email_->setVisible(hasEmail);
  showPanelState();
}

// Replaces the whole view with the one for the current session and mode. The old widgets are on
// their way to deletion after clearLayout(), so every pointer to them is reset before new ones are
// made.
void AccountPage::rebuild() {
  const std::optional<CloudUser> user = backend_.currentUser();
  clearLayout(column_);
  modeSwitch_ = nullptr;
  description_ = nullptr;
  formSlot_ = nullptr;
  profileCard_ = nullptr;
  username_ = nullptr;
  email_ = nullptr;
  preferences_ = nullptr;
  syncCardSlot_ = nullptr;
  extraHolder_ = nullptr;
  extraSection_ = nullptr;
  // Emptied so that showPanelState() builds the extra section afresh for the new holder, even if
  // its enabled value is the same as before.
  extraSectionEnabled_.reset();
  rows_ = {};
  // Must be set before refresh() is called below; otherwise refresh() would see a difference and
  // call rebuild() again without end.
  signedInShown_ = user.has_value();
  current_ = user ? buildSignedIn(*user) : buildSignedOut();
  column_->addWidget(current_);
  column_->addStretch(1);
  // Fills in what buildSignedIn() leaves open: the email, the preference values, the busy states
  // and the extra section.
  if (user) refresh();
}

// Builds the mode switch, the description, the chosen form and the extra section. registerMode_
// lives in the page, not in this view, so the chosen mode survives a rebuild, also one after
// signing in and out.
QWidget* AccountPage::buildSignedOut() {
  const AccountPageConfig& config = *config_;
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("accountSignedOut"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  modeSwitch_ = new AuthModeSwitch(config, registerMode_, [this](bool registerMode) {
    // Choosing the mode already shown must not rebuild, since that would throw away the typed
    // input.
    if (registerMode == registerMode_) return;
    registerMode_ = registerMode;
    // Each form owns its input: the one replaced takes what was typed with it.
    rebuild();
  });
  column->addWidget(modeSwitch_);
  column->addSpacing(16);
  description_ = accountLabel(registerMode_ ? config.strings.registerDescription : config.strings.loginDescription,
                              this, 14, config.palette.secondaryText);
  description_->setObjectName(QStringLiteral("accountDescription"));
  column->addWidget(description_);
  column->addSpacing(18);
  formSlot_ = new QWidget;
  formSlot_->setObjectName(QStringLiteral("accountFormSlot"));
  auto* slotLayout = new QVBoxLayout(formSlot_);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  // With no form registered under the name the slot stays empty, and the rest of the view still
  // works.
  if (QWidget* form = embeddedForm(registerMode_ ? kRegisterRouteName : kSignInRouteName)) {
    slotLayout->addWidget(form);
  }
  column->addWidget(formSlot_);
  // Signed out the section offers the outside identities to sign in with.
  extraSection_ = extraSectionDivider(config, true);
  if (extraSection_ != nullptr) column->addWidget(extraSection_);
  return view;
}

// Asks the nearest navigator first and moves outwards from its parent, so an inner registration
// wins over an outer one. Returns null, with a log line, when none of them knows the name. The
// form comes back without a parent; the caller's layout adopts it.
QWidget* AccountPage::embeddedForm(const char* routeName) {
  // The forms are pages of their own, found by name in the navigators above
  // the page; the page takes the form out of its route and shows it here.
  for (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this); navigator != nullptr;
       navigator = platform::ui::Navigator::of(navigator->parentWidget())) {
    if (!navigator->routeRegistry().contains(routeName)) continue;
    std::unique_ptr<platform::ui::Route> route =
        navigator->routeRegistry().create(routeName, nlohmann::json{{"embedded", true}});
    QWidget* form = route->page();
    // The route is destroyed when this function returns, so the form is taken from its parent
    // first and does not go with it.
    form->setParent(nullptr);
    return form;
  }
  platform::logLine(std::string("[account] no form registered as ") + routeName);
  return nullptr;
}

// Builds the signed-in panel from top to bottom: profile card, sync card, optional sections and
// the four rows. `user` refers to a local of rebuild(), so the callbacks made here must not
// capture it; they ask the backend again when they run.
QWidget* AccountPage::buildSignedIn(const CloudUser& user) {
  const AccountPageConfig& config = *config_;
  const AccountPalette& palette = config.palette;
  // The panel's flags start afresh each time it is shown.
  view_->accountBusy = false;
  view_->preferencesBusy = false;
  platform::runDetached(backend_.startSyncOnce());

  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("accountSignedIn"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  profileCard_ = new QWidget;
  profileCard_->setObjectName(QStringLiteral("profileCard"));
  profileCard_->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the border off the labels inside the card, and the HexArgb names keep
  // the colours' alpha.
  profileCard_->setStyleSheet(QStringLiteral("#profileCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                                  .arg(palette.cardFill.name(QColor::HexArgb), palette.outline.name(QColor::HexArgb)));
  auto* card = new QVBoxLayout(profileCard_);
  card->setContentsMargins(16, 16, 16, 16);
  card->setSpacing(0);
  username_ = accountLabel(QString::fromStdString(user.username), this, 22, palette.primaryText, 800);
  username_->setObjectName(QStringLiteral("profileUsername"));
  card->addWidget(username_);
  email_ = accountLabel({}, this, 14, palette.secondaryText);
  email_->setObjectName(QStringLiteral("profileEmail"));
  email_->setContentsMargins(0, 4, 0, 0);
  card->addWidget(email_);
  card->addSpacing(14);
  // The two settings are saved together, so each callback sends its new value along with the
  // current value of the other. If the user has signed out meanwhile, the change is dropped.
  preferences_ = new EmailPreferencesControls(
      config,
      [this](bool news) {
        const std::optional<CloudUser> current = backend_.currentUser();
        if (!current) return;
        platform::runDetached(saveAccountPreferences(view_, backend_,
                                                     config_->resolveEmailLanguage(current->preferredLanguage), news));
      },
      [this](std::string language) {
        const std::optional<CloudUser> current = backend_.currentUser();
        if (!current) return;
        platform::runDetached(
            saveAccountPreferences(view_, backend_, std::move(language), current->receiveAppNews));
      });
  card->addWidget(preferences_);
  column->addWidget(profileCard_);

  column->addSpacing(12);
  syncCardSlot_ = new QWidget;
  syncCardSlot_->setObjectName(QStringLiteral("syncStatusCardSlot"));
  auto* syncLayout = new QVBoxLayout(syncCardSlot_);
  syncLayout->setContentsMargins(0, 0, 0, 0);
  syncLayout->addWidget(new SyncInfoCard(backend_, {.syncedKeyCount = config_->syncedKeyCount}));
  column->addWidget(syncCardSlot_);
  // The gap belongs to the card, so both are left out when there is none.
  if (QWidget* deviceLink = deviceLinkCardSection()) {
    column->addSpacing(12);
    column->addWidget(deviceLink);
  }

  // Only an empty holder is made here. showPanelState() puts the section into it, because the
  // section depends on the busy flags; a null extraHolder_ tells it that there is no section.
  if (config.extraSection) {
    auto* holder = new QWidget;
    extraHolder_ = new QVBoxLayout(holder);
    extraHolder_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
  }

  column->addSpacing(18);
  // Adds one menu row and stores it under its index, which is the one menuRow() takes. The index
  // must stay within the four slots of rows_. The gap comes before each row but the first, so four
  // rows have three gaps of 10 pixels.
  const auto addRow = [&](int index, const char* icon, const QString& label, bool destructive,
                          std::function<void()> onTap) {
    if (index > 0) column->addSpacing(kRowGap);
    rows_[static_cast<std::size_t>(index)] = new AccountMenuRow(palette, icon, label, destructive, std::move(onTap));
    column->addWidget(rows_[static_cast<std::size_t>(index)]);
  };
  addRow(0, "edit", config.strings.changeUsername, false, [this] { openUsernameSheet(); });
  addRow(1, "alternate_email", config.strings.changeEmail, false, [this] { openEmailSheet(); });
  addRow(2, "logout", config.strings.logout, false,
         [this] { platform::runDetached(signOutFromSheet(view_, backend_)); });
  addRow(3, "delete_forever", config.strings.deleteAccount, true,
         [this] { platform::runDetached(deleteAccountFromSheet(view_, backend_, true)); });
  return view;
}

// Applies the busy flags of view_ to the signed-in panel. Saving preferences locks only their
// controls and the extra section, while an account action marks all four rows busy, not just the
// one tapped, and disables the section too.
void AccountPage::showPanelState() {
  const std::optional<CloudUser> user = backend_.currentUser();
  if (!user || preferences_ == nullptr) return;
  preferences_->setValues(user->receiveAppNews, user->preferredLanguage, !view_->preferencesBusy);
  for (AccountMenuRow* row : rows_) row->setBusy(view_->accountBusy);
  const bool extraEnabled = !view_->accountBusy && !view_->preferencesBusy;
  // Rebuilds the section only when the value flips. After a rebuild the stored value is empty, so
  // the first pass builds it. If accountBusy becomes true, true changes to false and it is built
  // again; if preferencesBusy then follows, false equals false and it stays.
  if (extraHolder_ != nullptr && extraSectionEnabled_ != extraEnabled) {
    // The section is built for whether it takes input.
    extraSectionEnabled_ = extraEnabled;
    // Deleted later, so that a handler of the section that is still running can finish.
    if (extraSection_ != nullptr) extraSection_->deleteLater();
    extraSection_ = config_->extraSection(extraEnabled);
    if (extraSection_ != nullptr) extraHolder_->addWidget(extraSection_);
  }
}

// Opens the username sheet with the current name filled in, or an empty field if the user is gone.
// The submit callback captures the shared view and the backend's address instead of the page, so
// it does not reach into the page's members itself.
void AccountPage::openUsernameSheet() {
  const std::optional<CloudUser> user = backend_.currentUser();
  const AccountStrings& s = config_->strings;
  platform::runDetached(showAccountFieldSheet(
      this, *config_,
      AccountFieldSheetContent{.title = s.changeUsername,
                            .fieldLabel = s.usernameLabel,
                            .initialText = QString::fromStdString(user ? user->username : std::string()),
                            .action = s.saveUsername,
                            .identifier = true},
      [view = view_, backend = &backend_](std::shared_ptr<AccountFieldDialog> sheet) {
        platform::runDetached(submitUsernameChange(std::move(sheet), view, *backend));
      }));
}

// Works like openUsernameSheet(), with the email hint below the field. The field starts empty both
// without a user and for a user without an email.
void AccountPage::openEmailSheet() {
  const std::optional<CloudUser> user = backend_.currentUser();
  const AccountStrings& s = config_->strings;
  platform::runDetached(showAccountFieldSheet(
      this, *config_,
      AccountFieldSheetContent{.title = s.changeEmail,
                            .fieldLabel = s.emailLabel,
                            .initialText = QString::fromStdString(user ? user->email.value_or("") : std::string()),
                            .hintBelow = s.emailVerificationHint,
                            .action = s.saveEmail,
                            .emailKeyboard = true},
      [view = view_, backend = &backend_](std::shared_ptr<AccountFieldDialog> sheet) {
        platform::runDetached(submitEmailChange(std::move(sheet), view, *backend));
      }));
}

QCoro::Task<> openAccountPage(const QWidget* context) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
  // This is a coroutine, so the exception reaches the caller when the task is awaited, not at the
  // call.
  if (navigator == nullptr) throw std::logic_error("openAccountPage: no navigator above the view");
  QCoro::Task<nlohmann::json> shown = navigator->pushNamed(kAccountPageRouteName);
  co_await std::move(shown);
}

// With no configuration given, the page builds its own once it stands below a localization scope.
// It keeps a reference to `backend`, which must therefore outlive the route.
std::unique_ptr<platform::ui::Route> buildAccountPageRoute(AccountSheetBackend& backend) {
  return std::make_unique<platform::ui::PageRoute>(new AccountPage(backend, std::nullopt, nullptr, false));
}

}  // namespace orvane::user_data
