#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::planning {

// Holds one child moved up by `trim` pixels, so that its top edge lies
// above the box and is cut off by the enclosing scroll area. The box is as
// wide as the child and as high as the child less the trim (never below 0).
class TopTrimBox : public QWidget {
 public:
  TopTrimBox(QWidget* child, double trim, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  double trim() const { return trim_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A child whose layout changed asks again for its height.
  bool event(QEvent* event) override;

 private:
  int childHeight(int width) const;

  QPointer<QWidget> child_;
  double trim_ = 0;
};

}  // namespace orvane::planning
