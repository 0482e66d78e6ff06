#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "planning/deep_sky/ui/night_list_card.h"
#include "planning/planets/planets_tonight_panel_state.h"

namespace orvane::planning {

class NightVisibilityChartView;
class PlanetRowView;

// The "Planets" card: the seven planets of the local night at the planning
// place with their state now, best moment, rise and set and feature chips,
// under the night's visibility chart; or, with `selection` on while a planet
// is selected, that planet's own card. Lays out again whenever its state asks.
class PlanetsTonightPanel : public NightListCard {
 public:
  // `showHeader` gives the selected planet's card its badge and name.
  PlanetsTonightPanel(bool selection, bool showHeader, QWidget* parent = nullptr,
                      PlanetsPanelServices services = appPlanetsPanelServices());
  ~PlanetsTonightPanel() override;

  PlanetsTonightPanelState& state() { return *state_; }
  const std::vector<PlanetRowView*>& rows() const { return rows_; }
  // The chart of the last list, null without one or while a planet is shown.
  NightVisibilityChartView* chart() const { return chart_; }
  // Whether the last layout showed the selected planet's card.
  bool showsSelected() const { return showsSelected_; }

 private:
  void layOut(bool newMessages) override;
  void layOutList(const PlanetsPanelFrame& frame);
  void layOutSelected(const PlanetsPanelFrame& frame);

  bool showHeader_;
  std::unique_ptr<PlanetsTonightPanelState> state_;
  std::vector<PlanetRowView*> rows_;
  NightVisibilityChartView* chart_ = nullptr;
  bool showsSelected_ = false;
  // What the shown rows were built from; the same rows only move their expansion.
  std::shared_ptr<const std::vector<PlanetNightRow>> shownRows_;
};

}  // namespace orvane::planning
