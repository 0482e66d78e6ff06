#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "camera/remote/camera_control_bar_state.h"
#include "camera/remote/camera_remote_page_state.h"
#include "camera/remote/ui/camera_finder_sheet.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class RoundIconButton;
class ToolPageScaffold;
}

namespace orvane::camera {

class CameraControlDock;
class CameraRoundToggle;
class CaptureFlashOverlay;
class ConnectingIndicator;
class HardwareButton;
class LiveViewArea;
class ShutterButton;
class SupportedCamerasCard;

// The camera-remote page: the connect panel (a card per saved camera, the
// "Add Camera" action that opens the camera finder, the Hardware button whose
// sheet offers the equipment kinds and the virtual camera, the
// last connection error) until a camera is connected and chosen, then the
// camera's live view with the shutter, the way back to the cameras and the
// disconnect. While the virtual rig starts, a connecting indicator fills it.
// The page keeps no connection of its own: closing it leaves the camera
// connected.
class CameraRemotePage : public QWidget {
 public:
  // `openOnLiveView`: a connected camera shows at once.
  explicit CameraRemotePage(bool openOnLiveView = false, CameraRemotePageServices services = {},
                            QWidget* parent = nullptr);
  ~CameraRemotePage() override;

  CameraRemotePageState& state() { return *state_; }
  LiveViewArea* liveView() const { return liveView_; }
  QWidget* connectPanel() const { return connectPanel_; }
  CameraControlDock* dock() const { return dock_; }
  ShutterButton* shutterButton() const { return shutter_; }
  CameraControlBarState& controlBar() { return *controlBar_; }
  ConnectingIndicator* connectingIndicator() const { return connecting_; }
  // What the camera finder of "Add Camera" reaches.
  CameraFinderServices& finderServices() { return finderServices_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  void rebuild();
  // Sends the camera report, or says that there is none to send.
  void onReportTapped();
  // After the first frame and the route's entrance, the first-use notice.
  void scheduleFirstUseNotice();
  void showFirstUseNoticeWhenStill();
  void rebuildConnectPanel();
  void rebuildLiveView();
  void rebuildDock();
  void refreshShutter();
  // Opens the planning area's auto exposure timelapse sheet for the camera.
  void openAutoExposureTimelapse();

  bool openOnLiveView_;
  std::unique_ptr<CameraRemotePageState> state_;
  std::unique_ptr<CameraControlBarState> controlBar_;
  CameraFinderServices finderServices_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QScrollArea* connectScroll_ = nullptr;
  QWidget* connectPanel_ = nullptr;
  QVBoxLayout* connectPanelLayout_ = nullptr;
  QVBoxLayout* cameraList_ = nullptr;
  SupportedCamerasCard* supportedCameras_ = nullptr;
  QLabel* connectionError_ = nullptr;
  QPushButton* addCamera_ = nullptr;
  ConnectingIndicator* connecting_ = nullptr;
  HardwareButton* hardware_ = nullptr;  // made with the first rebuild in the window
  QWidget* liveColumn_ = nullptr;
  LiveViewArea* liveView_ = nullptr;
  CaptureFlashOverlay* flash_ = nullptr;
  ShutterButton* shutter_ = nullptr;
  QPushButton* cameras_ = nullptr;
  common::RoundIconButton* report_ = nullptr;  // only while a report sender is installed
  QPushButton* disconnect_ = nullptr;
  CameraControlDock* dock_ = nullptr;
  // The bar's panel buttons: camera, focus, video, settings.
  std::vector<CameraRoundToggle*> panelToggles_;
  bool started_ = false;
  bool rebuildPending_ = false;
  int flashesShown_ = 0;
  platform::ListenerHandle stateListening_;
  platform::ListenerHandle savedListening_;
  platform::ListenerHandle entranceListening_;
};

}  // namespace orvane::camera
