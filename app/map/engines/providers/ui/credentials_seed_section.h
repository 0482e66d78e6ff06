#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/credentials_backup.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace orvane::map {

class CredentialsBackup;
class ProviderCredentialsStore;

// The encryption-seed section at the top of the service-provider page: the
// seed that encrypts the cloud backup of the keys, with Generate, Copy and
// Sync. A seed typed or pasted into the field is tried against the backup
// 500 ms after it took the seed's shape. Collapsing it is remembered.
class CredentialsSeedSection : public QWidget {
 public:
  static constexpr int kTypedSeedDelayMs = 500;

  CredentialsSeedSection(ProviderCredentialsStore& store, CredentialsBackup& backup, QWidget* parent = nullptr);
  ~CredentialsSeedSection() override;

  bool collapsed() const { return collapsed_; }
  bool syncing() const { return syncing_; }
  bool busy() const { return busy_; }
  QString fieldText() const;
  bool typedSeedPending() const;

  void toggleSeedSection();
  // The actions of the section's buttons.
  QCoro::Task<> regenerateSeed();
  void copySeed();
  QCoro::Task<> syncCredentials();
  QCoro::Task<> applyTypedSeed(std::string seed);

 private:
  void onStoreChanged();
  void onFieldChanged();
  void refresh();
  QCoro::Task<> recheckRestoredKeys(CredentialsSyncResult result);

  ProviderCredentialsStore& store_;
  CredentialsBackup& backup_;
  bool syncing_ = false;
  bool busy_ = false;
  bool collapsed_ = false;
  std::optional<std::string> lastTypedSeed_;
  std::unique_ptr<QTimer> seedTimer_;
  platform::ListenerHandle storeListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QToolButton* toggle_ = nullptr;
  QWidget* body_ = nullptr;
  QLineEdit* field_ = nullptr;
  QToolButton* clear_ = nullptr;
  QPushButton* sync_ = nullptr;
  QLabel* lastSynced_ = nullptr;
};

}  // namespace orvane::map
