#include "root/startup/install_sync_notice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "root/startup/bootstrap_hooks.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_notice.h"

namespace orvane::root {
namespace {

using Clock = std::chrono::steady_clock;

// When the application last became active; none while it has not since start.
std::optional<Clock::time_point>& resumedAt() {
  static std::optional<Clock::time_point> at;
  return at;
}

}  // namespace

void installSyncNotice(QWidget* root) {
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, root, [](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) resumedAt() = Clock::now();
  });
  const QPointer<QWidget> messengerView(root);
  user_data::syncNoticeShellPort.fill({
      .foreground = []() -> std::optional<user_data::AppForeground> {
        return user_data::AppForeground{.resumed = QGuiApplication::applicationState() == Qt::ApplicationActive,
                                        .resumedAt = resumedAt()};
      },
      .postSyncFailedBanner = [] { home::postHomeBanner(syncFailedBanner()); },
      .showStaffNotice =
          [messengerView](std::string text, std::string copyText) {
            if (messengerView.isNull()) return;
            common::SnackAction copy{.label = QStringLiteral("Copy"),
                                     .onPressed = [copyText] {
                                       QGuiApplication::clipboard()->setText(QString::fromStdString(copyText));
                                     }};
            common::showSnackMessage(messengerView, QString::fromStdString(text), std::move(copy),
                                     std::chrono::seconds(20));
          },
  });
  user_data::setSyncFailureHook(&user_data::showSyncFailureNotice);
}

}  // namespace orvane::root
