#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace orvane::platform::ui {
class Theme;
}

namespace orvane::viewfinder {

// Paints the sky finder's frame: a rounded rectangle, dashed while a frame
// is being picked and solid around a running search's region, its grip mark
// at the lower right corner, and the label in a pill at its top left.
class SkyFramePainter {
 public:
  SkyFramePainter() = default;
  SkyFramePainter(QRectF frame, QString label, bool picking, bool showGrip)
      : frame_(frame), label_(std::move(label)), picking_(picking), showGrip_(showGrip) {}

  void paint(QPainter& painter, const platform::ui::Theme& theme) const;

  // Whether replacing `previous` by this painter needs a repaint: another
  // rectangle, label or mode (the grip mark is the same in both modes).
  bool shouldRepaint(const SkyFramePainter& previous) const;

  const QRectF& frame() const { return frame_; }
  const QString& label() const { return label_; }
  bool picking() const { return picking_; }

 private:
  QRectF frame_;
  QString label_;
  bool picking_ = false;
  bool showGrip_ = true;
};

}  // namespace orvane::viewfinder
