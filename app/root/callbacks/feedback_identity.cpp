#include "root/callbacks/feedback_identity.h"

#include <QSysInfo>

#include "platform/services/package_info.h"

namespace orvane::root {

QCoro::Task<community::FeedbackIdentity> feedbackIdentity() {
  const platform::services::PackageInfo& package = platform::services::appPackageInfo();
  community::FeedbackIdentity identity{.packageName = package.packageName,
                                       .versionName = package.versionName,
                                       .versionCode = package.buildNumber};
  const QString product = QSysInfo::prettyProductName();
  // "unknown" is what Qt answers when it cannot read the system's version.
  if (!product.isEmpty() && product.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) != 0) {
    identity.osVersion = product.toStdString();
  }
  co_return identity;
}

QCoro::Task<PlatformUpdateStatus> platformUpdateStatus() { co_return PlatformUpdateStatus::notHandled; }

}  // namespace orvane::root
