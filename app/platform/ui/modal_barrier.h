#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace orvane::platform::ui {

// Black at 138/255: the standard barrier behind dialogs and sheets.
inline QColor defaultBarrierColor() { return QColor(0, 0, 0, 138); }

// The layer behind a dialog, sheet or popup: paints its colour over what lies
// below (faded by opacity, for enter and exit transitions) and keeps pointer
// input from reaching it. A tap on a dismissible barrier calls onDismiss;
// what that throws goes to reportUncaughtError.
class ModalBarrier : public QWidget {
 public:
  ModalBarrier(QColor color, bool dismissible, std::function<void()> onDismiss, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(QColor color);
  bool isDismissible() const { return dismissible_; }
  void setDismissible(bool dismissible) { dismissible_ = dismissible; }
  // Fraction (0 to 1) of the colour's alpha painted now.
  void setOpacity(double opacity);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QColor color_;
  bool dismissible_;
  std::function<void()> onDismiss_;
  double opacity_ = 1.0;
  bool pressed_ = false;
};

}  // namespace orvane::platform::ui
