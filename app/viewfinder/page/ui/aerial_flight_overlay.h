#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::viewfinder {

class AltitudeSlider;
class FlightGearSwitch;
class FlightStick;
class ViewfinderPage;

// The gear toast: the gear's name in bold in a rounded box, faded in over
// 90 ms and out over 260 ms.
class GearToastView : public QWidget {
 public:
  explicit GearToastView(QWidget* parent = nullptr);
  // The gear to show, or none to fade out.
  void showGear(const std::optional<QString>& name);
  const QString& text() const { return text_; }
  double opacity() const { return opacity_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void fadeTo(double target, double durationMs);

  QString text_;
  double opacity_ = 0;
  platform::ListenerHandle fade_;
};

// The flight controls of the page's aerial simulation: the two sticks (or
// the altitude slider in their place), the gear chip with the drone
// settings button, the gear toast and the drone readout in the corner. A
// stick off centre flies the drone once per frame of the animation clock;
// both back at centre end the flight 260 ms later, which commits the camera
// pin where the drone is. Made for a page on its first aerial entry and
// kept; shown while the simulation is on and the page is not full screen.
class AerialFlightControls : public QObject {
 public:
  // The page's controls, made on first use.
  static AerialFlightControls& of(ViewfinderPage& page);
  // The page's controls when they were made; null otherwise.
  static AerialFlightControls* find(const ViewfinderPage& page);

  // A new deflection of one stick or both (an absent one keeps its value).
  void onStickChanged(std::optional<StickVector> left, std::optional<StickVector> right);
  // One frame of the flight, `elapsedSeconds` after the ticker started.
  void onFlightTick(double elapsedSeconds);
  void stopAerialTicker();
  // Cancels a pending end of flight.
  void cancelRelease();
  // Commits the flight: the camera pin stays where the drone is, and the
  // scene is loaded around it when it moved.
  void endFlight();
  // The altitude slider's change (`final` at the end of the drag).
  void setAerialHeight(bool final, double heightM);
  // The gear chip's change: stored, shown as a toast for 1400 ms.
  void chooseGear(AerialFlightGear gear);
  // The speeds of the shot's preset and the gear, times the speed multiplier.
  FlightSpeeds currentFlightSpeeds() const;

  bool tickerRunning() const { return ticker_.active(); }
  bool releasePending() const { return release_.active(); }
  FlightStick* leftStick() const { return left_; }
  FlightStick* rightStick() const { return right_; }
  FlightGearSwitch* gearSwitch() const { return gears_; }
  QToolButton* settingsButton() const { return settings_; }
  GearToastView* gearToast() const { return toast_; }
  AltitudeSlider* altitudeSlider() const { return altitude_; }
  AerialReadoutStrip* readout() const { return readout_; }

 private:
  explicit AerialFlightControls(ViewfinderPage& page);
  void startFlightTicker();
  // The drone moved `forwardM` along `headingDeg` and `strafeM` to its right.
  void moveDrone(double forwardM, double headingDeg, double strafeM);
  void follow();
  void placeControls();
  void refreshReadout();

  ViewfinderPage& page_;
  FlightStick* left_ = nullptr;
  FlightStick* right_ = nullptr;
  QWidget* chip_ = nullptr;
  FlightGearSwitch* gears_ = nullptr;
  QToolButton* settings_ = nullptr;
  GearToastView* toast_ = nullptr;
  AltitudeSlider* altitude_ = nullptr;
  QPointer<AerialReadoutStrip> readout_;
  QWidget* readoutHost_ = nullptr;
  AerialStickMode shownMode_ = AerialStickMode::mode2;
  platform::ListenerHandle ticker_;
  double tickerStartSeconds_ = 0;
  double lastTickSeconds_ = 0;
  platform::ListenerHandle release_;
  platform::ListenerHandle toastTimer_;
  // The scene the eye was last brought to the drone's height in.
  std::weak_ptr<const void> eyeScene_;
};

}  // namespace orvane::viewfinder
