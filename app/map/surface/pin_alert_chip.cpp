/*
 * Sizes and paints a rounded warning chip and runs its close action on a click. sizeHint() and
 * paintEvent() share chipFont(), textBox() and lineHeight(), so a change to one of these affects
 * both the measured size and the drawn text. The size is set once, in the constructor, from the
 * text given there.
 */
#include "map/surface/pin_alert_chip.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr double kPadLeft = 12;
constexpr double kPadTop = 7;
constexpr double kPadRight = 8;
constexpr double kPadBottom = 7;
constexpr double kIcon = 16;
constexpr double kIconGap = 4;
constexpr int kMaxLines = 2;
constexpr double kLineHeight = 1.1;  // times the font size

double lineHeight() { return 12 * kLineHeight; }

QFont chipFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

PinAlertChip::PinAlertChip(QColor colour, QString text, std::function<void()> close, QWidget* parent)
    : QWidget(parent), colour_(colour), text_(std::move(text)), close_(std::move(close)) {
  setObjectName(QStringLiteral("pin_alert_chip"));
  setCursor(Qt::PointingHandCursor);
  // The painted text may be cut after two lines; the tooltip holds it whole.
  setToolTip(text_);
  setAttribute(Qt::WA_TranslucentBackground);
  resize(sizeHint());
}

// The height is 0 because callers use only left, top and width. At the full 220 the text gets 220
// - 12 - 8 - 16 - 4 = 180.
QRectF PinAlertChip::textBox(double width) const {
  return QRectF(kPadLeft, kPadTop, width - kPadLeft - kPadRight - kIcon - kIconGap, 0);
}

QSize PinAlertChip::sizeHint() const {
  const QFontMetricsF metrics(chipFont(font()));
  const double natural = metrics.horizontalAdvance(text_) + kPadLeft + kPadRight + kIcon + kIconGap + 1;
  const double width = std::min<double>(kMaxWidth, std::ceil(natural));
  const QRectF box = textBox(width);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, box.width(), 1e4), Qt::TextWordWrap, text_);
  const double lines = std::min<double>(kMaxLines, std::ceil(bounds.height() / metrics.lineSpacing()));
  // One line is lower than the icon, so the height is 16 + 14 = 30. Two lines give 26.4 + 14 =
  // 40.4, rounded up to 41.
  const double height = std::max(kIcon, lines * lineHeight()) + kPadTop + kPadBottom;
  return QSize(static_cast<int>(width), static_cast<int>(std::ceil(height)));
}

void PinAlertChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QColor fill = colors.surface;
  fill.setAlphaF(0.92);
  // Inset by half the pen's width so that the whole 1-pixel border falls inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(frame, 12, 12);

  painter.setFont(chipFont(font()));
  painter.setPen(colour_);
  const QFontMetricsF metrics(painter.font());
  const QRectF box = textBox(width());
  // Up to two lines; the last one ends in an ellipsis when the text goes on.
  QTextLayout layout(text_, painter.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = box.top();
  // Lays out every line, even those past the second, since the drawing loop needs the full count
  // to know whether to elide.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box.width());
    line.setPosition(QPointF(box.left(), y));
    y += lineHeight();
  }
  layout.endLayout();
  for (int i = 0; i < std::min(layout.lineCount(), kMaxLines); ++i) {
    const QTextLine line = layout.lineAt(i);
    if (i == kMaxLines - 1 && layout.lineCount() > kMaxLines) {
      // Elides everything from the second line's start onwards. drawText() takes a baseline, hence
      // the added ascent.
      const QString rest = metrics.elidedText(text_.mid(line.textStart()), Qt::ElideRight, box.width());
      painter.drawText(QPointF(box.left(), line.y() + metrics.ascent()), rest);
    } else {
      line.draw(&painter, QPointF());
    }
  }

  const QRectF icon(width() - kPadRight - kIcon, (height() - kIcon) / 2, kIcon, kIcon);
  platform::ui::paintMaterialIcon(painter, icon, "close_rounded", colors.dimText, kIcon);
}

void PinAlertChip::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the chip, after dragging off it, does nothing. The base handler still runs
  // afterwards, so the close action must not delete the chip at once.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && close_) close_();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::map
