#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "map/engines/providers/core/credential_focus_action.h"
#include "platform/core/listener_handle.h"

class QScrollArea;
class QTimer;

namespace orvane::map {

class CredentialsBackup;
class CredentialsSeedSection;
class ProviderCategorySection;
class ProviderCredentialCard;
class ProviderCredentialsStore;
class UsageMonthStartSetting;

// The service-provider page ("Service Providers"): the encryption-seed
// section, one chip per category and, scrolling below, one section per
// category with a card per provider. Opened for a provider, it scrolls to
// that provider's card and asks for its key until the user acts on it.
class ProviderCredentialsPage : public QWidget {
 public:
  static constexpr int kRestartPromptDelayMs = 1000;
  static constexpr int kScrollMs = 260;

  ProviderCredentialsPage(std::optional<std::string> focusProvider, std::optional<std::string> focusCategory,
                          QWidget* parent = nullptr);
  ProviderCredentialsPage(ProviderCredentialsStore& store, CredentialsBackup& backup,
                          std::optional<std::string> focusProvider, std::optional<std::string> focusCategory,
                          QWidget* parent = nullptr);
  ~ProviderCredentialsPage() override;

  // Whether the map runs on another Mapbox token than the one now in force
  // (start-up fills it; empty: never).
  static std::function<bool()>& mapboxTokenChangedSinceStart();

  const std::optional<std::string>& focusProvider() const { return focusProvider_; }
  CredentialFocusAction focusActionFor(std::string_view providerId) const;
  void clearFocus();
  void scrollToCategory(std::string_view categoryId);
  // Brings a view of the sections column into view; nothing for a view
  // that is not laid out in it.
  void scrollToSection(QWidget* view);

  ProviderCategorySection* section(std::string_view categoryId) const;
  ProviderCredentialCard* card(std::string_view providerId) const;
  CredentialsSeedSection* seedSection() const { return seedSection_; }
  UsageMonthStartSetting* usageHeader() const { return usageHeader_; }
  QScrollArea* sectionsScroll() const { return scroll_; }
  bool restartPromptShown() const { return restartPromptShown_; }
  bool restartPromptPending() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void onStoreChanged();
  void runRestartCheck();

  ProviderCredentialsStore& store_;
  CredentialsBackup& backup_;
  std::optional<std::string> focusProvider_;
  std::optional<std::string> focusCategory_;
  bool scrolledOnce_ = false;
  bool restartPromptShown_ = false;
  std::unique_ptr<QTimer> restartTimer_;
  platform::ListenerHandle storeListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  CredentialsSeedSection* seedSection_ = nullptr;
  UsageMonthStartSetting* usageHeader_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* restartBanner_ = nullptr;
  std::map<std::string, ProviderCategorySection*, std::less<>> sections_;
};

}  // namespace orvane::map
