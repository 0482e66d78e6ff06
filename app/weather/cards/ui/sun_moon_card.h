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

class PainterLayer;

// The body of the front-page card "sun_moon", for the planning date and place
// its view tree provides: the day chart with the Sun's and the Moon's
// altitude curves and the planning time's marker, the Sun and the Moon in
// their compass badges either side of the caption of the next event, a row of
// the day's rise and set events (tap one to move the planning time there) and
// the legend of the two curves. While the view tree stands at no place, a
// line in the chart says that the location is not available.
class SunMoonCard : public SkyStateView {
 public:
  explicit SunMoonCard(QWidget* parent = nullptr);

  const std::vector<common::EventChip*>& eventChips() const { return chips_; }
  common::NextEventCaptionLabel* caption() const { return caption_; }
  common::SkyBodyCompassBadge* sunBadge() const { return sunBadge_; }
  common::SkyBodyCompassBadge* moonBadge() const { return moonBadge_; }
  common::ChartLegend* legend() const { return legend_; }
  // The line shown in the chart while the view tree stands at no place.
  QLabel* noPlaceNotice() const { return noPlace_; }

 protected:
  void timelineChanged() override;
  void positionsChanged() override;

 private:
  class ChartStack;
  void rebuildEventRow();

  ChartStack* stack_;
  PainterLayer* dayChart_;
  PainterLayer* skyPath_;
  common::SkyBodyCompassBadge* sunBadge_;
  common::SkyBodyCompassBadge* moonBadge_;
  common::NextEventCaptionLabel* caption_;
  QWidget* eventRow_;
  std::vector<common::EventChip*> chips_;
  common::ChartLegendEntry* sunTrack_;
  common::ChartLegendEntry* moonTrack_;
  common::ChartLegend* legend_;
  QLabel* noPlace_;
};

}  // namespace orvane::weather
