#pragma once

#include <QFrame>
#include <QMargins>

namespace orvane::community {

// The frame of a bottom sheet: the child on the surface colour with top
// corners rounded (24), square bottom corners, a thin border and one soft
// shadow below.
class SheetPanel : public QFrame {
 public:
  explicit SheetPanel(QWidget* child, QMargins padding, QWidget* parent = nullptr);
  static constexpr int kCornerRadius = 24;
};

}  // namespace orvane::community
