#include "common/widgets/controls/themed_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace orvane::common::inline widgets {

using platform::ui::Theme;

ThemedText::ThemedText(QString text, ThemedTextStyle style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

QFont ThemedText::font() const { return Theme::of(this).font(style_.sizeFactor, style_.weight); }

QColor ThemedText::color() const {
  const auto& colors = Theme::of(this).colors();
  return style_.color ? style_.color(colors) : colors.text;
}

QStringList wrappedTextLines(const QFont& font, const QString& text, double width, int maxLines) {
  QStringList lines;
  if (text.isEmpty() || width <= 0) return lines;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (maxLines > 0 && lines.size() == maxLines - 1) {
      // The last allowed line takes the rest of the text, cut with an ellipsis.
      const QString rest = text.mid(line.textStart());
      lines << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

QStringList ThemedText::linesFor(int width) const { return wrappedTextLines(font(), text_, width, style_.maxLines); }

void ThemedText::setText(QString text) {
  if (text == text_) return;
  text_ = std::move(text);
  updateGeometry();
  update();
}

QStringList ThemedText::shownLines() const { return linesFor(width()); }

int ThemedText::heightForWidth(int width) const {
  const auto count = std::max<qsizetype>(1, linesFor(width).size());
  return static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing() * static_cast<double>(count)));
}

QSize ThemedText::sizeHint() const {
  const QFontMetricsF metrics(font());
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 1;
  return {width, static_cast<int>(std::ceil(metrics.lineSpacing()))};
}

QSize ThemedText::minimumSizeHint() const {
  return {0, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()))};
}

void ThemedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(color());
  const QFontMetricsF metrics(font());
  double y = 0;
  for (const QString& line : linesFor(width())) {
    painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()), int(style_.alignment | Qt::AlignVCenter), line);
    y += metrics.lineSpacing();
  }
}

}  // namespace orvane::common::widgets
