#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "planning/meteors/ui/meteor_activity_chart_painter.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class ChartLegend;
class ThemedText;
}  // namespace orvane::common::widgets

namespace orvane::planning {

class MeteorActivityChart;

// The page of one shower in one year: under the shower's name, the timing
// tiles, the activity chart's title with its full-screen button and hint,
// the chart, the radiant at the picked time, the observed activity's status,
// the legend, the network card when the network has files for that year,
// and the facts card. The picked time is shared by the chart, the radiant
// line and the full-screen chart's opening.
class MeteorShowerDetailsPage : public QWidget {
 public:
  MeteorShowerDetailsPage(std::shared_ptr<const common::AppLocalizations> messages, const MeteorShowerRecord& shower,
                          int year, std::optional<MeteorPlanningInputs> planning = std::nullopt,
                          QWidget* parent = nullptr);
  ~MeteorShowerDetailsPage() override;

  const std::shared_ptr<MeteorShowerDetailsState>& state() const { return state_; }
  MeteorActivityChart* chart() const { return chart_; }
  QWidget* fullScreenButton() const { return fullScreenButton_; }
  QString radiantText() const;
  // What the chart paints now (the full-screen flag clear).
  MeteorActivityChartPainter chartPainter() const;
  // Pushes the full-screen chart over the page with the page's data now.
  void openFullScreenChart();

 private:
  void rebuildStatus();
  void followPickedTime();
  void followPlace();

  std::shared_ptr<const common::AppLocalizations> messages_;
  std::shared_ptr<MeteorShowerDetailsState> state_;
  MeteorActivityChart* chart_ = nullptr;
  QWidget* fullScreenButton_ = nullptr;
  common::ThemedText* radiant_ = nullptr;
  QVBoxLayout* statusLayout_ = nullptr;
  QVBoxLayout* legendLayout_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// Pushes the page of `shower` in `year` on the navigator of `context`.
void openShowerDetails(const QWidget* context, const MeteorShowerRecord& shower, int year);

}  // namespace orvane::planning
