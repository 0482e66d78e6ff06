#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <functional>

#include "community/feedback/core/feedback_message.h"

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::community {

// One page of the attachment gallery: the image centred and fitted inside
// the page without cropping, in a viewer that zooms from 0.8 to 5 times
// (pinch, or the wheel with Ctrl) and pans by dragging; a double tap fits it
// again; unzoomed, a sideways swipe turns the page. An attachment without local bytes is loaded from its address with
// a white progress ring meanwhile; one that cannot be loaded or decoded
// shows the broken-image icon ("feedback-gallery-broken").
class GalleryImageViewer : public QWidget {
 public:
  static constexpr double kMinZoom = 0.8;
  static constexpr double kMaxZoom = 5.0;

  explicit GalleryImageViewer(const FeedbackAttachment& image, QWidget* parent = nullptr);

  // A sideways swipe of the fitted image: +1 towards the next page, -1 the previous.
  std::function<void(int direction)> onSwipe;

  double zoom() const { return zoom_; }
  // Zooms to `zoom` (kept within the limits) about `focus`, in widget coordinates.
  void zoomAbout(double zoom, QPointF focus);
  bool loading() const { return loading_; }
  bool broken() const { return !loading_ && pixmap_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void load(std::string url);
  void showLoaded(const QByteArray& bytes);
  QRectF fittedRect() const;

  QPixmap pixmap_;
  bool loading_ = false;
  double zoom_ = 1.0;
  double pinchStartZoom_ = 1.0;
  QPointF pan_;
  common::LoadingSpinner* spinner_ = nullptr;
};

}  // namespace orvane::community
