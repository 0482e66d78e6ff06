#include "platform/services/operating_system_version.h"

#include <QString>
#include <QSysInfo>

namespace orvane::platform::services {

std::string operatingSystemVersionText() {
  const QString text = QSysInfo::prettyProductName().trimmed();
  // Qt answers "unknown" where the system tells nothing.
  if (text.compare(QStringLiteral("unknown"), Qt::CaseInsensitive) == 0) return {};
  return text.toStdString();
}

}  // namespace orvane::platform::services
