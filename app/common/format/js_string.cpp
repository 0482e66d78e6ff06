#include "common/format/js_string.h"

namespace orvane::common::inline format {

QString quoteJsString(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  // A raw line break ends a quoted literal with a syntax error, so the whole
  // script would be dropped; escaped, the text arrives as it was.
  escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  escaped.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

}  // namespace orvane::common::format
