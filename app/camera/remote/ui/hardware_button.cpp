/*
 * Draws an outlined button holding an icon, a label and a drop-down arrow, and sizes itself from
 * the same constants it paints with. The size hint asks for room for the label on one line. When
 * the button gets less, paintEvent works out the room left for text, has labelLines break or elide
 * the label to fit, and centres the whole group. Measuring and painting share labelFont, so the
 * widths agree.
 */
#include "camera/remote/ui/hardware_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 6;
constexpr int kIcon = 20;
constexpr int kIconGap = 6;
constexpr int kArrowGap = 2;
constexpr int kMinHeight = 48;
constexpr double kRadius = 14;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

HardwareButton::HardwareButton(const common::AppLocalizations& cards, std::function<void()> onPressed, QWidget* parent)
    : InkButton(std::move(onPressed), qs(l10n::cards::Messages(cards).ridizuAddHardware()), parent),
      label_(qs(l10n::cards::Messages(cards).ridizuHardware())) {
  setObjectName(QStringLiteral("hardwareButton"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont HardwareButton::labelFont() const {
  const auto& theme = platform::ui::Theme::of(this);
  return theme.font(1.0, QFont::DemiBold);
}

QSize HardwareButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // Padding, icon, gap, label, gap, arrow, padding: a label 70.2 px wide rounds up to 71 and gives
  // 12 + 20 + 6 + 71 + 2 + 20 + 12 = 143. The text room in paintEvent subtracts the same parts, so
  // the two must change together.
  const int width =
      kPadX + kIcon + kIconGap + int(std::ceil(metrics.horizontalAdvance(label_))) + kArrowGap + kIcon + kPadX;
  return QSize(width, std::max(kMinHeight, kPadY * 2 + int(std::ceil(metrics.height()))));
}

QSize HardwareButton::minimumSizeHint() const {
  // Room for both icons and the gaps but none for the label: 24 + 40 + 6 + 2 = 72 px wide.
  return QSize(kPadX * 2 + kIcon * 2 + kIconGap + kArrowGap, kMinHeight);
}

QStringList HardwareButton::labelLines(double width) const {
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  if (metrics.horizontalAdvance(label_) <= width) return {label_};
  // Only the first line is laid out, to learn where Qt's word wrap would break. Everything after
  // that point becomes the second line and is elided if it is still too wide.
  QTextLayout layout(label_, font);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  first.setLineWidth(width);
  layout.endLayout();
  const QString head = label_.left(first.textLength()).trimmed();
  const QString rest = label_.mid(first.textLength()).trimmed();
  // Nothing is left over when the label is a single word with no place to break, so that word is
  // elided on one line.
  if (rest.isEmpty()) return {metrics.elidedText(head, Qt::ElideRight, width)};
  return {head, metrics.elidedText(rest, Qt::ElideRight, width)};
}

void HardwareButton::paintEvent(QPaintEvent*) {
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1 px pen is centred on its path, so the half pixel inset keeps the border on whole pixels
  // and inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  // Ink goes first so that the border, icons and label are drawn over it.
  paintInk(painter, shape);
  QColor border = accent;
  border.setAlphaF(0.7);
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  // Held at zero for a button narrower than its fixed parts, since the subtraction would go
  // negative.
  const double textRoom = std::max(0.0, width() - 2.0 * kPadX - 2.0 * kIcon - kIconGap - kArrowGap);
  const QStringList lines = labelLines(textRoom);
  double textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  // The row of icon, label and arrow is centred as a whole.
  const double rowWidth = kIcon + kIconGap + textWidth + kArrowGap + kIcon;
  // A 50 px label makes a 98 px row, so on a 143 px button it starts at 22.5.
  const double left = (width() - rowWidth) / 2;
  const double middle = height() / 2.0;
  platform::ui::paintMaterialIcon(painter, QRectF(left, middle - kIcon / 2.0, kIcon, kIcon), "devices", accent, kIcon);
  painter.setFont(font);
  painter.setPen(accent);
  const double lineHeight = metrics.height();
  // The text block is centred on the button's middle: two lines of 18 px on a 48 px button run
  // from 6 to 42.
  const QRectF textBox(left + kIcon + kIconGap, middle - lineHeight * lines.size() / 2, textWidth,
                       lineHeight * lines.size());
  painter.drawText(textBox, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
  platform::ui::paintMaterialIcon(painter, QRectF(textBox.right() + kArrowGap, middle - kIcon / 2.0, kIcon, kIcon),
                                  "arrow_drop_down", accent, kIcon);
}

}  // namespace orvane::camera
