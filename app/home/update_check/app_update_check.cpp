#include "home/update_check/app_update_check.h"

#include <QPointer>
#include <QWidget>

#include "home/update_check/software_update_check.h"
#include "platform/core/log.h"

namespace orvane::home {

QCoro::Task<std::optional<UpdateCheckOutcome>> checkForAppUpdate(const QWidget* context, bool explicitCheck) {
  QPointer<const QWidget> view(context);
  auto available = isSoftwareUpdateAvailable();
  if (co_await available) {
    if (!explicitCheck) co_return UpdateCheckOutcome::upToDate;
    auto checked = checkForSoftwareUpdates();
    co_return co_await checked ? UpdateCheckOutcome::offered : UpdateCheckOutcome::upToDate;
  }
  const auto& published = appUpdateVersionPort.get().checkPublishedVersion;
  if (!published) {
    platform::logLine("Update check: neither the host nor a published version is available on this platform");
    co_return std::nullopt;
  }
  if (!view) co_return std::nullopt;
  auto checked = published(view.data(), explicitCheck);
  co_return co_await checked;
}

}  // namespace orvane::home
