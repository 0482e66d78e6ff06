#include "common/widgets/controls/check_option_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {
constexpr int kPadH = 20;
constexpr int kPadV = 13;
constexpr int kGap = 12;
constexpr int kTick = 22;
}  // namespace

CheckOptionRow::CheckOptionRow(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(std::move(label));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  platform::ui::Theme::repaintOnChange(this);
}

QSize CheckOptionRow::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(1.15, 700));
  const int line = static_cast<int>(std::ceil(std::max<double>(metrics.height(), kTick)));
  return QSize(2 * kPadH + kGap + kTick + static_cast<int>(metrics.horizontalAdvance(text())), 2 * kPadV + line);
}

void CheckOptionRow::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) painter.fillRect(rect(), withOpacity(colors.text, 0.08));  // ink
  const QRectF content = QRectF(rect()).adjusted(kPadH, kPadV, -kPadH, -kPadV);
  painter.setFont(theme.font(1.15, selected_ ? 700 : 600));
  painter.setPen(selected_ ? colors.accent : colors.text);
  const QRectF labelBox = content.adjusted(0, 0, -(kGap + kTick), 0);
  painter.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(labelBox.width())));
  const QRectF tick(content.right() - kTick, content.center().y() - kTick / 2.0, kTick, kTick);
  platform::ui::paintMaterialIcon(painter, tick, selected_ ? "check_circle" : "radio_button_unchecked",
                                  selected_ ? colors.accent : colors.dimText, kTick);
}

}  // namespace orvane::common::widgets
