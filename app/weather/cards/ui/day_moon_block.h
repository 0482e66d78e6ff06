#pragma once

#include <QLabel>

#include "weather/cards/ui/sky_state_view.h"

namespace orvane::common::inline widgets {
class SkySymbolView;
}

namespace orvane::weather {

// The right block of the Day overview card: the Moon's face at the planning
// time (phase and bright limb) from the positions its view tree provides,
// with the phase's name and the lit percentage under it. Empty until the
// positions were first computed.
class DayMoonBlock : public SkyStateView {
 public:
  static constexpr double kMoonSize = 84;

  explicit DayMoonBlock(QWidget* parent = nullptr);

  common::SkySymbolView* moon() const { return moon_; }
  QLabel* phaseLabel() const { return phase_; }
  QLabel* illumination() const { return illumination_; }

 protected:
  void timelineChanged() override {}
  void positionsChanged() override;

 private:
  common::SkySymbolView* moon_;
  QLabel* phase_;
  QLabel* illumination_;
};

}  // namespace orvane::weather
