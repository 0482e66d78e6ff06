#pragma once

#include <QPointer>
#include <QWidget>

namespace orvane::common::inline widgets {

// Holds one child and squeezes it into the space it is given instead of
// wrapping or cutting it: the child keeps its natural size (its size hint),
// the box asks for that size and accepts less, and draws the child scaled to
// fill the box exactly, each direction on its own, placed by `alignment`. A
// child that fits is drawn unchanged. Without a child the box is empty.
class CondensingBox : public QWidget {
 public:
  explicit CondensingBox(QWidget* child, Qt::Alignment alignment = Qt::AlignCenter, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // The child's natural size.
  QSize naturalSize() const;
  // The horizontal and vertical scale the child is drawn at now.
  QSizeF drawScale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> child_;
  Qt::Alignment alignment_;
  bool rendering_ = false;
};

}  // namespace orvane::common::widgets
