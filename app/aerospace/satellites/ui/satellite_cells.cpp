/*
 * Provides two small widgets for satellite figures: a painted chip and a value under its caption.
 * The chip formats its angles once at construction, then measures and paints that text with the
 * same font; it has no setter, so new angles need a new chip. The cell leaves the drawing to two
 * themed texts in a column.
 */
#include "aerospace/satellites/ui/satellite_cells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/satellites/core/satellite_view_formats.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {
constexpr double kPadX = 8;
constexpr double kPadY = 4;
}  // namespace

AngleChip::AngleChip(double azimuthDegrees, double elevationDegrees, QColor stateColour, QWidget* parent)
    : QWidget(parent),
      text_(QString::fromStdString(formatAngleChipText(azimuthDegrees, elevationDegrees))),
      colour_(std::move(stateColour)) {
  // A theme change can alter the font and with it the text's width, so the layout has to ask for
  // the size again before the repaint.
  platform::ui::Theme::repaintOnChange(this, [this] { updateGeometry(); update(); });
  // Fixed in both directions makes sizeHint() the chip's exact size.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont AngleChip::chipFont() const { return platform::ui::Theme::of(this).font(0.85, 800); }

QSize AngleChip::sizeHint() const {
  const QFontMetricsF metrics(chipFont());
  // Rounded up so the text is not squeezed: an advance of 61.3 plus 2 × 8 gives 77.3, hence 78 px.
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 2 * kPadX)),
               static_cast<int>(std::ceil(metrics.height() + 2 * kPadY)));
}

void AngleChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colour_, 0.12));
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
  painter.setPen(colour_);
  painter.setFont(chipFont());
  painter.drawText(QRectF(rect()), Qt::AlignCenter, text_);
}

CaptionValueCell::CaptionValueCell(QString caption, QString value, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  caption_ = new common::ThemedText(
      std::move(caption),
      {.sizeFactor = 0.72, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }, .maxLines = 2},
      this);
  value_ = new common::ThemedText(std::move(value), {.sizeFactor = 0.85, .weight = 700, .maxLines = 2}, this);
  column->addWidget(caption_);
  column->addWidget(value_);
}

}  // namespace orvane::aerospace
