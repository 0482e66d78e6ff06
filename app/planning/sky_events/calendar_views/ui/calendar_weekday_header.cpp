/*
 * Paints up to seven weekday names in equal columns across its width, at a height taken from the
 * font.
 */
#include "planning/sky_events/calendar_views/ui/calendar_weekday_header.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

CalendarWeekdayHeader::CalendarWeekdayHeader(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
  // A new theme can change the font's height, so the fixed height is set again before repainting.
  platform::ui::Theme::repaintOnChange(this, [this] {
    setFixedHeight(sizeHint().height());
    update();
  });
}

void CalendarWeekdayHeader::setNames(std::vector<std::string> names) {
  // Equal names cause no repaint, so callers may pass them on every rebuild.
  if (names == names_) return;
  names_ = std::move(names);
  update();
}

QSize CalendarWeekdayHeader::sizeHint() const {
  const QFontMetricsF metrics(calendarFont(this, 0.85, 600));
  return {7 * 40, static_cast<int>(std::ceil(metrics.height() + 8))};
}

void CalendarWeekdayHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(calendarFont(this, 0.85, 600));
  painter.setPen(platform::ui::Theme::of(this).colors().dimText);
  const double share = width() / 7.0;
  // Names past the seventh are ignored, and missing ones leave their columns blank. At a width of
  // 350 each column is 50.
  for (std::size_t i = 0; i < names_.size() && i < 7; ++i) {
    painter.drawText(QRectF(i * share, 0, share, height()), Qt::AlignCenter, QString::fromStdString(names_[i]));
  }
}

}  // namespace orvane::planning
