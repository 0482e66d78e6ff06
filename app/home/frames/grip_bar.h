#pragma once

#include <QWidget>

namespace orvane::home {

// The grip of a draggable sheet or pane: a 40 × 4 bar with corners of
// radius 2 in the theme's border colour.
class GripBar : public QWidget {
 public:
  explicit GripBar(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(40, 4); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::home
