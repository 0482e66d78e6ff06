#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "planning/deep_sky/core/night_window.h"
#include "planning/deep_sky/core/sky_target_ranking.h"

namespace orvane::planning {

class TimelineLaneRow;

// One target lane of the bar: its label, the colour of its label's mark and
// its ranking for the night.
struct NightTimelineBarRow {
  std::string label;
  RankedNightTarget ranking;
  QColor colour;
};

// The timeline of a night from its start to its end: a title, the night lane
// (the sky by Sun altitude, the dark window and the planning time when it
// falls inside), the Moon lane with its up-time shaded by illumination and
// the clock times where it rises or sets inside the night, and one lane per
// row with its usable intervals in their colours and the clock times where
// it becomes usable or stops inside the night. The label
// column is as wide as the widest label plus 22, within 82..132.
class NightTimelineBar : public QWidget {
 public:
  NightTimelineBar(const NightWindow& window, const std::vector<NightTimelineBarRow>& rows, double latitude,
                   double longitude, const QString& title, const QString& nightLabel, const QString& moonText,
                   QWidget* parent = nullptr);

  double labelWidth() const { return labelWidth_; }
  // The night lane, the Moon lane, then one per row.
  const std::vector<TimelineLaneRow*>& lanes() const { return lanes_; }

 private:
  double labelWidth_ = 82;
  std::vector<TimelineLaneRow*> lanes_;
};

}  // namespace orvane::planning
