#pragma once

#include <QWidget>
#include <optional>

#include "platform/core/listener_handle.h"
#include "weather/cloud_profile/cloud_profile_state.h"
#include "weather/cloud_profile/ui/cloud_profile_chart.h"
#include "weather/forecast/ui/forecast_card_frame.h"

class QVBoxLayout;

namespace orvane::weather {

class CloudProfileChart;
class CloudProfileTimeSection;

// The view of a cloud profile's chart data: shared by the compact chart
// and the full-screen page.
std::shared_ptr<const CloudProfileChartData> sharedChartData(const CloudProfileState& state);
// The chart view's configuration for the state: the Sun's altitude for the
// sunbeam search and, with a planning context, the planning-time setter.
CloudProfileChartConfig profileChartConfig(const CloudProfileState& state, bool fullScreen,
                                           std::function<void()> onTap = {});

// While the slider is dragged: the time section and the chart's data
// updated in place, since a rebuild would take the slider from under the
// finger. False when nothing is dragged (the caller rebuilds).
bool refreshWhileDragging(const CloudProfileState& state, CloudProfileTimeSection* timeSection,
                          CloudProfileChart* chart);

// "Cloud Profile": the profile of the sky along the line toward the chosen
// subject, in the app's rounded card: the header, the model pill, the date
// and subject controls, the compact chart that opens the full-screen page
// (or the spinner, or why there is none), the event hour's scores for
// sunrise and sunset, the 24-hour slider for the time subjects and the
// forecast source footer. On its first showing it follows the planning
// place, time, model and the network, and loads. A change while the slider
// is dragged updates the chart and the slider in place.
class CloudProfileCard : public QWidget {
 public:
  explicit CloudProfileCard(QWidget* parent = nullptr);
  // With `sources` of its own (tests): nothing is followed that is left null.
  CloudProfileCard(CloudProfileServices services, ForecastCardChangeSources sources, QWidget* parent = nullptr);
  ~CloudProfileCard() override;

  CloudProfileState& state() { return state_; }
  // Pushes the full-screen page when chart data exists.
  void openProfileFullscreen();
  CloudProfileChart* chart() const { return chart_; }
  CloudProfileTimeSection* timeSection() const { return timeSection_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void follow();
  void onStateChanged();
  void rebuild();
  QWidget* buildCard();
  QWidget* buildChartArea(QWidget* parent);

  CloudProfileState state_;
  std::optional<ForecastCardChangeSources> sources_;
  QVBoxLayout* layout_ = nullptr;
  CloudProfileChart* chart_ = nullptr;
  CloudProfileTimeSection* timeSection_ = nullptr;
  bool started_ = false;
  platform::ListenerHandle stateListener_, placeListener_, clockListener_, modelListener_, connectivityListener_;
};

}  // namespace orvane::weather
