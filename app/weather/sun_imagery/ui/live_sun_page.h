#pragma once

#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/sun_imagery/live_sun_page_state.h"

class QVBoxLayout;

namespace orvane::weather {

class SunTimelineStrip;

// The "Diru Sun" page: the image viewer of the selected channel, the
// timeline strip of a loaded time-lapse, the control row (restore, window,
// channel, play), the channel's description, the solar summary, the Sun's
// position and events and the status footer. Its state is made when it is
// first shown and goes with it.
class LiveSunPage : public QWidget {
  Q_OBJECT

 public:
  // `services` stands in for the real ones in a test; none: the defaults
  // over sunImageryChannels().
  explicit LiveSunPage(std::optional<LiveSunPageServices> services = std::nullopt, QWidget* parent = nullptr);
  ~LiveSunPage() override;

  // None before the page was first shown.
  LiveSunPageState* state() const { return state_.get(); }
  // Builds the page again from the state.
  void buildLiveSunPage();

  void selectSunChannel(int index);
  void showSunChannelSheet();
  void showPlanningTimeFrame();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader(const SolarSkyState& shown);
  QWidget* buildControlRow();
  QWidget* buildSummaryLine();
  SolarSkyState shownSkyState();

  std::optional<LiveSunPageServices> services_;
  std::unique_ptr<LiveSunPageState> state_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  // Kept across rebuilds so that a drag along it goes on.
  SunTimelineStrip* strip_ = nullptr;
  common::QueuedCall queuedRebuild_{this, [this] { buildLiveSunPage(); }};
  platform::ListenerHandle backOnline_;
};

}  // namespace orvane::weather
