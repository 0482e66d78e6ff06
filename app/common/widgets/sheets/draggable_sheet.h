#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

namespace orvane::common::inline widgets {

// How far a draggable sheet opens, as fractions of the screen height: where
// it opens, and how far it can be dragged down and up.
struct DraggableSheetExtent {
  double initial = 0.5;
  double min = 0.25;
  double max = 1.0;
};

// The fraction after dragging `dragDown` pixels (negative: up) from
// `fraction` on a screen `height` pixels high, kept within the extent.
double draggedSheetFraction(double fraction, double dragDown, double height, const DraggableSheetExtent& extent);

// A sheet whose height the user drags: it opens at the initial fraction of
// its screen's height (the window's), follows a vertical drag of its top
// edge between the minimum and the maximum without snapping, and calls
// `onClosed` once it is dragged down to its minimum. Its size hint is its
// current height, so the sheet route that holds it follows.
class DraggableSheet : public QWidget {
 public:
  DraggableSheet(QWidget* content, DraggableSheetExtent extent, std::function<void()> onClosed,
                 QWidget* parent = nullptr);

  double fraction() const { return fraction_; }
  const DraggableSheetExtent& extent() const { return extent_; }
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
  // Applies a drag of `dragDown` pixels (what the pointer does).
  void dragBy(double dragDown);
  // Opens the sheet to `fraction`, kept within the extent, without closing it
  // at the minimum (a header that takes the drag decides on closing).
  void jumpTo(double fraction);
  // The height the fractions are of: the window's, in logical pixels.
  double screenHeight() const;

  QSize sizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPointer<QWidget> content_;
  DraggableSheetExtent extent_;
  std::function<void()> onClosed_;
  double fraction_;
  bool dragging_ = false;
  double lastY_ = 0;
  bool closed_ = false;
};

}  // namespace orvane::common::widgets
