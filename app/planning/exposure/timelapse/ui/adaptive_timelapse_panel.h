#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"
#include "planning/exposure/timelapse/timelapse_card_texts.h"
#include "platform/core/listener_handle.h"

class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvane::planning {

class CameraStateCard;
class PanelActionBar;
class PretestResultCard;
class RampingRangesCard;

// The auto exposure timelapse sheet: it reads the camera when shown, names
// what blocks the test shot, lets the user choose the subject and the
// exposure priorities, shows the camera state and the ramping ranges, and
// takes one matched test shot whose JPEG it checks for clipped highlights.
// The ramping ranges follow the shared exposure settings. Closing the sheet
// ends its state (later answers are dropped).
class AdaptiveTimelapsePanel : public QWidget {
 public:
  explicit AdaptiveTimelapsePanel(std::shared_ptr<AdaptiveTimelapsePanelState> state, QWidget* parent = nullptr);
  ~AdaptiveTimelapsePanel() override;

  AdaptiveTimelapsePanelState& state() const { return *state_; }
  QToolButton* infoButton() const { return info_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QPushButton* subjectTile() const { return subjectTile_; }
  QPushButton* prioritiesTile() const { return prioritiesTile_; }
  CameraStateCard* cameraCard() const { return cameraCard_; }
  RampingRangesCard* rangesCard() const { return rangesCard_; }
  // Null while there is no result.
  PretestResultCard* resultCard() const { return resultCard_; }
  PanelActionBar* actionBar() const { return actionBar_; }

  // The sheet's height is the drag's, not the content's: the body scrolls.
  bool hasHeightForWidth() const override { return false; }

  // Opens the subject chooser, the priorities sheet and the explanation.
  QCoro::Task<> chooseSubject();
  QCoro::Task<> showPrioritiesSheet();
  QCoro::Task<> showHowItWorks();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void scrollResultIntoView();

  std::shared_ptr<AdaptiveTimelapsePanelState> state_;
  platform::ListenerHandle listening_;
  platform::ListenerHandle rangesListening_;
  bool readStarted_ = false;
  QVBoxLayout* layout_ = nullptr;
  QToolButton* info_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* body_ = nullptr;
  QPushButton* subjectTile_ = nullptr;
  QPushButton* prioritiesTile_ = nullptr;
  CameraStateCard* cameraCard_ = nullptr;
  RampingRangesCard* rangesCard_ = nullptr;
  PretestResultCard* resultCard_ = nullptr;
  PanelActionBar* actionBar_ = nullptr;
};

// The label of a subject ("Day to Night", "Night to Day", "Moonrise",
// "Moonset") in the messages provided above `context`.
std::string timelapseSubjectLabel(const QWidget* context, TimelapseSubject subject);

// The blocker's message for a camera of `brand` with the focus mode read.
std::string preparationBlockerMessage(const QWidget* context, PreparationBlocker blocker,
                                      std::optional<camera::CameraBrand> brand,
                                      const std::optional<CameraExposureReadiness>& readiness);

}  // namespace orvane::planning
