/*
 * Turns store changes and returns to the foreground into a delayed check, and a check into at most
 * one alert for the presenter. start() registers two listeners that do no more than restart a
 * single-shot timer, whose timeout runs check() detached. A pass reads the levels already shown
 * from the preferences, lets decideUsageAlert choose, and writes the new levels back only once the
 * presenter has accepted the alert. The free functions at the end supply the alert's text and show
 * it as a snack message.
 */
#include "map/engines/providers/provider_usage_alert_monitor.h"

#include <QPointer>
#include <QTimer>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::map {
namespace {

using platform::services::AppLifecycle;
using platform::services::AppLifecycleState;

constexpr const char* kLevelsKey = "cred_usage_alert_levels_v1";
// One second shorter than kNextAlertDelay (13 s), so a follow-up check scheduled with that delay
// starts after this message has run out.
constexpr std::chrono::seconds kAlertDuration{12};

// Resumed, or no state reported yet (a window that never reported one).
bool isAppResumed() {
  const auto state = AppLifecycle::instance().state();
  return !state || *state == AppLifecycleState::resumed;
}

}  // namespace

ProviderUsageAlertMonitor::ProviderUsageAlertMonitor(ProviderCredentialsStore& store, Presenter presenter)
    : store_(store), presenter_(std::move(presenter)) {}

ProviderUsageAlertMonitor::~ProviderUsageAlertMonitor() = default;

void ProviderUsageAlertMonitor::start() {
  if (started_) return;
  started_ = true;
  storeListener_ = store_.addListener([this] { scheduleCheck(); });
  lifecycleListener_ = AppLifecycle::instance().addObserver([this](AppLifecycleState state) {
    if (state == AppLifecycleState::resumed) scheduleCheck();
  });
  scheduleCheck();
}

void ProviderUsageAlertMonitor::scheduleCheck(std::chrono::milliseconds delay) {
  // Before start() a direct check() still works but plans no follow-up.
  if (!started_) return;
  if (!checkTimer_) {
    checkTimer_ = std::make_unique<QTimer>();
    checkTimer_->setSingleShot(true);
    QObject::connect(checkTimer_.get(), &QTimer::timeout, [this] { platform::runDetached(check()); });
  }
  checkDelay_ = delay;
  // Starting an active QTimer restarts it: a burst of store changes ends in one check, and the
  // newest delay wins.
  checkTimer_->start(delay);
}

std::optional<std::chrono::milliseconds> ProviderUsageAlertMonitor::pendingCheckDelay() const {
  if (!checkTimer_ || !checkTimer_->isActive()) return std::nullopt;
  // The full interval last asked for, not the time left of it.
  return checkDelay_;
}

QCoro::Task<> ProviderUsageAlertMonitor::check() {
  // Loading the store suspends a pass, and a second call arriving meanwhile must not show the same
  // alert twice. A check dropped in the background is made up for by the resumed observer.
  if (running_ || !isAppResumed()) co_return;
  running_ = true;
  try {
    if (!store_.loaded()) co_await store_.load();
    const std::map<std::string, int> levels =
        readUsageAlertLevels(platform::Preferences::instance().getString(kLevelsKey));
    const UsageAlertPass pass{
        .entries = usageLimitEntries(),
        .considered = [this](const ProviderServiceDefinition& p) { return !store_.credentialFor(p.id).empty(); },
        .used =
            [this](const UsageLimitEntry& e) {
              const ProviderUsageSummary sum = store_.providerUsageSummary(e.provider->id);
              // Count and period key must switch on `daily` together, or a level would be filed
              // under the wrong period.
              return e.daily ? sum.today : sum.calendarMonth;
            },
        .periodKey =
            [this](const UsageLimitEntry& e) {
              return e.daily ? store_.usageDayKeyNow(e.provider->id) : store_.usageMonthKeyNow(e.provider->id);
            },
    };
    const auto decision = decideUsageAlert(pass, levels);
    // Asked again because the application may have left the foreground while the store was
    // loading.
    if (decision && isAppResumed()) {
      if (presenter_(decision->alert)) {
        platform::Preferences::instance().setString(kLevelsKey,
                                                    usageAlertLevelsJson(levelsAfterShowing(*decision, levels)));
        scheduleCheck(kNextAlertDelay);
      } else {
        // Nothing was shown, so no level is stored and the same alert is still due at the retry.
        scheduleCheck(kCheckDelay);
      }
    }
  } catch (...) {
    // Both ways out must clear the flag; left set, it would end every later check at once.
    running_ = false;
    platform::reportUncaughtError(std::current_exception());
    co_return;
  }
  running_ = false;
}

QString providerUsageAlertText(const QWidget* context, const ProviderUsageAlert& alert) {
  return common::viewMessage(context, usageAlertMessageKey(alert),
                             {{"service", alert.provider->displayName},
                              {"used", alert.used},
                              {"cap", alert.limit},
                              {"percent", static_cast<std::int64_t>(alert.level)}});
}

bool showProviderUsageAlert(QWidget* context, const ProviderUsageAlert& alert,
                            const std::function<void(QWidget*, std::string)>& openUsage) {
  if (context == nullptr) return false;
  // The action can be pressed after the widget and `alert` are gone, hence the guarded pointer and
  // the copied id.
  QPointer<QWidget> guard(context);
  const std::string id = alert.provider->id;
  common::showSnackMessage(context, providerUsageAlertText(context, alert),
                           common::SnackAction{.label = common::viewMessage(context, "cred_view_usage"),
                                               .onPressed =
                                                   [guard, id, openUsage] {
                                                     if (guard && openUsage) openUsage(guard, id);
                                                   }},
                           kAlertDuration);
  return true;
}

}  // namespace orvane::map
