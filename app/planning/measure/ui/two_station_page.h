#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "planning/measure/two_station_page_state.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/theme.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::planning {

// The bearing and elevation-angle fields of a station, with the "Pins" chip
// while both pins are placed. Each field keeps its text while the user types
// the value it already holds.
class StationAngleRow : public QWidget {
 public:
  StationAngleRow(TwoStationPageState& state, int index, QWidget* parent = nullptr);
  // Shows the station's values (see the class comment) and the pins' bearing.
  void refresh();
  QLineEdit* bearingField() const { return bearing_; }
  QLineEdit* elevationField() const { return elevation_; }
  QPushButton* pinsChip() const { return pins_; }
  // Null while no aim source is installed.
  QPushButton* aimChip() const { return aim_; }
  // An aim reading's heading and elevation into the station.
  void applyAim(double bearing, double elevation);

 private:
  TwoStationPageState& state_;
  int index_;
  QLineEdit* bearing_ = nullptr;
  QLineEdit* elevation_ = nullptr;
  QPushButton* pins_ = nullptr;
  QPushButton* aim_ = nullptr;
  std::optional<double> shownBearing_;
  std::optional<double> shownElevation_;
};

// One station: its number, its position or "No position yet.", the "My
// location" and (while the camera pin is placed) "Camera pin" chips, and its
// angle row.
class TwoStationStationCard : public QWidget {
 public:
  TwoStationStationCard(TwoStationPageState& state, int index, QWidget* parent = nullptr);
  void refresh();
  StationAngleRow* angleRow() const { return angles_; }

 private:
  TwoStationPageState& state_;
  int index_;
  QLabel* position_ = nullptr;
  QPushButton* locate_ = nullptr;
  QPushButton* cameraPin_ = nullptr;
  StationAngleRow* angles_ = nullptr;
};

// The two-station fix card: the two stations, the result block with its
// actions, and the saved measurements. While shown it follows the camera and
// scene pins.
class TwoStationPage : public QWidget {
 public:
  explicit TwoStationPage(TwoStationServices services = defaultTwoStationServices(), QWidget* parent = nullptr);
  ~TwoStationPage() override;

  TwoStationPageState& state() { return *state_; }
  // Null until the page first shows.
  TwoStationStationCard* stationCard(int index) const { return cards_[static_cast<std::size_t>(index)]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void build();
  void refresh();
  void rebuildResult();
  void rebuildHistory();
  void showNotice(const TwoStationNotice& notice);

  TwoStationPageState* state_ = nullptr;
  std::array<TwoStationStationCard*, 2> cards_{};
  QVBoxLayout* result_ = nullptr;
  QVBoxLayout* history_ = nullptr;
  QWidget* historyBlock_ = nullptr;
  platform::ListenerHandle cameraPinListener_;
  platform::ListenerHandle scenePinListener_;
  platform::ListenerHandle eyeHeightListener_;
};

}  // namespace orvane::planning
