#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <string>

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::weather {

// One oval image from the card image cache (CachedUrlImage, no age limit),
// fitted inside the view on black, zoomable between 1× and 6× by pinch (the
// mouse wheel on a desktop) about the focal point and pannable by drag; black
// while loading, a broken-image icon when the image fails and a cloud-off
// icon without an image.
class AuroraImageView : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMinScale = 1.0;
  static constexpr double kMaxScale = 6.0;

  enum class Status { empty, loading, shown, failed };

  explicit AuroraImageView(QWidget* parent = nullptr);

  // Shows the image of `url` (loads it unless it is the one shown). A load
  // that finishes after another URL was asked for is dropped.
  void setUrl(std::string url);
  const std::string& url() const { return url_; }
  // Shows an image decoded elsewhere (in-memory frames); a null image shows
  // the broken-image icon. A URL load still out is dropped.
  void setImage(QImage image);
  // Keeps the image on screen while the next one loads (gapless frames).
  void setKeepsImageWhileLoading(bool keeps) { keepsImageWhileLoading_ = keeps; }
  Status status() const { return status_; }
  double scale() const { return scale_; }
  QPointF pan() const { return pan_; }

  // Zooms by `factor` about `focus` (view coordinates), within 1× to 6×.
  void zoomBy(double factor, QPointF focus);
  // Moves the zoomed image by `delta`, kept so that it still covers the view
  // where it is larger than the view.
  void panBy(QPointF delta);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF fittedRect() const;
  void clampPan();

  std::string url_;
  std::int64_t generation_ = 0;
  Status status_ = Status::empty;
  QImage image_;
  double scale_ = 1.0;
  QPointF pan_{};
  double pinchBase_ = 1.0;
  bool keepsImageWhileLoading_ = false;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

}  // namespace orvane::weather
