#pragma once

#include <QWidget>
#include <memory>

#include "platform/core/listener_handle.h"
#include "weather/tides/tide_data_controller.h"

class QVBoxLayout;

namespace orvane::weather {

class TideChartView;

// The tide station card: the front-page card (`panel` false) with its title,
// span pill and refresh button, or the home tool panel, which also shows the
// chosen station and its neighbours on the map. Under the station line that
// opens the station picker: the chart body, the stale-data warning with its
// report link and the data status footer.
class TideStationCard : public QWidget {
 public:
  explicit TideStationCard(bool panel, QWidget* parent = nullptr);
  // A card on the given tide services (tests).
  TideStationCard(bool panel, TideDataServices services, QWidget* parent = nullptr);
  ~TideStationCard() override;

  TideDataController& controller() { return *controller_; }
  // The chart body while data is shown, else null.
  TideChartView* chart() const { return chart_; }
  // Opens the station picker (the station line's action).
  void openStationPicker();

 protected:
  bool event(QEvent* event) override;

 private:
  void rebuild();
  QWidget* buildBody();

  bool panel_;
  std::unique_ptr<TideDataController> controller_;
  bool started_ = false;
  QVBoxLayout* column_ = nullptr;
  TideChartView* chart_ = nullptr;
  platform::ListenerHandle changes_;
};

}  // namespace orvane::weather
