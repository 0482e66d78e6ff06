#pragma once

#include <QWidget>

class QScrollArea;

namespace orvane::map {

// The body frame of a selection sheet: the child with a margin left and
// right; when scrollable, the child scrolls vertically with the margin
// inside the scroll view.
class SheetBody : public QWidget {
 public:
  static constexpr int kMargin = 12;

  SheetBody(QWidget* child, bool scrollable, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }
  // The scroll view, nullptr when not scrollable.
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  QWidget* child_;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace orvane::map
