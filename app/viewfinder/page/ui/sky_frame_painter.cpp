/*
 * Draws from values fixed at construction, back to front, so the label stays on top; the overlay
 * builds a new painter on each rebuild and compares it with the old one before replacing it.
 */
#include "viewfinder/page/ui/sky_frame_painter.h"

#include "platform/ui/theme.h"

namespace orvane::viewfinder {

void SkyFramePainter::paint(QPainter& painter, const platform::ui::Theme& theme) const {
  // An overlay without a frame passes an empty rectangle, which leaves nothing drawn, not even the
  // label.
  if (frame_.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The 2-wide pen straddles its path, so the inset of 1 keeps the stroke within the frame.
  const QRectF rect = frame_.adjusted(1, 1, -1, -1);
  painter.setPen(QPen(theme.colors().accent, 2, picking_ ? Qt::DashLine : Qt::SolidLine));
  painter.setBrush(platform::ui::withAlpha(theme.colors().accent, 0.06));
  painter.drawRoundedRect(rect, 6, 6);
  if (showGrip_) {
    painter.setPen(QPen(theme.colors().accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(rect.bottomRight() - QPointF(14, 0), rect.bottomRight());
    painter.drawLine(rect.bottomRight() - QPointF(0, 14), rect.bottomRight());
  }
  if (!label_.isEmpty()) {
    painter.setFont(theme.font(0.85, 600));
    // Only the size is used below: the text's bounds plus 12 across and 6 down.
    const QRectF text = painter.fontMetrics().boundingRect(label_).toRectF().adjusted(-6, -3, 6, 3);
    const QRectF box(rect.left() + 6, rect.top() + 6, text.width(), text.height());
    // Without this the pill would be outlined with the pen set last.
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(theme.colors().surface, 0.8));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(theme.colors().text);
    painter.drawText(box, Qt::AlignCenter, label_);
  }
  painter.restore();
}

bool SkyFramePainter::shouldRepaint(const SkyFramePainter& previous) const {
  return frame_ != previous.frame_ || label_ != previous.label_ || picking_ != previous.picking_;
}

}  // namespace orvane::viewfinder
