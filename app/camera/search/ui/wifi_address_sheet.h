#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "camera/search/core/wifi_address_sheet_state.h"
#include "camera/search/discovered_camera.h"
#include "camera/search/manual_address_check.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::camera {

class WifiAddressForm;

// The sheet in which the user adds a Wi-Fi camera by its address: the title
// "Add by IP", the form, and "Connect", which runs the manual address check
// (showing its progress and its failures on the form's status line) and
// closes the sheet with the camera it found. Keeps clear of the on-screen
// keyboard; a tap on its background or a drag of the form hides it. Reads
// its texts when it is made.
class WifiAddressSheet : public QWidget {
 public:
  explicit WifiAddressSheet(ManualAddressCheckSettings settings = defaultManualAddressCheckSettings(),
                            QWidget* parent = nullptr);
  ~WifiAddressSheet() override;

  // Hears the camera the sheet closes with, once.
  void setOnFound(std::function<void(const DiscoveredCamera&)> onFound) { onFound_ = std::move(onFound); }

  const WifiAddressSheetState& state() const { return state_; }
  WifiAddressForm* form() const { return form_; }
  QPushButton* connectButton() const { return connect_; }
  common::LoadingSpinner* progress() const { return progress_; }
  // Whether the sheet still waits for an answer: not closed, and its route,
  // when it stands in one, still open.
  bool stillShown() const;

  // The confirm action: as "Connect" and submitting a field run it.
  void confirm();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void setState(WifiAddressSheetState state);
  void hideKeyboard();
  void closeWith(DiscoveredCamera camera);
  void followKeyboard();
  std::string failureText(ManualAddressFailure failure) const;

  ManualAddressCheckSettings settings_;
  WifiAddressSheetState state_;
  std::function<void(const DiscoveredCamera&)> onFound_;
  QVBoxLayout* column_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  WifiAddressForm* form_ = nullptr;
  QPushButton* connect_ = nullptr;
  QLabel* linkIcon_ = nullptr;
  common::LoadingSpinner* progress_ = nullptr;
  QVariantAnimation* inset_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
  bool inRoute_ = false;
  std::weak_ptr<int> routeLifetime_;
};

// Opens the Wi-Fi address sheet from `context` as a modal sheet; completes
// with the camera it closed with, or none when it was dismissed.
QCoro::Task<std::optional<DiscoveredCamera>> showWifiAddressSheet(
    const QWidget* context, ManualAddressCheckSettings settings = defaultManualAddressCheckSettings());

}  // namespace orvane::camera
