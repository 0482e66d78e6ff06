#include "platform/services/report_identity.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform::services {

namespace {

ReportIdentityProvider& installedProvider() {
  static ReportIdentityProvider provider;
  return provider;
}

ReportIdentity unresolved(const QString& reason) {
  ReportIdentity identity;
  identity.userId = QStringLiteral("unresolved (") + reason + QStringLiteral(")");
  return identity;
}

}  // namespace

void setReportIdentityProvider(ReportIdentityProvider provider) { installedProvider() = std::move(provider); }

QCoro::Task<std::optional<ReportIdentity>> resolveReportIdentity() {
  // A copy: the provider may be replaced while it runs.
  const ReportIdentityProvider provider = installedProvider();
  if (!provider) co_return std::nullopt;
  // A report is often sent because something already went wrong; its identity
  // must not become a second failure, so the reason goes into the report instead.
  std::string failure;
  try {
    auto task = provider();
    ReportIdentity identity = co_await std::move(task);
    co_return identity;
  } catch (...) {
    failure = platform::describeError(std::current_exception());
  }
  platform::logLine("report identity unresolved: " + failure);
  co_return unresolved(QString::fromStdString(failure));
}

}  // namespace orvane::platform::services
