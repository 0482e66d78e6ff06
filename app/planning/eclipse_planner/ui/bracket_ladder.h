#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/exposure_solver.h"

class QLabel;

namespace orvane::planning {

// One line under a bracketed schedule row: how many frames at which spacing
// cover which EV range, an icon saying whether that covers the scene, and a
// chevron (down while expanded, left while collapsed).
class BracketPlanSummary : public QWidget {
 public:
  BracketPlanSummary(const EclipseBracketSpec& plan, bool expanded, QWidget* parent = nullptr);

  QString text() const;
  const char* statusIcon() const { return statusIcon_; }
  const char* chevronIcon() const { return chevronIcon_; }

 private:
  QLabel* text_;
  const char* statusIcon_;
  const char* chevronIcon_;
};

// The frames of a bracket, one line each, brightest EV first: its EV and its
// exposure, the centre emphasised, frames whose shutter is too long in red.
class BracketLadder : public QWidget {
 public:
  struct Inputs {
    EclipseBracketSpec plan;
    double centreEv = 0;
    ExposureTriple reference;
    std::optional<std::pair<double, ExposureTriple>> referenceSingle;  // EV and exposure, listed first
    std::optional<double> longestUsableShutter;                        // seconds
  };
  struct Line {
    QString label;
    QString value;
    QColor labelColor;
    QColor valueColor;
    bool emphasised = false;
  };

  BracketLadder(const Inputs& inputs, QWidget* parent = nullptr);

  const std::vector<Line>& lines() const { return lines_; }
  int labelWidth() const { return labelWidth_; }

 private:
  std::vector<Line> lines_;
  int labelWidth_ = 0;
};

}  // namespace orvane::planning
