#include "map/surface/map_source_notice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/controls/view_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

MapSourceNoticeCard::MapSourceNoticeCard(QString message, std::function<void()> onRetry,
                                         std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent) {
  setMaximumWidth(360);
  setAttribute(Qt::WA_TranslucentBackground);
  const auto& colors = platform::ui::Theme::of(this).colors();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);

  icon_ = new QLabel(this);
  icon_->setAlignment(Qt::AlignCenter);
  icon_->setPixmap(platform::ui::materialIconPixmap("map", colors.statusCaution, 28, devicePixelRatioF()));
  column->addWidget(icon_);

  message_ = new QLabel(message, this);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  message_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name()));
  column->addWidget(message_);

  auto* row = new QHBoxLayout();
  row->addStretch();
  retry_ = new QPushButton(common::appText(this, "raster_map_retry_tiles", QStringLiteral("Retry Map")), this);
  retry_->setEnabled(static_cast<bool>(onRetry));
  retry_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 14px; padding: 6px 14px; }")
                            .arg(colors.accentSoft.name(QColor::HexArgb), colors.accent.name()));
  connect(retry_, &QPushButton::clicked, this, [onRetry] {
    if (onRetry) onRetry();
  });
  row->addWidget(retry_);
  row->addStretch();
  column->addLayout(row);

  close_ = new QToolButton(this);
  close_->setAutoRaise(true);
  close_->setIcon(QIcon(platform::ui::materialIconPixmap("close", colors.dimText, 16, devicePixelRatioF())));
  close_->setToolTip(tr("Close"));
  close_->setFixedSize(24, 24);
  connect(close_, &QToolButton::clicked, this, [onDismiss] {
    if (onDismiss) onDismiss();
  });
}

QString MapSourceNoticeCard::message() const { return message_->text(); }

void MapSourceNoticeCard::paintEvent(QPaintEvent*) {
  // The close button sits 4 px from the top and right edges, over the card.
  close_->move(width() - close_->width() - 4, 4);
  close_->raise();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QColor fill = platform::ui::Theme::of(this).colors().surface;
  fill.setAlphaF(0.96);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter.fillPath(card, fill);
}

}  // namespace orvane::map
