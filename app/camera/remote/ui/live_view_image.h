#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <optional>

#include "camera/core/preview_mirror_mode.h"
#include "camera/remote/core/camera_magnifier.h"

namespace orvane::camera {

class LiveViewPlaceholder;

// One live-view frame, or its placeholder, on black. The frame is fitted
// whole (letterboxed), turned and mirrored as the user set it, and zoomed by
// the view's own zoom; a new frame replaces the shown one only once it has
// decoded, so the view never blinks. The placeholder always reads upright.
class LiveViewImage : public QWidget {
 public:
  explicit LiveViewImage(QWidget* parent = nullptr);

  // The encoded frame (JPEG), or none to show the placeholder.
  void setFrame(const std::optional<QByteArray>& bytes);
  void setPlaceholder(bool hasLiveView, const QString& text);
  void setOrientation(int quarterTurns, PreviewMirrorMode mirror);
  // The view's own zoom: `scale` ≥ 1 around `centre` (fractions of the view).
  void setZoom(double scale, NormalisedPoint centre);

  bool showsFrame() const { return showsFrame_; }
  // The frame drawn now; null before the first decodes.
  const QImage& image() const { return image_; }
  LiveViewPlaceholder* placeholder() const { return placeholder_; }
  // Where a frame pixel lands in the view.
  QTransform frameTransform() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  LiveViewPlaceholder* placeholder_ = nullptr;
  QImage image_;
  QByteArray bytes_;
  bool showsFrame_ = false;
  int quarterTurns_ = 0;
  PreviewMirrorMode mirror_ = PreviewMirrorMode::none;
  double zoom_ = 1.0;
  NormalisedPoint zoomCentre_{};
};

}  // namespace orvane::camera
