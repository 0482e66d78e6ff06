#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "home/shell/core/side_split_geometry.h"

namespace orvane::home {

class SplitDivider;

// Two halves of one page side by side in the home workspace's split: the
// first on the left with the split's share of the width, a divider the user
// drags (a double tap resets it), the second on the right. The share is the
// workspace split's stored one ("home_split_map_fraction", 0.58 when none).
class WorkspaceHalvesSplit : public QWidget {
 public:
  WorkspaceHalvesSplit(QWidget* first, QWidget* second, QWidget* parent = nullptr);

  QWidget* first() const { return first_; }
  QWidget* second() const { return second_; }
  SplitDivider* divider() const { return divider_; }
  const SplitGeometry& geometry() const { return geometry_; }

  void dragDivider(QPointF globalPosition);
  void endDividerDrag();
  void resetDivider();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayOut();

  QPointer<QWidget> first_;
  QPointer<QWidget> second_;
  SplitDivider* divider_ = nullptr;
  std::optional<double> dragFraction_;
  SplitGeometry geometry_;
};

// The smallest page that the workspace splits into two halves.
inline constexpr int kWorkspaceSplitMinWidth = 840;
inline constexpr int kWorkspaceSplitMinHeight = 480;

// Whether the page `context` is large enough for the split: 840 × 480.
bool workspaceSplitAvailable(const QWidget* context);
// The split of `first` and `second` (a new widget without parent) when it is
// available for `context`; otherwise none, and the caller keeps both halves.
QWidget* buildWorkspaceSplit(const QWidget* context, QWidget* first, QWidget* second);

}  // namespace orvane::home
