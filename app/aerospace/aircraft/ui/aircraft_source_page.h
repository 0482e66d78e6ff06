#pragma once

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "aerospace/aircraft/aircraft_source_page_state.h"
#include "aerospace/aircraft/core/aircraft_source_config.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::aerospace {

// The route name of the aircraft data-source page (the settings index and
// the map legend open it).
inline constexpr const char* kAircraftSourcesRoute = "AirplaneSourcesPage";

// What the page checks and switches with; app() uses the application's
// poller, feed, home map and preference store.
struct AircraftSourcePageServices {
  std::function<QCoro::Task<AircraftSourceHealth>(AircraftSourceKind)> checkKind;
  std::function<QCoro::Task<AircraftSourceHealth>(AircraftSourceConfig)> checkSource;
  std::function<void()> reloadFeedSettings;
  std::function<void()> stopLiveData;
  // Whether live aircraft data runs, and what to listen to for its changes.
  std::function<bool()> liveDataActive;
  std::vector<platform::Listenable*> liveDataWatched;
  // The feed's status issues, shown by the status chip that opens the
  // request sheet; none: no chip.
  common::IssueLog* feedIssues = nullptr;

  static AircraftSourcePageServices app();
};

// The aircraft data-source page, in its titled frame: the built-in sources (the automatic choice
// and the extra options), the scan section and the user sources section. It
// rebuilds them when the chosen feed kind, the user source list, the selected
// user source id, the catalogue or its check state changes, and stops
// listening when it closes. Its content is made when it is first shown,
// under the messages of its route.
class AircraftSourcePage : public QWidget {
 public:
  explicit AircraftSourcePage(AircraftSourcePageServices services = AircraftSourcePageServices::app(),
                              QWidget* parent = nullptr);

  AircraftSourcePageState& state() { return state_; }

  // The actions the sections run.
  void chooseBuiltIn(std::optional<AircraftSourceKind> kind);
  void toggleUserAircraftSourceSelection(const AircraftSourceConfig& source);
  void deleteUserAircraftSource(const AircraftSourceConfig& source);
  QCoro::Task<> checkUserAircraftSource(AircraftSourceConfig source);
  QCoro::Task<> scanSources();
  QCoro::Task<> addCatalogAircraftSource();
  void stopLiveData();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void scheduleRebuild();
  void rebuild();
  std::vector<std::string> userSourceIds() const;

  AircraftSourcePageServices services_;
  AircraftSourcePageState state_;
  QWidget* content_ = nullptr;
  QVBoxLayout* sections_ = nullptr;
  bool rebuildPending_ = false;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
