#include "common/format/file_names.h"

#include "base/safe_file_name.h"

namespace orvane::common::inline format {

bool isControlCharacter(char16_t unit) { return unit < 32 || unit == 127; }

bool isSafeFileName(const QString& text) { return base::isSafeFileName(text.toStdString()); }

QString safeFileName(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    const bool reserved = u == u'\\' || u == u'/' || u == u':' || u == u'*' || u == u'?' || u == u'"' ||
                          u == u'<' || u == u'>' || u == u'|' || u < 32;
    if (reserved) c = QLatin1Char('_');
  }
  out = out.trimmed();
  if (out.size() > kMaxSafeFileNameLength) {
    // The cut counts UTF-16 units; it never keeps half of a surrogate pair.
    qsizetype length = kMaxSafeFileNameLength;
    if (out.at(length - 1).isHighSurrogate() && out.at(length).isLowSurrogate()) --length;
    out = out.left(length).trimmed();
  }
  // "." and ".." name folders, not files.
  if (out.isEmpty() || out == QStringLiteral(".") || out == QStringLiteral("..")) {
    return QString::fromLatin1(kFallbackFileName);
  }
  return out;
}

QString sanitizeFileNamePart(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    const bool kept = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                      u == u'_' || u == u'.' || u == u'-';
    if (!kept) c = QLatin1Char('_');
  }
  return out;
}

}  // namespace orvane::common::format
