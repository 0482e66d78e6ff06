#pragma once

#include <QLabel>
#include <vector>

#include "weather/cards/ui/sky_state_view.h"

namespace orvane::common::inline widgets {
class ChartLegend;
class ChartLegendEntry;
class EventChip;
class NextEventCaptionLabel;
class SkyBodyCompassBadge;
}  // namespace orvane::common::inline widgets

namespace orvane::weather {

class BortleBadge;
class PainterLayer;

// The body of the front-page card "milky_way": when and where the Milky-Way
// core stands in the planning night its view tree provides. The night chart
// with a chip for each of the core's morning and evening events (tap one to
// move the planning time there), or, when the night never gets dark enough,
// a line saying so, or, while the planning place is not known, a line saying
// that instead of an empty chart; over it the core in its compass badge, the caption of
// the next Milky-Way event and the Bortle class of the place; under it the
// legend of the Moon's track and the core's track and shape.
class MilkyWayCard : public SkyStateView {
 public:
  explicit MilkyWayCard(QWidget* parent = nullptr);

  // The chips of the morning events, then those of the evening events.
  const std::vector<common::EventChip*>& eventChips() const { return chips_; }
  // The chart's box (the height of milkyWayChartHeight).
  QWidget* chartBox() const;
  // The line shown instead of the chart; hidden while there is a chart or no day yet.
  QLabel* alwaysDaytime() const { return alwaysDaytime_; }
  // The line shown in the chart's box while the view tree stands at no place.
  QLabel* noPlaceNotice() const { return noPlace_; }
  PainterLayer* chartLayer() const { return chartLayer_; }
  common::NextEventCaptionLabel* caption() const { return caption_; }
  common::SkyBodyCompassBadge* coreBadge() const { return coreBadge_; }
  BortleBadge* bortleBadge() const { return bortle_; }
  common::ChartLegend* legend() const { return legend_; }

 protected:
  void timelineChanged() override;
  void positionsChanged() override;

 private:
  class ChartStack;
  void rebuildChips();
  void placeChips();

  ChartStack* stack_;
  QWidget* eventLayer_;
  PainterLayer* chartLayer_;
  QLabel* alwaysDaytime_;
  QLabel* noPlace_;
  common::SkyBodyCompassBadge* coreBadge_;
  common::NextEventCaptionLabel* caption_;
  BortleBadge* bortle_;
  std::vector<common::EventChip*> chips_;
  common::ChartLegendEntry* moonTrack_;
  common::ChartLegendEntry* coreTrack_;
  common::ChartLegend* legend_;
};

}  // namespace orvane::weather
