#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/listener_handle.h"
#include "platform/ui/route.h"
#include "user_data/account_page/account_page_config.h"
#include "user_data/account_sheet/account_sheet_backend.h"

class QLabel;
class QVBoxLayout;

namespace orvane::user_data {

class AccountMenuRow;
class AuthModeSwitch;
class EmailPreferencesControls;
class WidgetActionView;

// The name the account page opens under; the forms it shows open under
// kSignInRouteName and kRegisterRouteName.
inline constexpr const char* kAccountPageRouteName = "account.page";

// The account page: signed out, the choice between signing in and
// registering with the chosen form; signed in, the profile card with the
// email preferences, the sync card and the rows that change the username and
// email, sign out and delete the account. It holds no session of its own: it
// follows `backend` (which must outlive it), switching between the two views
// whenever the session changes. Its configuration is built when it is first
// shown, unless one is given: with the extra section (accountExtraSection)
// below the form when `withExtraSection`.
class AccountPage : public QWidget {
  Q_OBJECT

 public:
  explicit AccountPage(AccountSheetBackend& backend, std::optional<AccountPageConfig> config = std::nullopt,
                       QWidget* parent = nullptr, bool withExtraSection = true);
  ~AccountPage() override;

  const AccountPageConfig& config() const { return *config_; }
  bool registerMode() const { return registerMode_; }

  // The parts, for the page's tests (null while their view is not shown).
  AuthModeSwitch* modeSwitch() const { return modeSwitch_; }
  QLabel* description() const { return description_; }
  // Where the chosen form stands.
  QWidget* formSlot() const { return formSlot_; }
  // The section below the form, when the page has one.
  QWidget* extraSection() const { return extraSection_; }
  QWidget* profileCard() const { return profileCard_; }
  QLabel* usernameLabel() const { return username_; }
  QLabel* emailLabel() const { return email_; }
  EmailPreferencesControls* emailPreferences() const { return preferences_; }
  // Where the sync status card stands.
  QWidget* syncCardSlot() const { return syncCardSlot_; }
  // Change username, change email, sign out, delete account.
  AccountMenuRow* menuRow(int index) const { return rows_[static_cast<std::size_t>(index)]; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuild();
  QWidget* buildSignedOut();
  QWidget* buildSignedIn(const CloudUser& user);
  QWidget* embeddedForm(const char* routeName);
  void showPanelState();
  void openUsernameSheet();
  void openEmailSheet();

  AccountSheetBackend& backend_;
  std::optional<AccountPageConfig> config_;
  bool withExtraSection_ = true;
  std::shared_ptr<WidgetActionView> view_;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
  bool registerMode_ = false;
  // Whether the signed-in view is the one shown.
  std::optional<bool> signedInShown_;

  QVBoxLayout* column_ = nullptr;
  QWidget* current_ = nullptr;
  AuthModeSwitch* modeSwitch_ = nullptr;
  QLabel* description_ = nullptr;
  QWidget* formSlot_ = nullptr;
  QWidget* profileCard_ = nullptr;
  QLabel* username_ = nullptr;
  QLabel* email_ = nullptr;
  EmailPreferencesControls* preferences_ = nullptr;
  QWidget* syncCardSlot_ = nullptr;
  QWidget* extraSection_ = nullptr;
  std::optional<bool> extraSectionEnabled_;
  QVBoxLayout* extraHolder_ = nullptr;
  std::array<AccountMenuRow*, 4> rows_{};
};

// Pushes the account page over the view of `context`; completes when it has
// been closed.
QCoro::Task<> openAccountPage(const QWidget* context);

// A full-screen route of the account page without the extra section: the
// page a view of that section opens, so that it does not nest again.
std::unique_ptr<platform::ui::Route> buildAccountPageRoute(AccountSheetBackend& backend);

}  // namespace orvane::user_data
