#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "viewfinder/page/core/aerial_shot_settings.h"

class QAbstractButton;

namespace orvane::viewfinder {

class AngleSlider;
class HeadingDial;

// The card contents of the drone's angle editors, which the page shows in
// its sheets over the view. Each reports the edited angle, already brought
// into its range, with whether it is only a preview (while a dial or slider
// moves) or final (its end, a quick pick). Destroying the editor stops its
// reports.
using AerialAngleApply = std::function<void(double degrees, bool preview)>;

// The card the editors sit on: the theme's surface with rounded corners.
class AerialEditorCard : public QWidget {
 public:
  explicit AerialEditorCard(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The heading dial; headings are brought into 0..360.
class HeadingEditor : public AerialEditorCard {
 public:
  HeadingEditor(double headingDeg, AerialAngleApply onApply, QWidget* parent = nullptr);
  HeadingDial* dial() const { return dial_; }

 private:
  HeadingDial* dial_ = nullptr;
};

// The gimbal pitch slider over 0..90, labelled "Gimbal pitch".
class PitchEditor : public AerialEditorCard {
 public:
  PitchEditor(double gimbalPitchDeg, AerialAngleApply onApply, QWidget* parent = nullptr);
  AngleSlider* slider() const { return slider_; }

 private:
  AngleSlider* slider_ = nullptr;
};

// The roll editor: quick picks of 0, 90, 180 and 270 inside the preset's
// range, and 12 px below them the roll slider. Every pick and every slider
// change is final; the chip within half a degree of the roll shows selected.
class RollEditor : public AerialEditorCard {
 public:
  RollEditor(double rollDeg, AerialRollRange range, AerialAngleApply onApply, QWidget* parent = nullptr);
  AngleSlider* slider() const { return slider_; }
  const std::vector<QAbstractButton*>& chips() const { return chips_; }
  double rollDeg() const { return rollDeg_; }

 private:
  void setRoll(double degrees);

  AerialRollRange range_;
  AerialAngleApply onApply_;
  double rollDeg_ = 0;
  AngleSlider* slider_ = nullptr;
  std::vector<QAbstractButton*> chips_;
};

}  // namespace orvane::viewfinder
