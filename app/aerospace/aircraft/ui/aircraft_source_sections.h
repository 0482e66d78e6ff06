#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "aerospace/aircraft/core/aircraft_source_health.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_catalog_entry.h"

namespace orvane::common::inline widgets {
class IconPillButton;
}

namespace orvane::aerospace {

// The automatic scan of all sources and the switch that stops live aircraft data.
struct AircraftSourceScanSectionParams {
  bool scanning = false;
  std::function<void()> onScan;
  std::function<void()> onStopLiveData;
  // Whether live aircraft data runs (the layer is on or the poller runs), and
  // what to listen to for its changes.
  std::function<bool()> liveDataActive;
  std::vector<platform::Listenable*> liveDataWatched;
};

class AircraftSourceScanSection : public QWidget {
 public:
  explicit AircraftSourceScanSection(AircraftSourceScanSectionParams params, QWidget* parent = nullptr);

 private:
  void refreshStopButton();

  AircraftSourceScanSectionParams params_;
  common::IconPillButton* stop_ = nullptr;
  platform::ListenerHandle liveDataListener_;
};

// One user source's card.
struct UserAircraftSourceRowParams {
  AircraftSourceConfig source;
  bool selected = false;
  bool checking = false;
  std::optional<AircraftSourceHealth> health;
  // For a catalogue source: its entry when the catalogue still holds it.
  std::optional<user_data::AircraftSourceCatalogEntry> catalogueEntry;
  std::function<void()> onSelect;
  std::function<void()> onCheck;
  std::function<void()> onEdit;
  std::function<void()> onDelete;
};

class UserAircraftSourceRow : public QFrame {
 public:
  explicit UserAircraftSourceRow(UserAircraftSourceRowParams params, QWidget* parent = nullptr);

  const UserAircraftSourceRowParams& params() const { return params_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  UserAircraftSourceRowParams params_;
};

// The user's own sources: the add buttons and one row per source shown.
struct UserAircraftSourcesSectionParams {
  std::vector<AircraftSourceConfig> sources;
  std::optional<std::string> selectedId;
  std::optional<std::string> checkingId;
  std::map<std::string, AircraftSourceHealth> health;
  std::vector<user_data::AircraftSourceCatalogEntry> catalogue;
  std::function<void()> onAddReceiver;
  std::function<void()> onAddAggregate;
  std::function<void()> onAddTcpSbs;
  std::function<void()> onAddCatalogSource;
  std::function<void(const AircraftSourceConfig&)> onEdit;
  std::function<void(const AircraftSourceConfig&)> onDelete;
  std::function<void(const AircraftSourceConfig&)> onToggleSelection;
  std::function<void(const AircraftSourceConfig&)> onCheck;
};

class UserAircraftSourcesSection : public QWidget {
 public:
  explicit UserAircraftSourcesSection(UserAircraftSourcesSectionParams params, QWidget* parent = nullptr);

  // The rows shown, in order.
  std::vector<UserAircraftSourceRow*> rows() const;
};

}  // namespace orvane::aerospace
