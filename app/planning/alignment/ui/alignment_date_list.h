#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

class AlignmentPickRow;

// One entry of the search-by-date list: a named date (a preset, the planning
// time, a full moon), or the entry that opens a date range.
struct AlignDateCandidate {
  QString label;
  std::optional<base::DateTime> date;  // none: the entry that follows the planning time
  base::DateTime shownDate;
  std::optional<double> moonPercent;   // the Moon's illuminated percentage that day
  bool isRangeEntry = false;
};

// Whether a candidate is the chosen one: never a range entry; else both
// dates on the same calendar day, or both unset.
bool isAlignDateSelected(const AlignDateCandidate& candidate, const std::optional<base::DateTime>& selected);

// The candidate dates, one row each: a radio mark (a calendar for a range
// entry), the label, the date (with its year only outside `currentYear`)
// and the Moon's percentage. Tapping a row calls back with its candidate.
class AlignmentDateList : public QWidget {
 public:
  AlignmentDateList(std::vector<AlignDateCandidate> candidates, int currentYear,
                    std::optional<base::DateTime> selected, std::function<void(const AlignDateCandidate&)> onPick,
                    QWidget* parent = nullptr);

  const std::vector<AlignmentPickRow*>& rows() const { return rows_; }

 private:
  std::vector<AlignmentPickRow*> rows_;
};

}  // namespace orvane::planning
