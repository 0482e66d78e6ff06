#include "common/format/js_string.h"

namespace orvane::common {

QString quoteJsString(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

}  // namespace orvane::common
