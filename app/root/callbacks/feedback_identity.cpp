#include "root/callbacks/feedback_identity.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace orvane::root {

QCoro::Task<FeedbackIdentity> feedbackIdentity() {
  // A desktop build has no store build number.
  FeedbackIdentity identity{
      .packageName = QCoreApplication::applicationName().toStdString(),
      .versionName = ORVANE_VERSION_NAME,
      .buildNumber = {},
      .osVersion = {},
  };
  const QString product = QSysInfo::prettyProductName();
  // "unknown" is what Qt answers when it cannot read the system's version.
  if (!product.isEmpty() && product.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) != 0) {
    identity.osVersion = product.toStdString();
  }
  co_return identity;
}

QCoro::Task<PlatformUpdateStatus> platformUpdateStatus() { co_return PlatformUpdateStatus::notHandled; }

}  // namespace orvane::root
