#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "planning/deep_sky/core/year_visibility_cache.h"

class QVBoxLayout;

namespace orvane::planning {

class HoursPerNightChart;
class YearVisibilityHeatMap;

// What the year-visibility sheet shows and where its actions go.
struct YearVisibilitySheetInputs {
  QString title;
  QStringList aliases;
  NightLimits rules;
  int year = 0;
  YearVisibilityPtr visibility;  // none while loading or after a failure
  bool failed = false;
  std::optional<int> selectedNight;
  std::function<void(int night)> onSelectNight;
  std::function<void(int delta)> onStepYear;
  std::function<void(int night)> onGoToNight;
};

// The charts and facts of a loaded year: the heat map, its legend, "Hours a
// Night" with the full chart, the selected night's detail, the year's summary
// and the best weeks. The charts are kept across updates, so that a new
// selection repaints them without rendering the heat map again.
class YearVisibilityContent : public QWidget {
 public:
  explicit YearVisibilityContent(QWidget* parent = nullptr);

  void setInputs(const YearVisibilitySheetInputs& inputs);

  YearVisibilityHeatMap* heatMap() const { return heatMap_; }
  HoursPerNightChart* hoursChart() const { return hoursChart_; }

 private:
  YearVisibilityHeatMap* heatMap_;
  HoursPerNightChart* hoursChart_;
  QVBoxLayout* details_;
  std::function<void(int)> onSelectNight_;
};

// The year-visibility sheet's column: the header with the year stepper, the
// rules line, then the status line or the year's content. Updated in place
// by the sheet whenever its year, loading, failure or selected night changes.
class YearVisibilitySheetBody : public QWidget {
 public:
  explicit YearVisibilitySheetBody(QWidget* parent = nullptr);

  void setInputs(const YearVisibilitySheetInputs& inputs);

  YearVisibilityContent* content() const { return content_; }

 private:
  QVBoxLayout* top_;
  QVBoxLayout* status_;
  YearVisibilityContent* content_;
};

}  // namespace orvane::planning
