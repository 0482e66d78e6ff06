#include "weather/tides/ui/tide_station_picker_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/format/small_values.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

TideStationRowView::TideStationRowView(TideStationRow row, QWidget* parent) : QAbstractButton(parent), row_(std::move(row)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (row_.onTap) row_.onTap();
  });
  platform::ui::Theme::repaintOnChange(this);
}

QString TideStationRowView::nameText() const {
  const TideStation& station = row_.station;
  return QString::fromStdString(station.region.empty() ? station.name : station.name + ", " + station.region);
}

QString TideStationRowView::distanceText() const {
  return common::viewMessage(this, "tide_dist_away", {{"dist", common::formatKmOrMiles(row_.distanceKm)}});
}

QSize TideStationRowView::sizeHint() const {
  const double base = platform::ui::Theme::of(this).baseFontSize();
  return {240, static_cast<int>(base * 3.4) + 12};
}

void TideStationRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QRectF box = QRectF(rect()).adjusted(12, 6, -12, -6);
  const double checkWidth = row_.selected ? 28 : 0;
  painter.setFont(theme.font(1.0, row_.selected ? 700 : 600));
  painter.setPen(row_.selected ? theme.colors().accent : theme.colors().text);
  const QRectF top(box.left(), box.top(), box.width() - checkWidth, box.height() * 0.55);
  painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(nameText(), Qt::ElideRight, static_cast<int>(top.width())));
  painter.setFont(theme.font(0.85));
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(box.left(), top.bottom(), top.width(), box.height() - top.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, distanceText());
  if (row_.selected) {
    platform::ui::paintMaterialIcon(painter, QRectF(box.right() - 22, box.center().y() - 11, 22, 22), "check_circle",
                                    theme.colors().accent, 22);
  }
}

TideStationMoreRowView::TideStationMoreRowView(TideStationMoreRow row, QWidget* parent)
    : QAbstractButton(parent), row_(std::move(row)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (row_.onTap) row_.onTap();
  });
  platform::ui::Theme::repaintOnChange(this);
}

QString TideStationMoreRowView::labelText() const {
  return common::viewMessage(this, "noaa_tide_show_more", {{"count", static_cast<std::int64_t>(row_.count)}});
}

QSize TideStationMoreRowView::sizeHint() const {
  return {240, static_cast<int>(platform::ui::Theme::of(this).baseFontSize() * 2.4) + 8};
}

void TideStationMoreRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFont font = theme.font(1.0, 700);
  const QString label = labelText();
  const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
  const double iconSize = 20;
  const double left = (width() - iconSize - 4 - textWidth) / 2;
  platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - iconSize) / 2, iconSize, iconSize), "expand_more",
                                  theme.colors().accent, iconSize);
  painter.setFont(font);
  painter.setPen(theme.colors().accent);
  painter.drawText(QRectF(left + iconSize + 4, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

TideProviderFailureLineView::TideProviderFailureLineView(TideProviderFailureLine line, QWidget* parent)
    : QWidget(parent), line_(std::move(line)) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setObjectName("tideProviderFailureLine");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#tideProviderFailureLine{background:%1;border:1px solid %2;border-radius:10px;}")
                    .arg(theme.colors().surfaceAlt.name(QColor::HexArgb), theme.colors().border.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 8, 8);
  row->setSpacing(8);
  row->addWidget(common::iconLabel("cloud_off", 18, theme.colors().dimText, this));
  row->addWidget(common::themedLabel(messageText(), this, 0.9, 500, theme.colors().dimText), 1);
  if (line_.retrying) {
    row->addWidget(new common::LoadingSpinner(18, 2, {}, this));
    return;
  }
  auto* retry = new QPushButton(common::viewMessage(this, "action_retry"), this);
  retry->setObjectName("tideRetryButton");
  retry->setCursor(Qt::PointingHandCursor);
  retry->setFlat(true);
  retry->setFont(theme.font(0.9, 700));
  retry->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;border-radius:8px;padding:4px 8px;}")
                           .arg(theme.colors().accent.name(QColor::HexArgb)));
  connect(retry, &QPushButton::clicked, this, [this] {
    if (line_.onRetry) line_.onRetry();
  });
  retry_ = retry;
  row->addWidget(retry);
}

QString TideProviderFailureLineView::messageText() const {
  return common::viewMessage(this, "noaa_tide_country_load_failed",
                             {{"countries", line_.countries.toStdString()}, {"reason", line_.reason.toStdString()}});
}

}  // namespace orvane::weather
