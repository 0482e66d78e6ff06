#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <vector>

namespace orvane::common {

// Holds one child, filling itself, and tells where that child lies in the
// coordinates of `ancestor` (logical pixels) whenever it moves or resizes,
// itself or through any widget between it and the ancestor. A rectangle equal
// to the last one told is not told again. Once it has told a non-empty
// rectangle, its removal tells the empty one (all 0) after the next frame.
// Used on the UI loop.
class MeasuredRectReporter : public QWidget {
 public:
  using RectCallback = std::function<void(const QRectF&)>;

  MeasuredRectReporter(QWidget* child, QWidget* ancestor, RectCallback onRect, QWidget* parent = nullptr);
  ~MeasuredRectReporter() override;

  QWidget* child() const { return child_; }
  // The last rectangle told; empty before the first.
  QRectF lastReported() const { return last_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchAncestors();
  void report();

  QPointer<QWidget> child_;
  QPointer<QWidget> ancestor_;
  RectCallback onRect_;
  QRectF last_;
  std::vector<QPointer<QWidget>> watched_;
};

}  // namespace orvane::common
