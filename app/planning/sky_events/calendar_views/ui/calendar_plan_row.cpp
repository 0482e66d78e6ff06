#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

CalendarPlanRowView::CalendarPlanRowView(CalendarPlanRow plan, std::function<void(const std::string&)> open,
                                         QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)), open_(std::move(open)) {
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(static_cast<int>(platform::ui::Theme::of(this).textSize(1.15) * 1.5 + 20));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CalendarPlanRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter.fillPath(shape, colors.surface);
  platform::ui::paintMaterialIcon(painter, QRectF(12, (height() - 34) / 2.0, 34, 34), "bookmark", colors.accent, 19);
  painter.setFont(calendarFont(this, 1.15, 600));
  painter.setPen(colors.text);
  painter.drawText(QRectF(58, 0, width() - 70, height()), Qt::AlignVCenter | Qt::AlignLeft, plan_.title);
}

void CalendarPlanRowView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && open_) open_(plan_.planId);
}

}  // namespace orvane::planning
