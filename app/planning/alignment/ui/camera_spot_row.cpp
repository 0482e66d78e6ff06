#include "planning/alignment/ui/camera_spot_row.h"

#include <QPainter>
#include <cmath>

#include "common/format/length_formatters.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::AlignCameraCandidate;
using common::AlignCameraSource;

namespace {

constexpr double kChevron = 20;

AlignmentPickRow::Content rowContent(const AlignCameraCandidate& spot, const QString& badge, const QWidget* parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  AlignmentPickRow::Content content;
  content.icon = cameraSpotIconName(spot.source);
  content.iconColour = colors.accent;
  content.title = QString::fromStdString(spot.title);
  content.maxTitleLines = 2;
  content.subtitle = cameraSpotSubtitle(spot);
  content.trailing = [badge, colors](QPainter& painter, const QRectF& box) {
    const double y = box.center().y();
    platform::ui::paintMaterialIcon(painter, QRectF(box.right() - kChevron, y - kChevron / 2, kChevron, kChevron),
                                    "chevron_right", colors.dimText, static_cast<int>(kChevron));
    double used = kChevron;
    if (!badge.isEmpty()) {
      QFont font = painter.font();
      font.setPixelSize(12);
      font.setWeight(QFont::DemiBold);
      const double width = QFontMetrics(font).horizontalAdvance(badge) + 14;
      const QRectF pill(box.right() - used - 6 - width, y - 11, width, 22);
      painter.setPen(Qt::NoPen);
      painter.setBrush(platform::ui::withAlpha(colors.accent, 0.16));
      painter.drawRoundedRect(pill, 11, 11);
      painter.setFont(font);
      painter.setPen(colors.accent);
      painter.drawText(pill, Qt::AlignCenter, badge);
      used += 6 + width;
    }
    return used;
  };
  return content;
}

QString badgeOf(const AlignCameraCandidate& spot) {
  if (spot.source != AlignCameraSource::landmarkSpot || !std::isfinite(spot.score)) return {};
  return QString::number(std::llround(spot.score));
}

}  // namespace

QString cameraSpotIconName(AlignCameraSource source) {
  switch (source) {
    case AlignCameraSource::cameraPin: return QStringLiteral("photo_camera");
    case AlignCameraSource::landmarkSpot: return QStringLiteral("star_outline");
    case AlignCameraSource::marker: return QStringLiteral("place");
    case AlignCameraSource::lookout: return QStringLiteral("visibility");
  }
  return {};
}

QString cameraSpotSubtitle(const AlignCameraCandidate& spot) {
  QStringList parts{QString::fromStdString(common::formatDistanceMeters(spot.distance))};
  if (spot.lookoutScore) parts << QString::number(std::lround(*spot.lookoutScore * 100)) + QStringLiteral("%");
  if (spot.elevation && *spot.elevation != 0) parts << QString::fromStdString(common::formatHeightWhole(*spot.elevation));
  return parts.join(QStringLiteral(" · "));
}

CameraSpotRow::CameraSpotRow(const AlignCameraCandidate& spot, std::function<void()> onTap, QWidget* parent)
    : AlignmentPickRow(rowContent(spot, badgeOf(spot), parent), parent), spot_(spot), badge_(badgeOf(spot)) {
  setObjectName(QStringLiteral("cameraSpotRow"));
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

}  // namespace orvane::planning
