#pragma once

#include <QWidget>

namespace orvane::common::inline widgets {

// The grip of a draggable sheet or pane: a 40 × 4 bar with corners of
// radius 2 in the theme's dim text colour at half opacity. Named "gripBar".
class GripBar : public QWidget {
 public:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 4;

  explicit GripBar(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(kWidth, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::common::widgets
