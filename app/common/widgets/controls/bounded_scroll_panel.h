#pragma once

#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "platform/core/value_notifier.h"

class QScrollArea;

namespace orvane::common::inline widgets {

// The clip of a bounded scroll panel of `size`: while its content is scrolled,
// the panel's top and bottom edges (never its sides, which reach a million
// units out); while it is not, a rectangle a million units beyond every edge.
QRectF topClipperRect(const QSizeF& size, bool scrolled);

// Half the primary screen's available height, logical pixels (400 without a
// screen): the usual bound of a side panel's body.
double halfScreenHeight();

// A side panel's body: it takes at most max(maxHeight, 42) of height (its
// content's height when that is less) and scrolls its child vertically,
// without scroll bars or overscroll glow, the panel's own surface showing
// through. `scrolled` tells whether the content
// is scrolled down from its top; it starts true, so the panel starts clipped,
// and the first scroll position decides it. The height it asks for follows
// its child: a new width (for a child whose height depends on it) or a
// change of the child's layout asks the layout above again.
class BoundedScrollPanel : public QWidget {
 public:
  static constexpr int kMinimumBound = 42;

  BoundedScrollPanel(double maxHeight, QWidget* child, QWidget* parent = nullptr);

  // The height the panel may take at most.
  int heightBound() const { return bound_; }
  QWidget* child() const { return child_; }
  QScrollArea* scrollArea() const { return area_; }
  platform::ValueNotifier<bool>& scrolled() { return scrolled_; }
  // The clip the panel's content is drawn in, in panel coordinates.
  QRectF clipRect() const { return topClipperRect(QSizeF(size()), scrolled_.value()); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int bound_;
  QWidget* child_;
  QScrollArea* area_;
  platform::ValueNotifier<bool> scrolled_{true};
};

}  // namespace orvane::common::widgets
