#pragma once

#include <QWidget>
#include <functional>

#include "viewfinder/calibration/core/celestial_calibration.h"

class QLabel;

namespace orvane::viewfinder {

// A target's icon in a 24 × 24 box in its colour: a sun, a crescent, a small
// filled circle for a planet, a star.
class CalibrationTargetIcon : public QWidget {
 public:
  static constexpr int kBox = 24;

  CalibrationTargetIcon(CalibrationTargetKind kind, std::uint32_t colour, QWidget* parent = nullptr);

  CalibrationTargetKind kind() const { return kind_; }
  // The glyph's size: 13 for a planet, else 21.
  int glyphSize() const;
  // The Material icon drawn.
  const char* iconName() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CalibrationTargetKind kind_;
  std::uint32_t colour_;
};

// The icon, the target's name (1.15 × the body size, semi-bold, at most two
// lines, cut with an ellipsis) and a chevron pointing right.
class CalibrationTargetRow : public QWidget {
 public:
  explicit CalibrationTargetRow(const CalibrationTarget& target, QWidget* parent = nullptr);

  CalibrationTargetIcon* icon() const { return icon_; }
  QLabel* nameLabel() const { return name_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elideName();

  QString fullName_;
  CalibrationTargetIcon* icon_ = nullptr;
  QLabel* name_ = nullptr;
};

// A rounded, tappable surface 48 px high holding the target's row; a tap
// (mouse release inside) runs `onTap`.
class CalibrationTargetButton : public QWidget {
 public:
  static constexpr int kHeight = 48;

  CalibrationTargetButton(const CalibrationTarget& target, std::function<void()> onTap, QWidget* parent = nullptr);

  const CalibrationTarget& target() const { return target_; }
  CalibrationTargetRow* row() const { return row_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CalibrationTarget target_;
  std::function<void()> onTap_;
  CalibrationTargetRow* row_ = nullptr;
  bool pressed_ = false;
};

}  // namespace orvane::viewfinder
