#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QToolButton;

namespace orvane::platform::ui {
class Route;
}

namespace orvane::user_data {

// The full-screen gallery of a marker's photos: a black page with one photo
// page per name, starting at `index`; a close button at the start and, with
// two photos or more, a counter ("2 / 3") at the end. Each photo is shown
// whole (contain), zoomable from 1 to 5 times (pinch, Ctrl + wheel, double
// click) and moved by dragging while zoomed; a missing file shows a large
// broken-image icon. Arrow keys, the wheel and a swipe page through them at
// 1 ×. It does not edit the marker.
class MarkerPhotoViewer : public QWidget {
 public:
  MarkerPhotoViewer(std::vector<std::string> names, int index, QWidget* parent = nullptr);

  int index() const { return index_; }
  void showPage(int index);
  // The counter's text, empty while it is hidden.
  QString counterText() const;
  QToolButton* closeButton() const { return close_; }
  // The zoom of the photo shown, 1 to 5; paging goes back to 1.
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  // Whether the page shows the broken-image icon (no file for the name).
  bool showsBrokenImage() const { return photo_.isNull(); }

  static constexpr double kMaxZoom = 5.0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void placeChrome();

  std::vector<std::string> names_;
  int index_ = 0;
  QPixmap photo_;
  QToolButton* close_ = nullptr;
  QLabel* counter_ = nullptr;
  QPointF press_;
  QPointF panAtPress_;
  QPointF pan_;
  double zoom_ = 1.0;
};

// The viewer as the full-screen route "MarkerPhotoGallery" over a copy of the list.
std::unique_ptr<platform::ui::Route> buildMarkerPhotoViewerRoute(std::vector<std::string> names, int index);

// The page the gallery opens at: the position of `name` in `names`, 0 when it is not there.
int galleryStartIndex(const std::vector<std::string>& names, const std::string& name);

// Pushes the gallery over a copy of `names`, at the page of `name` (the first
// page when it is not in the list); completes when the gallery closes.
QCoro::Task<> openMarkerPhotoGallery(const QWidget* context, const std::vector<std::string>& names,
                                     const std::string& name);

}  // namespace orvane::user_data
