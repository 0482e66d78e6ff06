/*
 * Turns a camera-spot candidate into a tappable list row. The constructor first has the candidate
 * translated into the content record of the base row (icon, title, subtitle and paint callbacks),
 * then connects the click to the given callback. Icon name and subtitle come from public functions
 * that can be used without a row.
 */
#include "planning/alignment/ui/camera_spot_row.h"

#include <QPainter>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/marker_icons.h"

namespace orvane::planning {

using common::AlignCameraCandidate;
using common::AlignCameraSource;

namespace {

constexpr double kCameraMark = 20;
constexpr double kArrowMark = 14;
constexpr double kHotSpotMark = 14;

constexpr int kMarkerImage = 32;

QPixmap markerPicture(int iconId) {
  return QPixmap(QString::fromStdString(":/" + user_data::markerIconAssetPath(iconId)));
}

// Decides both the hot-spot icon and the score in the subtitle, so the two appear together. The
// finite check also keeps NaN and infinity away from the rounding in cameraSpotSubtitle.
bool ranksByPriority(const AlignCameraCandidate& spot) {
  return spot.source == AlignCameraSource::landmarkSpot && std::isfinite(spot.score);
}

// Where the camera would be placed: a camera with a small arrow pointing down under it.
double paintPlacementMark(QPainter& painter, const QRectF& box, const QColor& colour) {
  // The arrow overlaps the camera by 6, so the pair is 20 + 14 - 6 = 28 high and starts 14 above
  // the centre. With the centre at 30 the camera begins at 16 and the arrow spans 30 to 44.
  const double top = box.center().y() - (kCameraMark + kArrowMark - 6) / 2;
  // Aligned to the right edge of the box; the value returned is the width taken up.
  const double x = box.right() - kCameraMark;
  platform::ui::paintMaterialIcon(painter, QRectF(x, top, kCameraMark, kCameraMark), "photo_camera", colour,
                                  static_cast<int>(kCameraMark));
  platform::ui::paintMaterialIcon(
      painter, QRectF(x + (kCameraMark - kArrowMark) / 2, top + kCameraMark - 6, kArrowMark, kArrowMark),
      "arrow_drop_down", colour, static_cast<int>(kArrowMark));
  return kCameraMark;
}

AlignmentPickRow::Content rowContent(const AlignCameraCandidate& spot, const QWidget* parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  AlignmentPickRow::Content content;
  content.icon = cameraSpotIconName(spot.source);
  content.iconColour = colors.accent;
  if (spot.source == AlignCameraSource::marker) {
    // The marker's own picture; the location pin stands in where it does not load.
    content.iconImage = markerPicture(spot.iconId.value_or(0));
    // The larger size applies only to a picture that loaded, so the fallback icon keeps the
    // default size.
    if (!content.iconImage.isNull()) content.iconSize = kMarkerImage;
  }
  content.title = QString::fromStdString(spot.title);
  content.titleWeight = 600;
  content.maxTitleLines = 2;
  content.maxSubtitleLines = 2;
  // The messages found from the parent are dereferenced directly, so the parent must be a widget
  // that has them.
  content.subtitle = cameraSpotSubtitle(l10n::viviz::Messages(*common::appMessagesOf(parent)), spot);
  // The colours are captured by value because the callback is stored in the content and may run
  // after this function has returned.
  content.trailing = [colors](QPainter& painter, const QRectF& box) {
    return paintPlacementMark(painter, box, colors.accent);
  };
  if (ranksByPriority(spot)) {
    content.subtitleLead = [colors](QPainter& painter, const QRectF& box) {
      platform::ui::paintMaterialIcon(
          painter, QRectF(box.left(), box.center().y() - kHotSpotMark / 2, kHotSpotMark, kHotSpotMark), "whatshot",
          colors.statusCaution, static_cast<int>(kHotSpotMark));
    };
    // The icon is 14 wide and the extra 3 separates it from the text.
    content.subtitleLeadWidth = kHotSpotMark + 3;
  }
  return content;
}

}  // namespace

QString cameraSpotIconName(AlignCameraSource source) {
  switch (source) {
    case AlignCameraSource::cameraPin:
      return QStringLiteral("photo_camera");
    case AlignCameraSource::landmarkSpot:
      return QStringLiteral("star_outline");
    case AlignCameraSource::marker:
      return QStringLiteral("place");
    case AlignCameraSource::lookout:
      return QStringLiteral("visibility");
  }
  return {};
}

QString cameraSpotSubtitle(const l10n::viviz::Messages& texts, const AlignCameraCandidate& spot) {
  QStringList parts{QString::fromStdString(texts.alignAway(common::formatDistanceMeters(spot.distance)))};
  if (spot.lookoutScore) {
    // The lookout score is a fraction shown as a whole percentage: 0.834 becomes 83.
    parts << QString::fromStdString(texts.alignSubjectVisible(std::llround(*spot.lookoutScore * 100)));
  }
  // An elevation of exactly 0 is left out, just like a missing one.
  if (spot.elevation && *spot.elevation != 0)
    parts << QString::fromStdString(common::formatHeightWhole(*spot.elevation));
  QString subtitle = parts.join(QStringLiteral(" · "));
  // A score of 87.6 puts "88 · " in front of the distance.
  if (ranksByPriority(spot)) subtitle.prepend(QString::number(std::llround(spot.score)) + QStringLiteral(" · "));
  return subtitle;
}

// The content is built from the parent because the row does not exist yet when the base class
// needs it.
CameraSpotRow::CameraSpotRow(const AlignCameraCandidate& spot, std::function<void()> onTap, QWidget* parent)
    : AlignmentPickRow(rowContent(spot, parent), parent), spot_(spot) {
  setObjectName(QStringLiteral("cameraSpotRow"));
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function throws, so a row without a callback ignores the tap.
    if (onTap) onTap();
  });
}

}  // namespace orvane::planning
