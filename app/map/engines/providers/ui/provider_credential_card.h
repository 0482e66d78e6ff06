#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/core/credential_check_result.h"
#include "map/engines/providers/core/credential_focus_action.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "platform/core/listener_handle.h"

class QLineEdit;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace orvane::map {

class MirrorChooser;
class CardActionChip;
class CredentialKeyRow;
class KeyFieldClearButton;
class ProviderCardHeader;
class ProviderCardNote;
class ProviderCardSeparator;
class ProviderCredentialsStore;
class ProviderLayerMenu;
class SeedLookAlikeWarning;

// One provider on the service-provider page: its header (status toggle,
// name, use count that opens the usage sheet), key field (masked until
// shown), layer menu, check, copy, apply-to-all and info chips and the last
// check's status. Edits save themselves 350 ms after the last keystroke; a
// dirty field is never overwritten by the store; leaving the page saves a
// pending edit. Keyless providers get a switch and a check but no key field
// (the Google tiles a mirror host field instead).
class ProviderCredentialCard : public QWidget {
 public:
  static constexpr int kCommitDelayMs = 350;

  struct Options {
    const ProviderServiceDefinition* provider = nullptr;
    bool dividerAbove = false;
    CredentialFocusAction focusAction = CredentialFocusAction::none;
    std::function<void()> clearFocus{};
  };

  ProviderCredentialCard(ProviderCredentialsStore& store, Options options, QWidget* parent = nullptr);
  ~ProviderCredentialCard() override;

  const ProviderServiceDefinition& provider() const { return *options_.provider; }
  void setDividerAbove(bool on);
  void setFocusAction(CredentialFocusAction action);
  CredentialFocusAction focusAction() const { return options_.focusAction; }

  // State, for the page and tests.
  QString fieldText() const;
  bool dirty() const { return dirty_; }
  bool checking() const { return checking_; }
  bool obscured() const { return obscured_; }
  CredentialReachability reachability() const { return reachability_; }
  const std::optional<QString>& message() const { return message_; }
  bool commitPending() const;

  // The actions of the card's buttons.
  QCoro::Task<CredentialCheckResult> runCardCheck();
  QCoro::Task<> commitProviderKey(bool offerToGroup, bool announce);
  QCoro::Task<> toggleProviderEnabled();
  void copyProviderKey();

 private:
  void buildKeyed(QVBoxLayout* column);
  void buildKeyless(QVBoxLayout* column);
  void addLayerMenu(QVBoxLayout* column);
  void showMirrorHost(const QString& host);
  void onMirrorEdited(const QString& text);
  void onMirrorReset(const QString& text);
  void openInfo();
  void openUsage();
  void onFieldEdited();
  void restartCommitTimer();
  void onStoreChanged();
  void refresh();
  bool needsKey() const { return !options_.provider->keyless; }
  QCoro::Task<> offerKeyToGroup(std::string key);

  ProviderCredentialsStore& store_;
  Options options_;
  bool obscured_ = true;
  bool dirty_ = false;
  bool checking_ = false;
  bool settingText_ = false;
  CredentialReachability reachability_ = CredentialReachability::unknown;
  std::optional<QString> message_;
  std::unique_ptr<QTimer> commitTimer_;
  platform::ListenerHandle storeListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  ProviderCardSeparator* divider_ = nullptr;
  ProviderCardHeader* header_ = nullptr;
  QLineEdit* keyField_ = nullptr;
  MirrorChooser* mirror_ = nullptr;
  QString mirrorHost_;  // the custom mirror host, trimmed
  KeyFieldClearButton* clearButton_ = nullptr;
  QToolButton* showHideButton_ = nullptr;
  SeedLookAlikeWarning* seedWarning_ = nullptr;
  ProviderLayerMenu* layerMenu_ = nullptr;
  CredentialKeyRow* keyRow_ = nullptr;
  CardActionChip* keylessCheck_ = nullptr;
  ProviderCardNote* statusLine_ = nullptr;
};

}  // namespace orvane::map
