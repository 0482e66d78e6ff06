#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

#include "map/engines/providers/core/provider_usage_alerts.h"
#include "platform/core/listener_handle.h"

class QTimer;
class QWidget;

namespace orvane::map {

class ProviderCredentialsStore;

// Warns, while the application is in the foreground, when a provider's
// counted use (all devices) reaches 80, 90 or 100 % of its free allowance:
// one message at a time, each level once per provider and period (the
// billing day or calendar month of the provider's billing zone). The levels
// shown are kept as "cred_usage_alert_levels_v1". Used on the UI loop.
class ProviderUsageAlertMonitor {
 public:
  static constexpr std::chrono::milliseconds kCheckDelay{1000};
  static constexpr std::chrono::milliseconds kNextAlertDelay{13000};

  // Shows an alert; false when there is nowhere to show it yet.
  using Presenter = std::function<bool(const ProviderUsageAlert&)>;

  ProviderUsageAlertMonitor(ProviderCredentialsStore& store, Presenter presenter);
  ~ProviderUsageAlertMonitor();
  ProviderUsageAlertMonitor(const ProviderUsageAlertMonitor&) = delete;
  ProviderUsageAlertMonitor& operator=(const ProviderUsageAlertMonitor&) = delete;

  // First call only: checks 1 s after start, after every store change and
  // after the application comes back to the foreground.
  void start();
  void scheduleCheck(std::chrono::milliseconds delay = kCheckDelay);
  // The delay of the pending check; none without one (tests).
  std::optional<std::chrono::milliseconds> pendingCheckDelay() const;
  // One pass: shows at most one alert.
  QCoro::Task<> check();

 private:
  ProviderCredentialsStore& store_;
  Presenter presenter_;
  std::unique_ptr<QTimer> checkTimer_;
  std::chrono::milliseconds checkDelay_{0};
  bool started_ = false;
  bool running_ = false;
  platform::ListenerHandle storeListener_;
  platform::ListenerHandle lifecycleListener_;
};

// The alert as a 12 s message with a "View Usage" action on the window of
// `context`, which `openUsage` gets with the provider id. False without a
// context.
bool showProviderUsageAlert(QWidget* context, const ProviderUsageAlert& alert,
                            const std::function<void(QWidget*, std::string)>& openUsage);

// The alert's text in the context's language.
QString providerUsageAlertText(const QWidget* context, const ProviderUsageAlert& alert);

}  // namespace orvane::map
