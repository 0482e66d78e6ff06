#include "common/l10n/base_font_size.h"

#include <QTextLayout>
#include <algorithm>

namespace orvane::common::inline l10n {

BaseFontSize baseFontSizeOf(std::optional<double> themeBodyFontSize) {
  return BaseFontSize{themeBodyFontSize.value_or(14)};
}

double scaleTextSize(double textScale, double size) { return size * textScale; }

BaseFontSize resolveScaledBodyFontSize(std::optional<double> themeBodyFontSize, double textScale) {
  return BaseFontSize{scaleTextSize(textScale, baseFontSizeOf(themeBodyFontSize).size)};
}

double emphasisLineHeight(const QFont& defaultFont, BaseFontSize base, double textScale) {
  return textLineHeight(defaultFont, 1.15 * base.size, textScale);
}

double textLineHeight(const QFont& defaultFont, double fontSize, double textScale) {
  QFont font = defaultFont;
  font.setPixelSize(std::max(1, qRound(scaleTextSize(textScale, fontSize))));
  QTextLayout layout(QString::fromUtf8("8Ag永"), font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return line.height() * 1.04;
}

}  // namespace orvane::common::l10n
