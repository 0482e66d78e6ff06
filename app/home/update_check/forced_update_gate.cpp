#include "home/update_check/forced_update_gate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/view_message.h"
#include "home/update_check/core/update_record.h"
#include "home/update_check/published_update_check.h"
#include "home/update_check/software_update_check.h"
#include "home/update_check/update_dialog_column.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/package_info.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/forced_update/update_policy_fetch.h"

namespace orvane::home {

namespace {

using user_data::ForcedUpdatePolicy;
using Clock = std::chrono::steady_clock;

// A policy older than this is asked for again when the application resumes.
constexpr std::chrono::microseconds kFreshFor{599'999'999};

struct GateState {
  std::optional<ForcedUpdatePolicy> fetched;
  Clock::time_point fetchedAt{};
  bool shown = false;
  QPointer<platform::ui::Navigator> navigator;
};

GateState& gate() {
  static GateState state;
  return state;
}

std::optional<ForcedUpdatePolicy> storedPolicy(const std::string& market) {
  const platform::Preferences& prefs = platform::Preferences::instance();
  if (prefs.getString(kForcedUpdateMarketKey) != market) return std::nullopt;
  const std::optional<std::string> text = prefs.getString(kForcedUpdatePolicyKey);
  if (!text || text->empty()) return std::nullopt;
  return user_data::decodeForcedUpdatePolicy(*text);
}

// Title, message and the two actions; the route's guard keeps it open.
class ForcedUpdatePage : public QWidget {
 public:
  ForcedUpdatePage(const QWidget* context, const ForcedUpdatePolicy& policy, std::string packageName,
                   std::string marketName) {
    setObjectName(QStringLiteral("forcedUpdateDialog"));
    setMinimumWidth(320);
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
    QVBoxLayout* column =
        buildUpdateDialogColumn(this, context, common::viewMessage(context, "update_forced_title"),
                                forcedUpdateMessage(context, policy), QStringLiteral("forcedUpdateMessage"));
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* quit = new QPushButton(common::viewMessage(context, "update_forced_quit"), this);
    quit->setObjectName(QStringLiteral("forcedUpdateQuit"));
    quit->setFlat(true);
    auto* update = new QPushButton(common::viewMessage(context, "action_update"), this);
    update->setObjectName(QStringLiteral("forcedUpdateUpdate"));
    update->setDefault(true);
    update->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 18px; padding: 8px 20px; }")
                              .arg(colors.accent.name(), colors.accentInk.name()));
    buttons->addWidget(quit);
    buttons->addWidget(update);
    column->addLayout(buttons);
    // The build may not be used any more: nothing is left to save or close.
    connect(quit, &QPushButton::clicked, this, [] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
    connect(update, &QPushButton::clicked, this,
            [this, packageName = std::move(packageName), marketName = std::move(marketName)] {
              const QWidget* navigator = platform::ui::Navigator::rootOf(this);
              platform::runDetached(startForcedUpdate(navigator, packageName, marketName));
            });
  }
};

}  // namespace

QString forcedUpdateMessage(const QWidget* context, const ForcedUpdatePolicy& policy) {
  const common::LocaleParts locale = common::interfaceLocale(common::chosenLocaleNotifier().value());
  const user_data::PolicyLocale policyLocale{.language = locale.language, .script = locale.script,
                                             .country = locale.region};
  if (const auto text = user_data::forcedUpdateMessageFor(policy, policyLocale)) return QString::fromStdString(*text);
  return common::viewMessage(context, "update_forced_body",
                             {{"version", updateVersionLabel(policy.latestVersionName, policy.latestBuild)}});
}

void showForcedUpdateDialog(const QWidget* context, const ForcedUpdatePolicy& policy, std::string packageName,
                            std::string marketName) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) {
    platform::logLine("[update] the forced-update dialog has no navigator to open on");
    return;
  }
  gate().navigator = navigator;
  auto* page = new ForcedUpdatePage(context, policy, std::move(packageName), std::move(marketName));
  auto route = std::make_unique<platform::ui::DialogRoute>(page, platform::ui::RouteSettings{.name = kForcedUpdateRouteName},
                                                           platform::ui::DialogRouteOptions{.dismissible = false});
  route->setPopGuard([] { return false; });
  platform::runDetached([](platform::ui::Navigator* on, std::unique_ptr<platform::ui::Route> shown) -> QCoro::Task<> {
    co_await on->push(std::move(shown));
  }(navigator, std::move(route)));
}

void dismissForcedUpdateDialog() {
  GateState& state = gate();
  state.shown = false;
  const QPointer<platform::ui::Navigator> navigator = std::exchange(state.navigator, nullptr);
  if (!navigator) return;
  navigator->popUntil([](const platform::ui::Route& route) { return route.name() != kForcedUpdateRouteName; });
}

bool forcedUpdateDialogShown() { return gate().shown; }

QCoro::Task<bool> checkForcedUpdate(const QWidget* context, bool force) {
  const QPointer<const QWidget> view(context);
  const std::int64_t build = installedVersionCode();
  const std::string market = kUpdateMarket;
  const std::string packageName = platform::services::appPackageInfo().packageName;
  GateState& state = gate();
  const auto isFresh = [&state] { return state.fetched && Clock::now() - state.fetchedAt <= kFreshFor; };
  if (force || !isFresh()) {
    QCoro::Task<std::optional<ForcedUpdatePolicy>> fetching = user_data::fetchUpdatePolicy(packageName, market);
    if (std::optional<ForcedUpdatePolicy> fetched = co_await std::move(fetching)) {
      state.fetched = *fetched;
      state.fetchedAt = Clock::now();
      platform::Preferences& prefs = platform::Preferences::instance();
      prefs.setString(kForcedUpdatePolicyKey, user_data::encodeForcedUpdatePolicy(*fetched));
      prefs.setString(kForcedUpdateMarketKey, market);
    }
  }
  const std::optional<ForcedUpdatePolicy> policy = isFresh() ? state.fetched : storedPolicy(market);
  if (policy && user_data::requiresUpdate(*policy, build)) {
    if (!state.shown) {
      if (!view) co_return false;
      state.shown = true;
      showForcedUpdateDialog(view.data(), *policy, packageName, market);
    }
    co_return true;
  }
  if (state.shown) dismissForcedUpdateDialog();
  co_return false;
}

QCoro::Task<> startForcedUpdate(const QWidget* context, std::string packageName, std::string marketName) {
  const QPointer<const QWidget> view(context);
  bool hostUpdater = false;
  try {
    hostUpdater = co_await isSoftwareUpdateAvailable();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[update] the host's updater could not be asked: ") + error.what());
  }
  if (hostUpdater) {
    co_await checkForSoftwareUpdates();
    co_return;
  }
  std::optional<UpdateRecord> record;
  try {
    QCoro::Task<std::optional<UpdateRecord>> fetching =
        fetchLatestUpdateRecord(std::move(packageName), std::move(marketName));
    record = co_await std::move(fetching);
  } catch (const UpdateQueryError& error) {
    // The download then falls back to nothing to open; the gate stays.
    platform::logLine(std::string("[update] no update record: ") + error.what());
  }
  if (!view) co_return;
  co_await openUpdateDownload(record ? record->linkGroups : std::vector<std::vector<std::string>>{});
}

void resetForcedUpdateGateForTesting() { gate() = GateState{}; }

}  // namespace orvane::home
