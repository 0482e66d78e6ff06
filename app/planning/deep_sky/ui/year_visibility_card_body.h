#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "planning/deep_sky/core/year_visibility_cache.h"

namespace orvane::planning {

class HoursPerNightChart;
class InkFrame;

// The title line of the year-visibility card: a calendar icon in the accent
// colour, "Year Visibility" and the year in bold (at most 2 lines), and a
// chevron towards the end side in dim text.
class YearVisibilityCardTitle : public QWidget {
 public:
  YearVisibilityCardTitle(int year, QWidget* parent = nullptr);
  QString title() const { return title_; }

 private:
  QString title_;
};

// The line a year-visibility view shows while it has no year: the failure
// text, else the calculating text.
class YearVisibilityStatusText : public QWidget {
 public:
  explicit YearVisibilityStatusText(bool failed, QWidget* parent = nullptr);
  QString text() const { return text_; }

 private:
  QString text_;
};

// The loaded year on the card: the compact hours-a-night chart (no labels,
// no picking, no selected night) over the summary line.
class YearVisibilityCardContent : public QWidget {
 public:
  explicit YearVisibilityCardContent(YearVisibilityPtr visibility, QWidget* parent = nullptr);

  HoursPerNightChart* chart() const { return chart_; }
  const QString& summary() const { return summary_; }

 private:
  HoursPerNightChart* chart_;
  QString summary_;
};

// The compact year-visibility card: framed and tappable as a whole (calls
// `onOpen`), with its title, then either the status line or the compact
// hours-a-night chart and the summary line.
class YearVisibilityCardBody : public QWidget {
 public:
  YearVisibilityCardBody(YearVisibilityPtr visibility, int year, bool failed, std::function<void()> onOpen,
                         QWidget* parent = nullptr);

  // The parts as built (null when not shown), for the views that hold it.
  HoursPerNightChart* chart() const;
  InkFrame* frame() const { return frame_; }
  QString summary() const;

 private:
  InkFrame* frame_ = nullptr;
  YearVisibilityCardContent* content_ = nullptr;
};

}  // namespace orvane::planning
