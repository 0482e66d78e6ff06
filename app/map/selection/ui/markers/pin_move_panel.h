#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"

class QPushButton;

namespace orvane::map {

class PinDistanceRow;

// The panel that moves the camera or the scene pin through the placement
// session: the distance and azimuth between the pins, the nudges, and Done,
// which keeps the new position. Closing it any other way keeps it too.
class PinMovePanel : public QWidget {
 public:
  PinMovePanel(common::HomeMapPinKind kind, common::GeoPoint location, std::function<void()> onClose,
               const QWidget* messagesFrom = nullptr, QWidget* parent = nullptr);
  ~PinMovePanel() override;

  // Whether the placement session moves this panel's pin.
  bool isMovingThisPin() const;
  void nudge(double dx, double dy);
  QCoro::Task<> finishPinMove();
  bool done() const { return done_; }
  QPushButton* doneButton() const { return done_button_; }

 private:
  void start();

  common::HomeMapPinKind kind_;
  std::string pinMarkerId_;
  common::GeoPoint location_;
  std::function<void()> onClose_;
  bool done_ = false;
  QPushButton* done_button_ = nullptr;
};

// Starts moving the pin of `kind` when it is placed and shows the pin move
// panel as a sheet over `context` (the pin sheets' Move action).
QCoro::Task<> runPinMoveAction(const QWidget* context, common::HomeMapPinKind kind);

}  // namespace orvane::map
