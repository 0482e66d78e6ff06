/*
 * Builds and paints a small notice card that floats over a map. The constructor lays out an icon,
 * the message and a button row in a column, and wires the buttons to the callbacks it was given or
 * to the layers sheet port. The close button stays outside that column, so resizeEvent places it
 * by hand. The card never hides or deletes itself: closing it is up to the close callback.
 */
#include "map/surface/raster_tile_failure_notice.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/controls/view_texts.h"
#include "map/surface/ports.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr double kRadius = 14;
constexpr int kCloseInset = 4;
constexpr int kCloseSize = 28;

// A card may stand over a map that no localised page holds (tests, a map
// built before its page): the English text stands in then.
QString messageText(const QWidget* context, const char* key, const char* english) {
  return common::appText(context, key, QString::fromUtf8(english));
}

}  // namespace

RasterTileFailureNotice::RasterTileFailureNotice(QString message, std::function<void()> onRetry,
                                                 std::function<void()> onClose, QWidget* parent)
    : QWidget(parent) {
  setObjectName("raster_tile_failure_notice");
  setMaximumWidth(kMaxWidth);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 12);
  column->setSpacing(8);

  auto* icon = new QLabel(platform::ui::materialIcon("map_outlined"), this);
  icon->setObjectName("raster_tile_failure_icon");
  // The icon is text in an icon font, so the font sets its size and the style sheet its colour.
  icon->setFont(platform::ui::materialIconFont(26));
  icon->setAlignment(Qt::AlignCenter);
  icon->setStyleSheet(QStringLiteral("color: %1").arg(colors.statusCaution.name()));
  column->addWidget(icon);

  auto* body = new QLabel(std::move(message), this);
  body->setObjectName("map_source_notice_message");
  // Wrapping makes the label's height depend on its width, which is why the card reports a height
  // for a width.
  body->setWordWrap(true);
  body->setAlignment(Qt::AlignCenter);
  body->setFont(theme.font(0.9));
  body->setStyleSheet(QStringLiteral("color: %1").arg(colors.text.name()));
  column->addWidget(body);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addStretch(1);
  auto* retry = new QPushButton(messageText(this, "raster_map_retry_tiles", "Retry Map"), this);
  retry->setObjectName("map_source_notice_retry");
  retry->setCursor(Qt::PointingHandCursor);
  // Must read onRetry before the connect below moves it into the lambda; after that its state is
  // unspecified.
  retry->setEnabled(static_cast<bool>(onRetry));
  QColor tonal = colors.accent;
  tonal.setAlphaF(0.18);
  // Each arg fills every place of its number, so %2 to %4 give both rules the accent's red, green
  // and blue, and only the alpha differs.
  retry->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: rgba(%2,%3,%4,%5); border: none;"
                                      " border-radius: 16px; padding: 6px 14px; }"
                                      " QPushButton:disabled { color: %6; background: rgba(%2,%3,%4,0.06); }")
                           .arg(colors.accent.name())
                           .arg(tonal.red())
                           .arg(tonal.green())
                           .arg(tonal.blue())
                           .arg(tonal.alphaF())
                           .arg(colors.dimText.name()));
  connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
    if (onRetry) onRetry();
  });
  buttons->addWidget(retry);
  auto* sources = new QPushButton(messageText(this, "raster_map_sources", "Map Sources"), this);
  sources->setObjectName("map_source_notice_sources");
  sources->setCursor(Qt::PointingHandCursor);
  sources->setFlat(true);
  sources->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                        " padding: 6px 10px; }")
                             .arg(colors.accent.name()));
  // The port is read at click time, so an opener installed after the card was built still works;
  // with none set, the click does nothing.
  connect(sources, &QPushButton::clicked, this, [this] {
    if (const auto& open = mapLayersSheetPort.get().openLayersSheet) open(this);
  });
  buttons->addWidget(sources);
  buttons->addStretch(1);
  column->addLayout(buttons);

  auto* close = new QToolButton(this);
  close->setObjectName("map_source_notice_close");
  close->setText(platform::ui::materialIcon("close"));
  close->setFont(platform::ui::materialIconFont(16));
  close->setAutoRaise(true);
  // The text is looked up in Qt's own translation context and stays "Close" when no translation is
  // loaded.
  close->setToolTip(QCoreApplication::translate("QPlatformTheme", "Close"));
  close->setFixedSize(kCloseSize, kCloseSize);
  close->setStyleSheet(QStringLiteral("color: %1; border: none").arg(colors.dimText.name()));
  connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
    if (onClose) onClose();
  });
  closeButton_ = close;
}

// The layout's total includes its margins: at width 360 the message wraps within 360 - 16 - 16 =
// 328. The close button is not in the layout and adds no height.
int RasterTileFailureNotice::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void RasterTileFailureNotice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At width 360 the left edge is 360 - 4 - 28 = 328, so the button overlaps the end of the icon's
  // row; raising it keeps it on top for clicks.
  closeButton_->move(width() - kCloseInset - kCloseSize, kCloseInset);
  closeButton_->raise();
}

void RasterTileFailureNotice::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = theme.colors().surface;
  fill.setAlphaF(0.96);
  // Without a pen the fill reaches the widget's edges with no outline, and the corners outside the
  // rounding stay unpainted.
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

}  // namespace orvane::map
