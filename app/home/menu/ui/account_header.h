#pragma once

#include <QWidget>
#include <functional>

#include "common/widgets/controls/fitted_label.h"
#include "home/menu/core/account_sync_status.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;

namespace orvane::user_data {
class AccountService;
class UserDataSyncService;
}  // namespace orvane::user_data

namespace orvane::home {

class MenuGlyph;

// The account card at the top of the home menu: who is signed in (or the
// invitation to sign in) with the state of the cloud sync of the user's data,
// and the sync button while changes wait. The whole card opens the account
// page. It follows the account, the sync snapshot and the network.
class AccountHeader : public QWidget {
 public:
  AccountHeader(user_data::AccountService& account, user_data::UserDataSyncService& sync, std::function<void()> onTap,
                QWidget* parent = nullptr);

  QAbstractButton* tapArea() const { return tap_; }
  common::FittedLabel* nameLine() const { return name_; }
  // The status line, hidden while signed out.
  common::FittedLabel* statusLine() const { return status_; }
  // The sync button, hidden unless changes wait.
  QAbstractButton* syncButton() const { return syncButton_; }
  bool online() const { return online_; }
  // What the card reads of the sync and the network now.
  AccountSyncFacts syncFacts() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();

  user_data::AccountService& account_;
  user_data::UserDataSyncService& sync_;
  bool online_ = true;
  QAbstractButton* tap_ = nullptr;
  MenuGlyph* glyph_ = nullptr;
  common::FittedLabel* name_ = nullptr;
  common::FittedLabel* status_ = nullptr;
  QAbstractButton* syncButton_ = nullptr;
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle syncListener_;
  platform::ListenerHandle connectivityListener_;
};

}  // namespace orvane::home
