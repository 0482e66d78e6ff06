#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// The lens projection choice, full width: a rectilinear and a fisheye
// segment. The selected one is filled with the accent and labelled in the
// background colour, the other filled with the alternative surface and
// labelled in the dim text colour; a 1 px border, corner radius 10.
// Selecting a segment reports its value (true: fisheye), also the selected one.
class ProjectionToggle : public QWidget {
 public:
  static constexpr double kRadius = 10;
  static constexpr int kHeight = 36;

  ProjectionToggle(bool fisheye, std::function<void(bool fisheye)> onSelected, QWidget* parent);

  bool fisheyeShown() const { return fisheye_; }
  // The segment of the value (false: rectilinear), in the toggle's frame.
  QRectF segmentRect(bool fisheye) const;
  // The segment's label.
  const QString& label(bool fisheye) const { return fisheye ? fisheyeLabel_ : rectilinearLabel_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool fisheye_;
  std::function<void(bool)> onSelected_;
  QString rectilinearLabel_;
  QString fisheyeLabel_;
};

}  // namespace orvane::viewfinder
