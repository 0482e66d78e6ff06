/*
 * Paints the camera frame with the subject placed in it, from a handful of ratios. frameBox fits
 * the frame into the widget, and subjectBox and silhouetteBox lay their boxes out inside it.
 * paintEvent then draws in layers: background, thirds grid, silhouette or icon, guide, border. The
 * boxes are computed again on each call, so they follow the widget's size and the current
 * parameters.
 */
#include "planning/exposure/framing/ui/framing_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "planning/exposure/framing/core/framing_preview_layout.h"
#include "planning/exposure/framing/ui/framing_silhouettes.h"
#include "planning/exposure/painters/framing_guide_painter.h"
#include "planning/exposure/painters/thirds_grid_painter.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr double kMaxPreviewHeight = 220;

QRectF rectOf(const PreviewBox& box) { return {box.left, box.top, box.width, box.height}; }

}  // namespace

FramingPreview::FramingPreview(FramingPreviewParams params, QWidget* parent) : QWidget(parent), params_(params) {
  setObjectName(QStringLiteral("framingPreview"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Lets a layout ask heightForWidth, so the height follows the width it gives.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  platform::ui::Theme::repaintOnChange(this);
}

void FramingPreview::setParams(const FramingPreviewParams& params) {
  params_ = params;
  // The frame ratio may have changed, and with it the wanted height, so the layout is told as well
  // as the painter.
  updateGeometry();
  update();
}

int FramingPreview::heightForWidth(int width) const {
  const double aspect = previewFrameAspect(params_.frameAspect);
  // With a ratio of 1.5, a width of 300 gives 200, while 400 would give 266.7 and is held at 220.
  return static_cast<int>(std::ceil(std::min(width / aspect, kMaxPreviewHeight)));
}

QSize FramingPreview::sizeHint() const { return {330, heightForWidth(330)}; }

QRectF FramingPreview::frameBox() const {
  // The frame's ratio, as large as fits, centred.
  const double aspect = previewFrameAspect(params_.frameAspect);
  double w = width();
  double h = w / aspect;
  // Too tall at full width, so the height decides. A 400 by 220 widget at ratio 1.5 gets a frame
  // 330 wide, with 35 left free on either side.
  if (h > height()) {
    h = height();
    w = h * aspect;
  }
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QRectF FramingPreview::subjectBox() const {
  const QRectF frame = frameBox();
  const auto boxes =
      framingPreviewBoxes(frame.width(), frame.height(), params_.fillWidth, params_.fillHeight, params_.subjectAspect);
  // The layout works from the frame's corner; the shift turns its result into widget coordinates.
  return rectOf(boxes.subject).translated(frame.topLeft());
}

QRectF FramingPreview::silhouetteBox() const {
  const QRectF frame = frameBox();
  const auto boxes =
      framingPreviewBoxes(frame.width(), frame.height(), params_.fillWidth, params_.fillHeight, params_.subjectAspect);
  return rectOf(boxes.silhouette).translated(frame.topLeft());
}

void FramingPreview::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QRectF frame = frameBox();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
  // widget.
  box.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  painter.fillPath(box, colors.surfaceAlt);
  painter.setClipPath(box);
  // The painters below work from the frame's corner, so the origin moves there and both boxes are
  // shifted back by the same amount. The clip set before this stays where it is.
  painter.translate(frame.topLeft());
  const QRectF subject = subjectBox().translated(-frame.topLeft());
  const QRectF silhouette = silhouetteBox().translated(-frame.topLeft());

  ThirdsGridPainter{subject, colors.accent, colors.border}.paint(painter, frame.size());
  if (const auto drawing = framingSilhouette(params_.subjectIndex)) {
    // The outline itself (not its whole view box) scaled to fit the silhouette
    // box, keeping its proportions.
    const QRectF outline = drawing->shape.boundingRect();
    // The smaller ratio wins so that both sides fit: an outline of 200 by 100 in a box of 100 by
    // 100 is scaled by 0.5.
    const double scale = std::min(silhouette.width() / outline.width(), silhouette.height() / outline.height());
    // The steps act on the outline in reverse order: its centre goes to the origin, it is scaled,
    // then moved to the middle of the box. Restoring keeps the scale away from the guide.
    painter.save();
    painter.translate(silhouette.center());
    painter.scale(scale, scale);
    painter.translate(-outline.center());
    painter.fillPath(drawing->shape, platform::ui::withAlpha(colors.accent, 0.7));
    painter.restore();
  } else {
    const double size = 0.4 * std::min(silhouette.width(), silhouette.height());
    // Keeps the font size at 1 or more when the silhouette box is tiny or empty.
    painter.setFont(platform::ui::materialIconFont(std::max(1.0, size)));
    painter.setPen(platform::ui::withAlpha(colors.accent, 0.3));
    painter.drawText(silhouette, Qt::AlignCenter, platform::ui::materialIcon("crop_free"));
  }
  FramingGuidePainter{subject, params_.margin, colors.accent, colors.border}.paint(painter, frame.size());
  // The border path is in widget coordinates and would lose its outer half to the clip, so both
  // clip and shift are dropped first.
  painter.setClipping(false);
  painter.resetTransform();
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(box);
}

}  // namespace orvane::planning
