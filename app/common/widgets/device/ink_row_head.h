#pragma once

#include <functional>

#include "common/widgets/device/device_buttons.h"

namespace orvane::common::inline widgets {

// The tappable head of a list row: an ink well with rounded corners of
// `radius` around the layout it carries, sized by that layout (height for
// width included).
class InkRowHead : public InkButton {
 public:
  InkRowHead(std::function<void()> onUse, double radius, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double radius_;
};

}  // namespace orvane::common::inline widgets
