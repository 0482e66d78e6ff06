#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/sky/timelapse_windows.h"
#include "map/painters/event_day_bar_painter.h"
#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

class QLabel;
class QToolButton;

namespace orvane::planning {

// The controls of the timelapse preset chooser: angle steppers and the
// editors built from them, the sheet header, the day-strip painter and the
// choice chips of the eclipse-shadow chooser.

// "0°", "+5°", "−1.5°": whole degrees, or one decimal when not whole.
QString formatSignedDegrees(double value);

// A value in degrees with minus and plus buttons that move it by 1°, kept
// within 6° of its default; each button is enabled while the value can move
// its way.
class AngleStepper : public QWidget {
 public:
  AngleStepper(double value, double defaultValue, std::function<void(double)> onChanged, QWidget* parent = nullptr);
  double value() const { return value_; }
  QToolButton* minusButton() const { return minus_; }
  QToolButton* plusButton() const { return plus_; }

 private:
  void step(double by);
  void refresh();

  double value_;
  double default_;
  std::function<void(double)> onChanged_;
  QToolButton* minus_;
  QToolButton* plus_;
  QLabel* label_;
};

// The body's name, the start stepper, an arrow and the end stepper of a Sun
// or Moon band; a change calls back with the new (start, end).
class AltitudeWindowEditor : public QWidget {
 public:
  AltitudeWindowEditor(const QString& bodyName, double start, double startDefault, double end, double endDefault,
             std::function<void(double start, double end)> onChanged, QWidget* parent = nullptr);
  AngleStepper* startStepper() const { return start_; }
  AngleStepper* endStepper() const { return end_; }

 private:
  AngleStepper* start_;
  AngleStepper* end_;
};

// "text_mwc", the core's start-angle stepper (default 0) and, when the core's
// altitude two hours on is known, the end-altitude stepper; in time order:
// start, arrow, end for a rise and end, arrow, start for a set.
class CoreAngleEditor : public QWidget {
 public:
  struct EndAltitude {
    double value;
    double defaultValue;
  };
  CoreAngleEditor(const QString& title, bool rising, double startAngle, std::optional<EndAltitude> end,
             std::function<void(double)> onStartChanged, std::function<void(double)> onEndChanged,
             QWidget* parent = nullptr);
  AngleStepper* startStepper() const { return start_; }
  AngleStepper* endStepper() const { return end_; }
  // The steppers from left to right.
  std::vector<AngleStepper*> steppersInOrder() const;

 private:
  AngleStepper* start_;
  AngleStepper* end_ = nullptr;
  bool rising_;
};

// The timelapse icon, the chooser's title and the planning date.
class TimelapsePresetHeader : public QWidget {
 public:
  TimelapsePresetHeader(const QString& title, const QString& dateText, QWidget* parent = nullptr);
};

// The day bar of a preset row (12 px high): the day's sky gradient and the
// preset's window under it.
class DayStripView : public QWidget {
 public:
  DayStripView(map::EventDayBarPainter painter, QWidget* parent = nullptr);
  const map::EventDayBarPainter& painter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  map::EventDayBarPainter painter_;
};

// The bar's gradient stops from the day's sky gradient (positions clamped to 0..1).
QGradientStops dayBarGradient(const std::vector<common::GradientStop>& gradient);

// A selectable rounded chip with a text.
class ShadowChoiceChip : public QAbstractButton {
 public:
  ShadowChoiceChip(const QString& text, bool selected, QWidget* parent = nullptr);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
};

// Two chips, umbra and penumbra; a tap calls back with the chosen shadow.
class ShadowChooser : public QWidget {
 public:
  // The chip texts come from `textContext`.
  ShadowChooser(const QObject* textContext, LunarEclipseShadow shadow, std::function<void(LunarEclipseShadow)> onChanged,
                QWidget* parent = nullptr);
  ShadowChoiceChip* umbraChip() const { return umbra_; }
  ShadowChoiceChip* penumbraChip() const { return penumbra_; }

 private:
  ShadowChoiceChip* umbra_;
  ShadowChoiceChip* penumbra_;
};

}  // namespace orvane::planning
