/*
 * Builds a column of three compact icon buttons and paints the rounded surface behind them. Each
 * callback is moved into its button, which runs it on a click, so this widget handles no presses
 * itself. The button pointers are kept only for the accessors; Qt's parent ownership deletes the
 * buttons.
 */
#include "common/widgets/cards/calendar_step_buttons.h"

#include <QGraphicsDropShadowEffect>
#include <QKeySequence>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/cards/card_elements.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kCornerRadius = 28;

// Qt's own localised name of an arrow key: the tooltips of the arrows.
QString keyName(Qt::Key key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

}  // namespace

CalendarStepButtons::CalendarStepButtons(std::function<void()> onPrevious, std::function<void()> onToday,
                                         std::function<void()> onNext, QWidget* parent)
    : QWidget(parent) {
  setObjectName("calendarStepButtons");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 8, 6, 8);
  layout->setSpacing(2);
  auto* previous = new CompactIconButton("arrow_upward", std::move(onPrevious), keyName(Qt::Key_Up), this);
  auto* today = new CompactIconButton("my_location", std::move(onToday), {}, this);
  auto* next = new CompactIconButton("arrow_downward", std::move(onNext), keyName(Qt::Key_Down), this);
  previous->setObjectName("stepPrevious");
  today->setObjectName("stepToday");
  next->setObjectName("stepNext");
  previous_ = previous;
  today_ = today;
  next_ = next;
  layout->addWidget(previous);
  layout->addWidget(today);
  layout->addWidget(next);
  // Material elevation 3: a soft shadow a few pixels below.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(8);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 90));
  setGraphicsEffect(shadow);
  // The surface colour is read from the theme on every paint, so a theme change needs no more than
  // a repaint.
  platform::ui::Theme::repaintOnChange(this);
}

void CalendarStepButtons::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::Theme::of(this).colors().surfaceAlt);
  // The radius never exceeds half the shorter side. At the layout's own size the width is 6 + 32 +
  // 6 = 44, so the radius is min(28, 22) = 22 and the ends are half circles.
  const double radius = std::min(kCornerRadius, std::min(width(), height()) / 2.0);
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

}  // namespace orvane::common::widgets
