#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QToolButton;

namespace orvane::platform::ui {
class Route;
}

namespace orvane::user_data {

// The full-screen viewer of a marker's photos: a black page with one photo
// page per name, starting at `index`; a close button at the start and, with
// two photos or more, a counter ("2 / 3") at the end. Arrow keys, the wheel
// and a swipe page through them. It does not edit the marker.
class MarkerPhotoViewer : public QWidget {
 public:
  MarkerPhotoViewer(std::vector<std::string> names, int index, QWidget* parent = nullptr);

  int index() const { return index_; }
  void showPage(int index);
  // The counter's text, empty while it is hidden.
  QString counterText() const;
  QToolButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void placeChrome();

  std::vector<std::string> names_;
  int index_ = 0;
  QPixmap photo_;
  QToolButton* close_ = nullptr;
  QLabel* counter_ = nullptr;
  int pressX_ = 0;
};

// The viewer as the full-screen route "MarkerPhotoGallery" over a copy of the list.
std::unique_ptr<platform::ui::Route> buildMarkerPhotoViewerRoute(std::vector<std::string> names, int index);

}  // namespace orvane::user_data
