#include "common/context/place_name_predicates.h"

#include <QRegularExpression>
#include <QString>

namespace orvane::common::inline context {

namespace {

// Longer suffixes first, so that 自治区 is removed whole rather than its 区.
const char* const kChineseSuffixes[] = {"特别行政区", "自治区", "省", "市", "区", "县"};
const char* const kLatinSuffixes[] = {"specialadministrativeregion", "province", "state", "city"};

void removeFirstSuffix(QString& text, const char* const* suffixes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const QString suffix = QString::fromUtf8(suffixes[i]);
    if (text.endsWith(suffix)) {
      text.chop(suffix.size());
      return;
    }
  }
}

}  // namespace

std::string normalizePlaceName(std::string_view name) {
  QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower().trimmed();
  static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
  text.remove(kBlanks);
  removeFirstSuffix(text, kChineseSuffixes, std::size(kChineseSuffixes));
  removeFirstSuffix(text, kLatinSuffixes, std::size(kLatinSuffixes));
  return text.toStdString();
}

bool isSamePlaceName(std::string_view a, std::string_view b) { return normalizePlaceName(a) == normalizePlaceName(b); }

bool isCityPart(const PlaceNamePart& part) { return part.kind == "city"; }

bool writtenWithoutSeparators(const std::vector<PlaceNamePart>& parts) {
  static const QRegularExpression kCjk(QStringLiteral("[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Hangul}]"));
  for (const PlaceNamePart& part : parts) {
    if (kCjk.match(QString::fromStdString(part.text)).hasMatch()) return true;
  }
  return false;
}

}  // namespace orvane::common::context
