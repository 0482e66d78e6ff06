/*
 * Builds the banners for repaired data, damaged data and a failed sync, and connects them to the
 * user-data services. installSyncNotice() fills the shell port through which the failure notice
 * reads the application's state and shows its messages, then installs the hooks and listeners that
 * post the store banners. Two values are kept for the process: the time of the last activation and
 * the last repair that was announced.
 */
#include "home/status/sync_notice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <optional>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "l10n/generated/viviz_messages.h"
#include "home/status/ports.h"
#include "platform/core/log.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_notice.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using Clock = std::chrono::steady_clock;

// When the application last became active; none while it has not since start.
std::optional<Clock::time_point>& resumedAt() {
  // A steady-clock time serves to measure how long ago the activation was; it is not a time of
  // day.
  static std::optional<Clock::time_point> at;
  return at;
}

// Posts the repaired-store banner once for each repair the service tells of.
void postStoreRecoveredBannerOnce() {
  // Remembers the last repair posted, since the service's listeners run for other changes too. An
  // equal repair is not posted again, even after the user dismissed its banner; a different one
  // is.
  static std::optional<user_data::UserDataStoreRecovery> posted;
  const auto& recovery = user_data::userDataSyncService().storeRecovery();
  if (!recovery || recovery == posted) return;
  posted = recovery;
  postHomeBanner(storeRecoveredBanner(*recovery));
}

}  // namespace

// The message closure holds its own copy of the recovery, because the text is built after this
// call has returned.
HomeBanner storeRecoveredBanner(const user_data::UserDataStoreRecovery& recovery) {
  return {
      .id = "store_recovered",
      .icon = "restore_page",
      .title = [](const QWidget* context) {
        return QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).storeRecoveredTitle());
      },
      .message = [recovery](const QWidget* context) {
        const l10n::viviz::Messages texts(*common::appMessagesOf(context));
        // Only a journal that could not be followed was kept; the data is whole.
        if (recovery.storeKept) return QString::fromStdString(texts.storeJournalKeptBody(recovery.backupFolder.string()));
        // With 12 items rescued and `complete` false, the text is the body naming 12 and the
        // backup folder, then a space and the sentence on missing items.
        std::string text = texts.storeRecoveredBody(recovery.salvagedItems, recovery.backupFolder.string());
        if (!recovery.complete) text += " " + texts.storeRecoveredIncomplete();
        return QString::fromStdString(text);
      },
      .actions = {},
      // Above a failed sync: this one is told once.
      .priority = 2,
      .rememberDismissal = true,
      .transient = false,
  };
}

// The retry leaves the banner up. It is removed by its id "sync_failed", from the callback given
// to the sync activity mirror.
HomeBanner syncFailedBanner() {
  return {
      .id = "sync_failed",
      .icon = "sync_problem",
      .title = [](const QWidget* context) {
        return QString::fromStdString(common::appMessagesOf(context)->message("account_sync_failed"));
      },
      .message = [](const QWidget* context) {
        return QString::fromStdString(common::appMessagesOf(context)->message("sync_error_toast"));
      },
      .actions = {{.label = [](const QWidget* context) {
                     return QString::fromStdString(common::appLocalizationsOf(context)->message("action_retry"));
                   },
                   .icon = "refresh",
                   .run = bannerActionStep([](QWidget*) {
                     // Looked up at the press, so a sync registered after the banner was posted is
                     // used.
                     if (const auto& sync = homeStatusSyncPort.get().syncAllUserData) {
                       sync();
                     } else {
                       platform::logLine("[sync] retry: the user-data sync is not available");
                     }
                   }),
                   .dismissesBanner = false}},
      .priority = 1,
      .rememberDismissal = false,
      .transient = false,
  };
}

HomeBanner storeDamagedBanner() {
  return {
      .id = "store_damaged",
      .icon = "report_problem",
      .title = [](const QWidget* context) {
        return QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).storeDamagedTitle());
      },
      .message = [](const QWidget* context) {
        return QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).storeDamagedBody());
      },
      .actions = {},
      // Above the repaired-store banner: this one holds for the rest of the run.
      .priority = 3,
      .rememberDismissal = true,
      .transient = false,
  };
}

// A further call fills the port for its new root, while the service listener and the damage hook
// are installed on the first call only.
void installSyncNotice(QWidget* root) {
  // With `root` as the context object the connection ends when that widget is destroyed.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, root, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) resumedAt() = Clock::now();
  });
  // The port's closure can outlive the root view; the guarded pointer then turns null and the
  // notice is dropped.
  const QPointer<QWidget> messengerView(root);
  user_data::syncNoticeShellPort.fill({
      .foreground = []() -> std::optional<user_data::AppForeground> {
        // The two values can differ in what they know: an application already active before the
        // connection above reports resumed true with no resumedAt.
        return user_data::AppForeground{.resumed = QGuiApplication::applicationState() == Qt::ApplicationActive,
                                        .resumedAt = resumedAt()};
      },
      .postSyncFailedBanner = [] { postHomeBanner(syncFailedBanner()); },
      .showStaffNotice =
          [messengerView](std::string text, std::string copyText) {
            if (messengerView.isNull()) return;
            // The button copies `copyText`, which is passed separately from the text shown.
            common::SnackAction copy{.label = QStringLiteral("Copy"),
                                     .onPressed = [copyText] {
                                       QGuiApplication::clipboard()->setText(QString::fromStdString(copyText));
                                     }};
            common::showSnackMessage(messengerView, QString::fromStdString(text), std::move(copy),
                                     std::chrono::seconds(20));
          },
  });
  // Set after the port is filled, so that a failure reported through the hook finds the shell it
  // needs.
  user_data::setSyncFailureHook(&user_data::showSyncFailureNotice);

  // The store may have been opened (and repaired) before the root view.
  static bool listening = false;
  if (!listening) {
    listening = true;
    // The handle is released so that listening goes on for the rest of the process; the flag above
    // keeps a second call from adding another listener.
    user_data::userDataSyncService().addListener(&postStoreRecoveredBannerOnce).release();
    // Damage may be met on a background connection; the banner is posted on
    // the UI loop, after the statement that met it has ended.
    user_data::setUserDataDamageHook([](const std::filesystem::path&) {
      QMetaObject::invokeMethod(qApp, [] { postHomeBanner(storeDamagedBanner()); }, Qt::QueuedConnection);
    });
  }
  // Covers a repair made before the listener existed. If the listener has posted it already, the
  // remembered value stops a second banner.
  postStoreRecoveredBannerOnce();
}

}  // namespace orvane::home
