#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <functional>

#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"

namespace orvane::map {

// The control rail's button that moves the map to the device's location
// (rail id "home.rail.locate"). A square ink button with the tooltip
// "Current location": a small progress ring while busy, else a
// location-disabled icon in the error colour when location access is
// denied, else a my-location icon. It follows the location service.
class LocateButton : public QAbstractButton {
 public:
  static constexpr int kSize = 42;

  explicit LocateButton(QWidget* parent = nullptr);

  bool isBusy() const { return busy_; }
  // The icon shown now ("location_disabled", "my_location"), empty while busy.
  const char* shownIcon() const;
  QSize sizeHint() const override { return QSize(kSize, kSize); }

  // The tap: explains the permission when it is denied, else locates
  // unless already busy.
  QCoro::Task<> tap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Sets busy, goes to the device's location, clears busy again (also when
  // that fails, and the failure is passed on).
  QCoro::Task<> locateFromRail();
  void setBusy(bool busy);

  bool busy_ = false;
  QWidget* ring_ = nullptr;
  platform::ListenerHandle locationListener_;
};

// The system settings page of location services.
inline constexpr const char* kLocationSettingsUrl =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_LocationServices";

// Shows the location-permission dialog; when the user chooses Settings,
// opens the system's location settings (a failure to open them is ignored).
QCoro::Task<> explainLocationPermission(const QWidget* context);

// The dialog explaining how to allow location access: title, text, Cancel
// (closes with false) and Settings (closes with true).
class LocationPermissionDialog : public QWidget {
 public:
  explicit LocationPermissionDialog(const QObject* messagesFrom, QWidget* parent = nullptr);
  QAbstractButton* cancelButton() const { return cancel_; }
  QAbstractButton* settingsButton() const { return settings_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QAbstractButton* cancel_ = nullptr;
  QAbstractButton* settings_ = nullptr;
};

// A page that shows the button where the home page's control rail stands
// (route "root.locate_button").
QWidget* buildLocateButtonPage();

}  // namespace orvane::map
