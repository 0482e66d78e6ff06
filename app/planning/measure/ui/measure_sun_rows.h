#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/measure/ui/measure_input_rows.h"

namespace orvane::planning {

// The accent chip that puts the planning Sun's elevation into a field.
class MeasurePlanSunChip : public MeasureChipButton {
 public:
  MeasurePlanSunChip(double elevation, std::function<void()> onTap, QWidget* parent);
};

// The Sun elevation input, with the planning-Sun chip while that Sun is up.
class MeasureSunElevationField : public MeasureFieldRow {
 public:
  MeasureSunElevationField(QString text, std::function<void(std::optional<double>)> onChanged,
                           std::optional<double> planningElevation, std::function<void()> usePlanningSun,
                           QWidget* parent = nullptr);
  // Null while the planning Sun is down or unknown.
  MeasurePlanSunChip* planSunChip() const { return chip_; }

 private:
  MeasurePlanSunChip* chip_ = nullptr;
};

// The Sun's elevation and, with its azimuth, the direction the shadow falls.
class MeasureSunRows : public QWidget {
 public:
  MeasureSunRows(double elevation, std::optional<double> azimuth, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
