#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::planning {

// Shows its child from the top at a share of its height and at the same
// opacity (the fraction, clamped to 0..1), clipped to the band.
class FoldingBand : public QWidget {
 public:
  FoldingBand(QWidget* child, double fraction, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  double fraction() const { return fraction_; }
  void setFraction(double fraction);
  // The child's full height at `width`.
  int childHeight(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QWidget> child_;
  double fraction_ = 1;
};

}  // namespace orvane::planning
