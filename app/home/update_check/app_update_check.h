#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::home {

// How an application update check ended; unreachable when the newest
// published version could not be learnt (no connection, a refused query or
// an answer that could not be read).
enum class UpdateCheckOutcome { upToDate, offered, downloading, readyToInstall, unreachable };

// The application's own update check against the newest published version
// (remote configuration), for a platform whose host has no update service.
// While it is empty such a platform has no update check.
struct AppUpdateVersionPort {
  // Compares the installed version with the newest published one and, when
  // that is newer, shows the update prompt from `context`; unreachable when
  // the published version could not be learnt.
  std::function<QCoro::Task<UpdateCheckOutcome>(const QWidget* context, bool explicitCheck)> checkPublishedVersion{};
};
inline common::Port<AppUpdateVersionPort> appUpdateVersionPort{"home/update_check/AppUpdateVersionPort",
                                                               common::PortNeed::optional};

// The application update check: with the host's software-update service, an
// explicit check asks the host to check (offered when it took the request,
// else up to date) and a background one answers up to date; without it, the
// published-version check. None when neither exists on this platform (logged).
QCoro::Task<std::optional<UpdateCheckOutcome>> checkForAppUpdate(const QWidget* context, bool explicitCheck);

}  // namespace orvane::home
