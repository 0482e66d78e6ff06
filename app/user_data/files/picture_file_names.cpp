#include "user_data/files/picture_file_names.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>

#include "base/unicode_text.h"
#include "common/format/file_names.h"

namespace orvane::user_data {
namespace {

constexpr qsizetype kStorePrefixLength = 32;
constexpr qsizetype kMaxExtensionLength = 12;
const QString kEncodedNamePrefix = QStringLiteral("orvane-u-");

bool isAsciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool isHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// The text without a final "." and 1 to 12 letters or digits.
QString withoutExtension(const QString& text) {
  const qsizetype dot = text.lastIndexOf(u'.');
  if (dot < 0) return text;
  const qsizetype length = text.size() - dot - 1;
  if (length < 1 || length > kMaxExtensionLength) return text;
  for (qsizetype i = dot + 1; i < text.size(); ++i) {
    if (!isAsciiLetterOrDigit(text.at(i))) return text;
  }
  return text.left(dot);
}

// URL-safe base64 padded to a whole group, then strict UTF-8.
std::optional<QString> decodeEncodedName(QString body) {
  while (body.size() % 4 != 0) body.append(u'=');
  const QByteArray latin = body.toLatin1();
  if (QString::fromLatin1(latin) != body) return std::nullopt;  // not ASCII at all
  const auto decoded = QByteArray::fromBase64Encoding(
      latin, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  const QByteArray& bytes = decoded.decoded;
  if (!base::isValidUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    return std::nullopt;
  }
  return QString::fromUtf8(bytes);
}

}  // namespace

std::optional<QString> embeddedPictureName(const QString& entry) {
  const qsizetype skip = entry.startsWith(QStringLiteral("EMBED::")) ? 7 : 6;
  const QString rest = entry.mid(skip);
  const qsizetype colon = rest.indexOf(u':');
  if (colon <= 0) return std::nullopt;
  QString name = rest.left(colon);
  if (!common::isSafeFileName(name)) return std::nullopt;
  return name;
}

QString uploadedFileDisplayName(const QString& storedName) {
  QString rest = storedName;
  const qsizetype underscore = storedName.indexOf(u'_');
  if (underscore == kStorePrefixLength && underscore + 1 < storedName.size() &&
      std::all_of(storedName.begin(), storedName.begin() + kStorePrefixLength, isHexDigit)) {
    rest = storedName.mid(kStorePrefixLength + 1);
  }
  if (!rest.startsWith(kEncodedNamePrefix)) return rest;
  const std::optional<QString> decoded = decodeEncodedName(withoutExtension(rest.mid(kEncodedNamePrefix.size())));
  return decoded ? *decoded : rest;
}

}  // namespace orvane::user_data
