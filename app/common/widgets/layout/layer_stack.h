#pragma once

#include <QWidget>

namespace orvane::common::inline widgets {

// A stack of layers: every direct child is kept over the whole of it, in the
// order the children were raised.
class LayerStack : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace orvane::common::inline widgets
