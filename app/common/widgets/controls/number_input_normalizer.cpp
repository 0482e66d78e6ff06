/*
 * Cleans up typed numbers before they reach an input. An edit runs through a chain of filters,
 * each given the result of the one before it and the same value from before the edit. The mapping
 * step swaps characters one for one, so a cursor position stays valid; the dropping step then
 * removes what falls outside a character class.
 */
#include "common/widgets/controls/number_input_normalizer.h"

#include <vector>

namespace orvane::common::inline widgets {

namespace {

QChar asciiOf(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0xFF10 && u <= 0xFF19) return QChar(u'0' + (u - 0xFF10));
  switch (u) {
    case 0x2212:
    case 0x30FC:
    case 0xFF0D:
      return QChar(u'-');
    case 0x3001:
    case 0xFF0C:
    case 0xFF64:
    case u',':
      return QChar(u'.');  // commas are decimal commas here
    case 0x3002:
    case 0xFF0E:
    case 0xFF61:
      return QChar(u'.');
    case 0xFF0B:
      return QChar(u'+');
    default:
      return c;
  }
}

}  // namespace

QString normalizeNumberInput(const QString& text) {
  QString out = text;
  for (QChar& c : out) c = asciiOf(c);
  return out;
}

TextEditValue numberInputNormalizer(const TextEditValue& /*before*/, const TextEditValue& edited) {
  const QString normalized = normalizeNumberInput(edited.text);
  if (normalized == edited.text) return edited;
  return {normalized, edited.cursor};
}

TextInputFilter allowCharactersFilter(const QString& allowed) {
  const QRegularExpression pattern(QRegularExpression::anchoredPattern(allowed));
  return [pattern](const TextEditValue& /*before*/, const TextEditValue& edited) {
    TextEditValue out;
    // With "1a2" and the cursor at 2, the result is "12" with the cursor at 1, as one of the two
    // characters before it was dropped.
    for (int i = 0; i < edited.text.size(); ++i) {
      if (pattern.match(QString(edited.text[i])).hasMatch()) {
        out.text.append(edited.text[i]);
        if (i < edited.cursor) ++out.cursor;
      }
    }
    return out;
  };
}

std::vector<TextInputFilter> numericInputFilters(bool allowSign) {
  // The normalizer has to run first: the classes hold ASCII only, so an unmapped full-width digit
  // would be dropped. A plus sign is mapped and then dropped, as neither class has it.
  return {numberInputNormalizer, allowCharactersFilter(allowSign ? QStringLiteral("[0-9.\\-]") : QStringLiteral("[0-9.]"))};
}

TextEditValue applyInputFilters(const std::vector<TextInputFilter>& filters, const TextEditValue& before,
                                TextEditValue edited) {
  for (const auto& filter : filters) edited = filter(before, edited);
  return edited;
}

}  // namespace orvane::common::widgets
