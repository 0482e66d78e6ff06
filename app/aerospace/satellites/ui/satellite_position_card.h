#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "base/date_time.h"
#include "common/net/issue_log.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::aerospace {

// The route of the satellite position card shown as a page.
inline constexpr const char* kSatellitePositionRoute = "aerospace.satellite_position";

// One satellite of the card: its name, element set and when that was fetched (UTC).
struct SatellitePositionItem {
  std::string name;
  TleRecord elementSet;
  base::DateTime fetchedAt;
};

// What the card follows while it is shown; a missing source is not followed.
struct SatellitePositionCardSources {
  platform::Listenable* connectivityRestored = nullptr;  // the rows reloaded
  // A rebuild each; present only while the home page exists.
  platform::Listenable* planningPlace = nullptr;
  platform::Listenable* planningTimeRevision = nullptr;  // the running clock's tick
  platform::Listenable* planningClock = nullptr;
  // The app's: the network coming back, and with the home page the planning
  // place, the running clock and the planning clock.
  static SatellitePositionCardSources app();
};

// The "Satellite Position" card, in the app's rounded card: one now card per
// selected satellite (the ISS and the Chinese station when nothing is
// selected) at the planning time; its pill names the selection
// (satelliteSelectionLabel). It loads the element sets through its catalogue,
// keeps the loading, refreshing and error state, follows the selection and its
// sources from its first showing until it goes, and opens the satellite picker.
class SatellitePositionCard : public QWidget {
 public:
  explicit SatellitePositionCard(SatelliteCatalogue catalogue,
                                 SatellitePositionCardSources sources = SatellitePositionCardSources::app(),
                                 QWidget* parent = nullptr);
  ~SatellitePositionCard() override;

  QCoro::Task<std::vector<SatellitePositionItem>> loadSatellitePositions();
  QCoro::Task<> reloadSatellitePositions();
  QCoro::Task<> refreshSatellitePositions();
  // The pill's tap: the picker on the current selection; a list it returns
  // is stored (which reloads the rows), nothing changes without one.
  QCoro::Task<> chooseSatellites();
  // Whether the item's element set gives a position at the planning instant.
  static bool canPropagateNow(const SatellitePositionItem& item);

  common::IssueLog& issues() { return issues_; }
  const std::optional<std::vector<SatellitePositionItem>>& items() const { return items_; }
  const std::vector<SatelliteCatalogEntry>& selection() const { return selection_; }
  bool loading() const { return loading_; }
  bool refreshing() const { return refreshing_; }
  // The now cards shown (empty while loading or when none propagates).
  std::vector<QWidget*> shownCards() const { return cards_; }
  QString bodyText() const { return bodyText_; }
  QString selectorText() const { return selectorText_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void start();
  void rebuild();

  SatelliteCatalogue catalogue_;
  SatellitePositionCardSources sources_;
  common::IssueLog issues_;
  std::optional<std::vector<SatellitePositionItem>> items_;
  std::vector<SatelliteCatalogEntry> selection_;
  bool loading_ = false;
  bool refreshing_ = false;
  bool started_ = false;
  QVBoxLayout* content_ = nullptr;
  QWidget* shown_ = nullptr;
  std::vector<QWidget*> cards_;
  QString bodyText_;
  QString selectorText_;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::aerospace
