#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <string>

namespace orvane::weather {

class AuroraImageView;

// One image full screen on black, inside the safe area: a white close icon
// button at the left edge, and below it the image of `url` (card picture
// cache) fitted inside the rest, zoomable (1× to 6×) and pannable. Closing
// returns nothing.
class FullScreenImageView : public QWidget {
  Q_OBJECT

 public:
  explicit FullScreenImageView(std::string url, QWidget* parent = nullptr);

  QWidget* closeButton() const { return closeButton_; }
  AuroraImageView* imageView() const { return image_; }
  // Closes the page (its route).
  void closeView();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* closeButton_ = nullptr;
  AuroraImageView* image_ = nullptr;
};

// Pushes the view on the navigator of `context` as an opaque full-screen page
// without a transition; completes when it closes.
QCoro::Task<> openFullScreenImageView(QWidget* context, std::string url);

}  // namespace orvane::weather
