/*
 * Draws notice boxes with an icon and wrapping text in a single notice colour. The base class lays
 * out both parts once and paints the rounded background itself. The two subclasses add no
 * behaviour: they choose the colour, the icon and the object name.
 */
#include "planning/eclipse_planner/ui/notice_banners.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kIconSize = 16;

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

}  // namespace

NoticeBanner::NoticeBanner(QString text, QColor colour, std::string icon, QWidget* parent)
    : QWidget(parent), colour_(colour), icon_(std::move(icon)) {
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(12, 10, 12, 10);
  line->setSpacing(8);
  auto* icon_label = new QLabel(this);
  // The pixmap is made for the screen's pixel ratio so that it stays sharp on dense displays,
  // while the label keeps its 16 logical pixels.
  icon_label->setPixmap(platform::ui::materialIconPixmap(icon_, colour_, kIconSize, devicePixelRatioF()));
  icon_label->setFixedSize(kIconSize, kIconSize);
  text_ = new QLabel(text, this);
  text_->setObjectName(QStringLiteral("noticeText"));
  text_->setWordWrap(true);
  text_->setFont(theme.font(0.72, 600));
  text_->setStyleSheet(QStringLiteral("color: %1;").arg(colour_.name()));
  line->addWidget(icon_label, 0, Qt::AlignVCenter);
  line->addWidget(text_, 1);
}

QString NoticeBanner::text() const { return text_->text(); }

void NoticeBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withAlpha(colour_, 0.5), 1));
  painter.setBrush(withAlpha(colour_, 0.12));
  // A 1 px pen is centred on its path, so the half-pixel inset keeps the outline inside the
  // widget: at 100 px wide it runs from 0.5 to 99.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

HorizonNoticeBanner::HorizonNoticeBanner(QString text, QWidget* parent)
    : NoticeBanner(std::move(text), platform::ui::Theme::of(parent).colors().statusBad,
                   "visibility_off", parent) {
  setObjectName(QStringLiteral("eclipseHorizonBanner"));
}

FilterWarningBanner::FilterWarningBanner(QString text, QWidget* parent)
    : NoticeBanner(std::move(text), platform::ui::Theme::of(parent).colors().statusCaution,
                   "shield", parent) {
  setObjectName(QStringLiteral("eclipseFilterWarning"));
}

}  // namespace orvane::planning
