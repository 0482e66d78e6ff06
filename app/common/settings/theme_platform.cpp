/*
 * Supplies platform facts to the theme code: the font choice follows the system type Qt reports at
 * run time, while the host name is fixed.
 */
#include "common/settings/theme_platform.h"

#include <QString>
#include <QSysInfo>

namespace orvane::common::inline settings {

bool isHarmonyOs() { return QSysInfo::productType() == QLatin1String("ohos"); }

std::optional<std::string> appFontFamily() {
  if (isHarmonyOs()) return std::nullopt;
  return "Nunito";
}

std::string_view hostPlatformName() { return "macOS"; }

}  // namespace orvane::common::settings
