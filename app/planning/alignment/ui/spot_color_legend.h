#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;

namespace orvane::planning {

// The colour of a found camera spot by its visible fraction: hue 30 + 114 ×
// the fraction clamped to 0..1 degrees for a fraction above 0 (or not a
// number), else hue 0; full saturation and value, opaque.
QColor alignmentQualityColor(double visibleFraction);
// The red of spots whose sight line does not clear the horizon.
QColor alignmentBlockedColor();

// One legend row: a 14 × 14 dot in the colour with a white ring 1.5 wide,
// then the text.
class SpotColorLegendRow : public QWidget {
 public:
  SpotColorLegendRow(const QColor& colour, const QString& text, QWidget* parent = nullptr);
  QColor colour() const { return colour_; }
  QString text() const;

 private:
  QColor colour_;
};

// The legend of the result colours: a divider, the title, the clear,
// partial and blocked rows, the terrain-only note and the switch that keeps
// the results list from expanding on its own (a change goes to the setter).
class SpotColorLegend : public QWidget {
 public:
  SpotColorLegend(bool autoShowDisabled, std::function<void(bool)> setAutoShowDisabled, QWidget* parent = nullptr);
  QCheckBox* autoShowSwitch() const { return switch_; }
  // The clear, partial and blocked rows.
  const std::vector<SpotColorLegendRow*>& rows() const { return rows_; }

 private:
  std::vector<SpotColorLegendRow*> rows_;
  QCheckBox* switch_ = nullptr;
};

}  // namespace orvane::planning
