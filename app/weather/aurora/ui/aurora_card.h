#pragma once

#include <QSlider>
#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/aurora/aurora_card_state.h"

class QVBoxLayout;

namespace orvane::weather {

class AuroraImagePanel;

// The history slider: a mark at the frame nearest to now under the track.
class AuroraFrameSlider : public QSlider {
 public:
  explicit AuroraFrameSlider(QWidget* parent = nullptr);
  void setNowIndex(int index);
  int nowIndex() const { return nowIndex_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int nowIndex_ = 0;
};

// The aurora card ("title_aurora"): the chance of visible aurora at the
// planning place with its verdict, the oval's reach and the current Kp, the
// OVATION oval picture of the place's hemisphere (live, as an animation of
// the history window, or archived at a past planning time), the frame
// slider, the controls row and the data-status footer. It follows the
// planning place, the planning clock and the history window, and loads when
// first shown. Its state goes with it.
class AuroraCard : public QWidget {
 public:
  explicit AuroraCard(AuroraCardSources sources = defaultAuroraCardSources(), QWidget* parent = nullptr);
  ~AuroraCard() override;

  const std::shared_ptr<AuroraCardState>& state() const { return state_; }
  AuroraImagePanel* imagePanel() const { return panel_; }
  AuroraFrameSlider* frameSlider() const { return slider_; }
  // Builds the changing parts again from the state.
  void rebuild();
  // The full-screen button: the viewer of the shown frames.
  QCoro::Task<> openAuroraViewer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader();
  void buildBody();
  QWidget* buildChanceBlock(const AuroraPointForecast& reading, QWidget* parent);
  QWidget* buildControls(QWidget* parent);
  void updatePanel();
  void updateSlider();
  void onSliderMoved(int value);

  std::shared_ptr<AuroraCardState> state_ = std::make_shared<AuroraCardState>();
  QVBoxLayout* column_ = nullptr;
  QWidget* headerSlot_ = nullptr;
  QWidget* warningSlot_ = nullptr;
  QWidget* bodySlot_ = nullptr;
  AuroraImagePanel* panel_ = nullptr;
  AuroraFrameSlider* slider_ = nullptr;
  QWidget* controlsSlot_ = nullptr;
  QWidget* footerSlot_ = nullptr;
  bool started_ = false;
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle locationListener_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle windowListener_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
