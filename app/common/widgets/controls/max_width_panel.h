#pragma once

#include <QWidget>

namespace orvane::common::inline widgets {

// Holds a child along its bottom edge at the smaller of the available width
// and 640 pixels, centred horizontally, at the child's preferred height.
class MaxWidthPanel : public QWidget {
 public:
  static constexpr int kMaxWidth = 640;

  explicit MaxWidthPanel(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
};

}  // namespace orvane::common::widgets
