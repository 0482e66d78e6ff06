#pragma once

#include <QFrame>
#include <functional>
#include <string>

#include "planning/exposure/timelapse/timelapse_card_texts.h"

class QLabel;

namespace orvane::planning {

// One summary line of the ramping ranges: the label in a 76-wide column and
// the value right-aligned in medium weight; 7 below unless it is the last.
class RangeSummaryRow : public QWidget {
 public:
  RangeSummaryRow(const std::string& label, const std::string& value, bool lastRow, QWidget* parent = nullptr);

  QString label() const;
  QString value() const;

 private:
  QLabel* label_;
  QLabel* value_;
};

// What the ramping ranges card shows. `buildEditor` makes the ramping range
// editor shown below the header while open (nothing when absent).
struct RampingRangesCardInputs {
  int intervalSeconds = 0;
  RampingRangeValues values;
  bool editorOpen = false;
  std::function<void()> onToggle;
  std::function<QWidget*(QWidget* parent)> buildEditor;
};

// The ramping limits of the exposure plan: a header that opens and closes
// the editor, and, while closed, the shutter, aperture and ISO summaries.
class RampingRangesCard : public QFrame {
 public:
  explicit RampingRangesCard(RampingRangesCardInputs inputs, QWidget* parent = nullptr);

  QWidget* header() const { return header_; }
  QString headerActionText() const;

 private:
  QWidget* header_;
  QLabel* action_;
};

}  // namespace orvane::planning
