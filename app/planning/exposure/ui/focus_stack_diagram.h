#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "planning/exposure/core/focus_stack_plan.h"

namespace orvane::planning {

// What the stacking diagram shows: the two points in metres (far infinite
// for "to infinity"), the frames' far limits in metres and the end texts.
struct FocusStackDiagramParams {
  double nearMetres = 0.3;
  double farMetres = 0.5;
  std::vector<double> frameFarLimits;
  QString nearText;
  QString farText;
  std::function<void(double)> onNearChanged;
  std::function<void(double)> onFarChanged;
};

// The focus bracket on a logarithmic distance axis: one band per frame, the
// near and far handles that the user drags.
class FocusStackDiagram : public QWidget {
 public:
  static constexpr int kHeight = 96;

  explicit FocusStackDiagram(FocusStackDiagramParams params, QWidget* parent = nullptr);
  void setParams(FocusStackDiagramParams params);
  StackDiagramRange range() const { return range_; }
  // The x of a distance on the axis (the axis end for infinity).
  double xOf(double metres) const;
  // What a pointer at x is, in metres (diagramDistanceAt on this diagram).
  double distanceAt(double x) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Handle { none, nearHandle, farHandle };
  void dragTo(double x);

  FocusStackDiagramParams params_;
  StackDiagramRange range_;
  Handle dragging_ = Handle::none;
};

}  // namespace orvane::planning
