/*
 * Draws a pill button with the current chart span and changes that span from a popup menu. The
 * control keeps no copy of the value: label(), sizeHint() and painting read the shared span each
 * time. A menu choice only writes the shared span, and the listener then resizes and repaints the
 * pill.
 */
#include "weather/tides/ui/tide_range_control.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_chart_span.h"

namespace orvane::weather {
namespace {

constexpr int kSpans[] = {1, 3, 7, 16};

}  // namespace

TideRangeControl::TideRangeControl(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { choose(); });
  // The width has to be recomputed as well as repainted, since "16d" needs more room than "7d".
  span_ = tideChartSpan().addListener([this] {
    updateGeometry();
    update();
  });
  platform::ui::Theme::repaintOnChange(this);
}

QString TideRangeControl::label() const { return QString::number(tideChartSpan().value().inDays()) + "d"; }

QSize TideRangeControl::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.85, 700));
  // The 40 extra pixels are 28 before the text, for the icon and its gaps, and 12 after it.
  return {metrics.horizontalAdvance(label()) + 40, 30};
}

void TideRangeControl::fillMenu(QMenu& menu) {
  QAction* title = menu.addAction(common::viewMessage(this, "tide_range_title"));
  // The disabled entry serves as a heading and cannot be chosen.
  title->setEnabled(false);
  menu.addSeparator();
  for (const int days : kSpans) {
    QAction* action = menu.addAction(QString::number(days) + "d");
    connect(action, &QAction::triggered, this, [days] { tideChartSpan().setValue(base::Duration::days(days)); });
  }
}

void TideRangeControl::choose() {
  QMenu menu(this);
  fillMenu(menu);
  // exec() blocks until the menu closes, so the menu can live on the stack. It opens at the pill's
  // lower left corner.
  menu.exec(mapToGlobal(QPoint(0, height())));
}

void TideRangeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The half-pixel inset centres the 1-pixel outline on the pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath pill;
  pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setPen(QPen(theme.colors().border, 1));
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawPath(pill);
  platform::ui::paintMaterialIcon(painter, QRectF(8, (height() - 16) / 2.0, 16, 16), "update", theme.colors().accent, 16);
  painter.setFont(theme.font(0.85, 700));
  painter.setPen(theme.colors().text);
  painter.drawText(QRectF(28, 0, width() - 32, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

}  // namespace orvane::weather
