#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "planning/deep_sky/core/night_target_year.h"

namespace orvane::planning {

// The parts of the year-visibility sheet, each built from plain values.

// The previous-year button, the year and the next-year button; the buttons
// call `onStepYear` with −1 and +1.
class YearStepper : public QWidget {
 public:
  YearStepper(int year, std::function<void(int delta)> onStepYear, QWidget* parent = nullptr);
};

// The target's title (bold, 1.15 × the base size, at most 4 lines) beside the
// year stepper; below, the other names joined by " · " as a caption.
class YearVisibilitySheetHeader : public QWidget {
 public:
  YearVisibilitySheetHeader(const QString& title, const QStringList& aliases, int year,
                            std::function<void(int delta)> onStepYear, QWidget* parent = nullptr);
};

// What counts as visible time under the rules, as a caption; for targets
// other than planets with a settings button while the ephemeris settings can
// be opened.
class YearVisibilityRulesLine : public QWidget {
 public:
  YearVisibilityRulesLine(const NightLimits& rules, QWidget* parent = nullptr);
  QString text() const { return text_; }

 private:
  QString text_;
};

// One night in a frame: its date, its moonless and moonlit minutes, highest
// altitude in darkness and Moon (or the no-darkness caption), and the
// "Go to This Night" button, which calls `onGoToNight` with the night.
class AnnualVisibilityNightDetail : public QWidget {
 public:
  AnnualVisibilityNightDetail(const NightTargetYear& visibility, int night, std::function<void(int)> onGoToNight,
                              QWidget* parent = nullptr);
};

// The year's facts: its best months, its highest altitude in darkness with the
// nights around it ("All year" when they are every night), and the
// never-above line when the year has no best week.
class AnnualVisibilitySummary : public QWidget {
 public:
  explicit AnnualVisibilitySummary(const NightTargetYear& visibility, QWidget* parent = nullptr);
};

// A best week's dates in bold over its minutes a night and its peak.
class BestWeekText : public QWidget {
 public:
  BestWeekText(int year, const NightTargetWeek& week, bool planet, QWidget* parent = nullptr);
  QString range() const { return range_; }
  QString detail() const { return detail_; }

 private:
  QString range_;
  QString detail_;
};

// A tappable best week: a moon icon and its text; a tap calls `onSelectNight`
// with the week's best night.
class BestWeekRow : public QWidget {
 public:
  BestWeekRow(int year, const NightTargetWeek& week, bool planet, std::function<void(int)> onSelectNight,
              QWidget* parent = nullptr);
};

}  // namespace orvane::planning
