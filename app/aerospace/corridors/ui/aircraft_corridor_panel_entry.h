#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

class AircraftCorridorController;

// Builds the content of the corridor panel (the request panel) as a child of
// `parent`; `close` closes the panel.
using CorridorPanelBuilder = std::function<QWidget*(QWidget* parent, std::function<void()> close)>;

// The frame of the corridor panel over the whole application: bottom centre,
// at most 640 logical pixels wide and at most 0.48 of the window's height
// before the controller holds a result, 0.55 once it does; it lays itself out
// again whenever the controller notifies.
class AircraftCorridorPanelFrame : public QWidget {
 public:
  AircraftCorridorPanelFrame(AircraftCorridorController& controller, QWidget* content, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 private:
  AircraftCorridorController& controller_;
  QWidget* content_;
  platform::ListenerHandle listening_;
};

// The corridor panel of the layers sheet, for staff only: lets the
// controller finish loading and, when `context` is still shown and the user
// still staff, closes any overlay flow and a corridor panel already open,
// shows the panel as the overlay flow over the window of `context`, starts a
// refresh when the controller holds no result and no request is pending, and
// completes when the panel is closed. Without a builder it says that the
// panel is not available.
QCoro::Task<> openAircraftCorridorPanel(AircraftCorridorController& controller, QWidget* context,
                                        CorridorPanelBuilder buildPanel);

// The layers sheet's corridors switch: without a result it closes the sheet,
// opens the corridor panel (not waiting for it) and switches the layer on;
// otherwise it switches the layer to the opposite of its state.
QCoro::Task<> toggleAircraftCorridorsFromSheet(AircraftCorridorController& controller, QWidget* context,
                                               std::function<void()> closeSheet, CorridorPanelBuilder buildPanel);

}  // namespace orvane::aerospace
