#include "weather/cards/ui/labeled_value_tile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kPadX = 9;
constexpr double kPadY = 8;
constexpr double kGap = 3;

}  // namespace

LabeledValueTile::LabeledValueTile(QString label, QString value, QColor valueColour, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), valueColour_(valueColour) {
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QSize LabeledValueTile::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFontMetricsF labelMetrics(theme.font(0.72));
  const QFontMetricsF valueMetrics(theme.font(1.15, 800));
  const double width = std::max(labelMetrics.horizontalAdvance(label_), valueMetrics.horizontalAdvance(value_));
  return {static_cast<int>(std::ceil(2 * kPadX + width)),
          static_cast<int>(std::ceil(2 * kPadY + labelMetrics.height() + kGap + valueMetrics.height()))};
}

QSize LabeledValueTile::minimumSizeHint() const { return {static_cast<int>(2 * kPadX), sizeHint().height()}; }

void LabeledValueTile::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  const double inner = width() - 2 * kPadX;
  const QFont labelFont = theme.font(0.72);
  const QFontMetricsF labelMetrics(labelFont);
  painter.setFont(labelFont);
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(kPadX, kPadY, inner, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   labelMetrics.elidedText(label_, Qt::ElideRight, inner));
  const QFont valueFont = theme.font(1.15, 800);
  const QFontMetricsF valueMetrics(valueFont);
  painter.setFont(valueFont);
  painter.setPen(valueColour_);
  painter.drawText(QRectF(kPadX, kPadY + labelMetrics.height() + kGap, inner, valueMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, valueMetrics.elidedText(value_, Qt::ElideRight, inner));
}

EmDashPlaceholder::EmDashPlaceholder(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new common::ThemedText(
      QStringLiteral("—"),
      {.color = [](const platform::ui::ThemeColors& colours) { return colours.dimText; },
       .alignment = Qt::AlignHCenter},
      this));
}

}  // namespace orvane::weather
