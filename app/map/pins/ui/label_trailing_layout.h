#pragma once

#include <QWidget>

namespace orvane::map {

// A label with an optional trailing control on one line: the trailing
// control at the end edge (right in left-to-right text, left otherwise) at
// its preferred size within the box, the label at the start edge in the
// width that is left after the control and a gap of 6 (none when nothing is
// left), both centred vertically. Lays out again when the text direction
// changes.
class LabelTrailingLayout : public QWidget {
 public:
  static constexpr int kGap = 6;

  // Takes ownership of both; `trailing` may be null.
  LabelTrailingLayout(QWidget* label, QWidget* trailing, QWidget* parent = nullptr);

  QWidget* label() const { return label_; }
  QWidget* trailing() const { return trailing_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The trailing control's size within a box of `width` by `height`.
  QSize trailingSize(int width, int height) const;
  int labelHeight(int width) const;
  void place();

  QWidget* label_;
  QWidget* trailing_;
};

}  // namespace orvane::map
