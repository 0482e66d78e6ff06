#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class ChartLegend;
class ThemedText;
}  // namespace orvane::common::widgets

namespace orvane::planning {

class MeteorActivityChart;

// The legend of the activity chart: the predicted ZHR (accent), the radiant
// altitude (purple), the Moon altitude (the palette's Moon colour) and, with
// observed data, the observed activity (green).
common::ChartLegend* meteorLegend(const common::AppLocalizations& messages, bool hasObserved,
                                  QWidget* parent = nullptr);

// The details page of one shower in one year: its name, the timing rows, the
// activity chart with its hint, the radiant line under the picked time, the
// observed activity's status, the legend, the network card when the network
// has files for that year, and the facts card.
class MeteorShowerDetailsPage : public QWidget {
 public:
  MeteorShowerDetailsPage(std::shared_ptr<const common::AppLocalizations> messages, const MeteorShowerRecord& shower,
                          int year, std::optional<MeteorPlanningInputs> planning = std::nullopt,
                          QWidget* parent = nullptr);
  ~MeteorShowerDetailsPage() override;

  const std::shared_ptr<MeteorShowerDetailsState>& state() const { return state_; }
  MeteorActivityChart* chart() const { return chart_; }
  QString radiantText() const;
  // Pushes the full-screen chart over the page.
  void openFullScreenChart();

 private:
  void rebuildStatus();
  void followPickedTime();

  std::shared_ptr<const common::AppLocalizations> messages_;
  std::shared_ptr<MeteorShowerDetailsState> state_;
  MeteorActivityChart* chart_ = nullptr;
  common::ThemedText* radiant_ = nullptr;
  QWidget* status_ = nullptr;
  QVBoxLayout* statusLayout_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// Pushes the details page of `shower` in `year` on the navigator of `context`.
void openShowerDetails(const QWidget* context, const MeteorShowerRecord& shower, int year);

}  // namespace orvane::planning
