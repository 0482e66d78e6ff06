#include "map/surface/map_source_notice_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/controls/view_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr int kMaxWidth = 360;
constexpr double kRadius = 14;

// A card may stand over a map that no localised page holds (tests, a map
// built before its page): the English text stands in then.
QString messageText(const QWidget* context, const char* key, const char* english) {
  return common::appText(context, key, QString::fromUtf8(english));
}

}  // namespace

MapSourceNoticeCard::MapSourceNoticeCard(QString message, std::function<void()> onRetry,
                                         std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent) {
  setObjectName("map_source_notice_card");
  setMaximumWidth(kMaxWidth);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor caution = theme.colors().statusCaution;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 10, 10, 8);
  column->setSpacing(4);

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  auto* icon = new QLabel(platform::ui::materialIcon("map_outlined"), this);
  icon->setFont(platform::ui::materialIconFont(16));
  icon->setStyleSheet(QStringLiteral("color: %1").arg(caution.name()));
  header->addWidget(icon);
  auto* title = new QLabel(messageText(this, "main_status_google_tile_fallback", "Map tiles unavailable"), this);
  title->setFont(theme.font(0.72, 700));
  title->setStyleSheet(QStringLiteral("color: %1").arg(caution.name()));
  header->addWidget(title, 1);
  auto* close = new QToolButton(this);
  close->setObjectName("map_source_notice_close");
  close->setText(platform::ui::materialIcon("close"));
  close->setFont(platform::ui::materialIconFont(16));
  close->setAutoRaise(true);
  close->setStyleSheet(QStringLiteral("color: %1; border: none").arg(theme.colors().dimText.name()));
  connect(close, &QToolButton::clicked, this, [onDismiss = std::move(onDismiss)] {
    if (onDismiss) onDismiss();
  });
  header->addWidget(close);
  column->addLayout(header);

  auto* body = new QLabel(std::move(message), this);
  body->setObjectName("map_source_notice_message");
  body->setWordWrap(true);
  body->setFont(theme.font(0.85));
  body->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  column->addWidget(body);

  auto* retry = new QPushButton(messageText(this, "raster_map_retry_tiles", "Retry Map"), this);
  retry->setObjectName("map_source_notice_retry");
  retry->setCursor(Qt::PointingHandCursor);
  retry->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1;"
                                      " border-radius: 12px; padding: 4px 12px; }")
                           .arg(caution.name()));
  connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
    if (onRetry) onRetry();
  });
  column->addWidget(retry, 0, Qt::AlignLeft);
}

void MapSourceNoticeCard::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = theme.colors().background;
  fill.setAlphaF(0.94);
  QColor border = theme.colors().statusCaution;
  border.setAlphaF(0.55);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace orvane::map
