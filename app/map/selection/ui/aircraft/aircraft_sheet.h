#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/live_aircraft.h"
#include "map/selection/ui/aircraft/ports.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/sheet_action.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::map {

class SheetActionBar;
class SelectionPanel;

// The altitude-source block of the aircraft sheet: the source the altitude
// comes from, then one row per altitude the aircraft reports, in one card.
class AircraftAltitudeSources : public QWidget {
 public:
  explicit AircraftAltitudeSources(const common::LiveAircraft& aircraft, QWidget* parent = nullptr);
  int rowCount() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int rows_ = 0;
};

// A read-only action that shows its value text (or "—") in place of an icon.
SheetAction aircraftInfoRow(std::string icon, QString label, QString value);

// The text of a tracking failure's code, from `context`'s card messages.
QString trackingFailureMessage(const QObject* context, const std::string& code);

// The confirmation the tracking start flow asks when a mount's reported mode
// conflicts with its mode light; true only for "Green Light — Confirm Alt-Az".
QCoro::Task<bool> confirmMountModeDialog(QWidget* context);

// The sheet of a selected live aircraft: the panel with its flight altitude
// (a tap shows the altitude sources), and the row of speed, heading,
// vertical speed, look angles from the camera pin, angular size and mount
// tracking. It follows the feed, the intercept and the mount session, and
// reports each new tracking failure once.
class AircraftSheet : public QWidget {
 public:
  AircraftSheet(std::string aircraftId, SelectionSheetContext context, QWidget* parent = nullptr);
  ~AircraftSheet() override;

  bool expanded() const { return expanded_; }
  void toggleExpanded();
  const std::optional<common::LiveAircraft>& aircraft() const { return aircraft_; }
  SheetActionBar* actionBar() const { return bar_; }
  SelectionPanel* panel() const { return panel_; }
  AircraftAltitudeSources* altitudeSources() const { return sources_; }
  // The failure last reported to the user.
  const std::shared_ptr<const void>& lastReportedFailure() const { return lastReportedFailure_; }
  // A change of the intercept or the mount session.
  void onTrackingChanged();
  // The action row for the aircraft as it is now.
  std::vector<SheetAction> actions();

 protected:
  // The sheet starts once it stands in the host, whose scope gives its texts.
  bool event(QEvent* event) override;

 private:
  void start();
  void rebuild();
  void toggleTracking();

  bool started_ = false;

  std::string aircraftId_;
  SelectionSheetContext context_;
  std::optional<common::LiveAircraft> aircraft_;
  bool expanded_ = false;
  std::shared_ptr<const void> lastReportedFailure_;
  platform::ListenerHandle feedListener_;
  platform::ListenerHandle trackingListener_;
  platform::ListenerHandle pinListener_;
  QVBoxLayout* column_;
  SelectionPanel* panel_ = nullptr;
  AircraftAltitudeSources* sources_ = nullptr;
  SheetActionBar* bar_ = nullptr;
};

// Registers the aircraft sheet with the selection sheet host.
void registerAircraftSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
