#pragma once

#include <QWidget>
#include <functional>

namespace orvane::planning {

// The calculator's read-from-photo button: a rounded box 48 wide with an
// add-photo icon; while a photo is being read a small progress ring instead,
// and taps do nothing.
class PhotoReadButton : public QWidget {
 public:
  PhotoReadButton(bool reading, std::function<void()> onTap, QWidget* parent = nullptr);
  bool reading() const { return reading_; }
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool reading_;
  std::function<void()> onTap_;
};

}  // namespace orvane::planning
