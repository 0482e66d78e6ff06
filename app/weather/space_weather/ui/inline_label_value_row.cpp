/*
 * Shows a label and its value as one wrapped run of text, with line breaking kept apart from
 * painting. shownLines does the layout, heightForWidth counts its lines, and paintEvent draws
 * those same lines, so the reserved height and the drawn text agree for a given width. All of them
 * measure with the weight 700 font at kSize; changing it in one place alone would break that
 * agreement.
 */
#include "weather/space_weather/ui/inline_label_value_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kSize = 0.85;
constexpr int kMaxLines = 2;

QString prefixOf(const QString& label) { return label + QStringLiteral(": "); }

}  // namespace

InlineLabelValueRow::InlineLabelValueRow(QString label, const std::optional<std::string>& value, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(QString::fromStdString(value.value_or("")).trimmed()) {
  setObjectName("inlineLabelValueRow");
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // A theme change can alter the font and with it the height, so the parent layout is told before
  // the repaint.
  platform::ui::Theme::repaintOnChange(this, [this] { updateGeometry(); update(); });
}

QStringList InlineLabelValueRow::shownLines(int width) const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Laid out in the bolder font, so the lines never run past the width.
  const QFont font = theme.font(kSize, 700);
  const QString text = prefixOf(label_) + value_;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(width, 1));
    // On the last allowed line everything still left is taken, not just what fits, and elidedText
    // shortens it. Text that fits comes back unchanged, so the ellipsis marks a real cut.
    if (lines.size() == kMaxLines - 1) {
      const QString rest = text.mid(line.textStart());
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, std::max(width, 1));
      break;
    }
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  return lines;
}

int InlineLabelValueRow::heightForWidth(int width) const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(kSize, 700));
  return static_cast<int>(std::ceil(metrics.lineSpacing() * std::max<qsizetype>(1, shownLines(width).size())));
}

QSize InlineLabelValueRow::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(kSize, 700));
  // The width of the whole text on one line in the bolder font. The height is then asked for at
  // that same width.
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(prefixOf(label_) + value_)));
  return {width, heightForWidth(width)};
}

void InlineLabelValueRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFont labelFont = theme.font(kSize, 600);
  const QFont valueFont = theme.font(kSize, 700);
  const QFontMetricsF metrics(valueFont);
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QString prefix = prefixOf(label_);
  qsizetype consumed = 0;  // characters of the prefix drawn so far
  double y = metrics.ascent();
  for (const QString& line : shownLines(width())) {
    double x = 0;
    // How much of this line still belongs to the prefix. With the label "Speed" the prefix has 7
    // characters, so the line "Speed: 400 km/s" gets 7 dim ones and 8 in the value's style. A
    // label that wraps carries its remainder on to the next line. This works because the lines are
    // consecutive pieces of the text with no characters dropped between them.
    const qsizetype dimCount = std::clamp<qsizetype>(prefix.size() - consumed, 0, line.size());
    if (dimCount > 0) {
      const QString dim = line.left(dimCount);
      painter.setFont(labelFont);
      painter.setPen(theme.colors().dimText);
      painter.drawText(QPointF(x, y), dim);
      x += QFontMetricsF(labelFont).horizontalAdvance(dim);
      consumed += dimCount;
    }
    painter.setFont(valueFont);
    painter.setPen(theme.colors().text);
    painter.drawText(QPointF(x, y), line.mid(dimCount));
    y += metrics.lineSpacing();
  }
}

}  // namespace orvane::weather
