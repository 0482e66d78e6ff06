#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/search/camera_search.h"
#include "camera/search/discovered_camera.h"

class QPushButton;

namespace orvane::camera {

class FoundCameraList;

// What the camera finder reaches; each left empty takes the application's.
struct CameraFinderServices {
  CameraSweeps sweeps;
  // Whether this device can connect to a camera at all; none: it can (the
  // desktop always can). A failing probe counts as yes.
  std::function<QCoro::Task<bool>()> platformSupported;
  // Stops the Bluetooth scan when the finder closes; none: the application's
  // Bluetooth backend.
  std::function<QCoro::Task<>()> stopScan;
  // The Wi-Fi address form over `context`: the camera it checked, or none
  // when dismissed. Without it "Add by IP" stays disabled.
  std::function<QCoro::Task<std::optional<DiscoveredCamera>>(const QWidget* context)> addByAddress;
  // Opens the setup guide of a found camera; none: openConnectionGuide.
  std::function<void(const QWidget* context, const DiscoveredCamera& camera)> openGuide;
};

// The finder's state while it is shown.
struct CameraFinderState {
  bool searching = false;
  bool platformSupported = true;
  std::vector<DiscoveredCamera> found;
};

// The cameras of `found`, in order, that are none of `saved` (isSameSavedCamera
// with the found camera as a saved entry).
std::vector<DiscoveredCamera> withoutSavedCameras(const std::vector<DiscoveredCamera>& found,
                                                  const std::vector<SavedCamera>& saved);

// The "Add Camera" sheet: a title and a hint, the cameras found over USB,
// Wi-Fi and Bluetooth at once as the sweeps report them (less the saved
// ones), and the "Add by IP" and "Search" buttons, both disabled while a
// search runs. It searches as soon as it is shown. Choosing a found camera,
// or one the address form checked, hands it to `chosen`. Results arriving
// after it is gone change nothing; going stops the Bluetooth scan.
class CameraFinderSheet : public QWidget {
 public:
  CameraFinderSheet(CameraFinderServices services, std::function<void(const DiscoveredCamera&)> chosen,
                    QWidget* parent = nullptr);
  ~CameraFinderSheet() override;

  const CameraFinderState& state() const { return state_; }
  FoundCameraList* foundList() const { return list_; }
  QPushButton* addByAddressButton() const { return addByAddress_; }
  QPushButton* searchButton() const { return search_; }
  // Starts a search unless one runs.
  void search();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> runSearch();
  QCoro::Task<> runAddByAddress();
  void rebuild();

  CameraFinderServices services_;
  std::function<void(const DiscoveredCamera&)> chosen_;
  CameraFinderState state_;
  FoundCameraList* list_;
  QPushButton* addByAddress_;
  QPushButton* search_;
  bool started_ = false;
  // Shared with the running search and form, which stop applying once it is false.
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(true);
};

// Opens the finder from `context` as a modal sheet that may take the full
// height; completes with the chosen camera, or none when dismissed.
QCoro::Task<std::optional<DiscoveredCamera>> showCameraFinderSheet(const QWidget* context,
                                                                   CameraFinderServices services = {});

}  // namespace orvane::camera
