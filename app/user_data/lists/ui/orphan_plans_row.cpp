/*
 * Draws a tinted banner with an icon, a counted text and a chevron, and runs one action when it is
 * clicked. The constructor works out the tint once from the accent colour, and paintEvent fills
 * the rounded background with it behind the child labels.
 */
#include "user_data/lists/ui/orphan_plans_row.h"

#include <cstdint>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

OrphanPlansRow::OrphanPlansRow(const QWidget* context, int count, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName("orphanPlansRow");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  tint_ = colors.accent;
  // At 12 percent opacity the page's background shows through, so the text colour stays readable
  // on it.
  tint_.setAlphaF(0.12);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("link_off", colors.text, 18, devicePixelRatioF()));
  row->addWidget(icon);
  auto* text = new QLabel(common::viewMessage(context, "udl_orphan_shots", {{"count", std::int64_t{count}}}), this);
  text->setObjectName("orphanPlansText");
  text->setWordWrap(true);
  row->addWidget(text, 1);
  auto* chevron = new QLabel(this);
  chevron->setPixmap(platform::ui::materialIconPixmap("chevron_right", colors.text, 18, devicePixelRatioF()));
  row->addWidget(chevron);
}

void OrphanPlansRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint_);
  painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

void OrphanPlansRow::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the row and let go outside does not count as a tap. Without an
  // action the event goes on to the base class.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
    onTap_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::user_data
