#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <nlohmann/json.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "planning/comets_meteors/comet_list_state.h"
#include "planning/comets_meteors/ui/comet_planning_hooks.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QVBoxLayout;

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::planning {

// What the comet list card follows and reads. Without a planning context
// (no planningChanges and no clock) it loads once and updates only through
// backOnline and its own controls.
struct CometListCardSources {
  std::vector<platform::Listenable*> planningChanges{};  // planning place and device location
  platform::Listenable* clock = nullptr;                 // the planning clock
  platform::ValueNotifier<int>* backOnline = nullptr;
  std::function<CometPlanningHooks()> planning{};
  // Whether the ephemeris page has been opened in this run.
  std::function<bool()> ephemerisOpened{};
  // Turns the shared camera towards a direction (degrees); none: not offered.
  std::function<void(double azimuth, double altitude)> aimCamera{};
};

// Opens the limit picker over `context`: "comet_magnitude_limit" with the
// limits 8, 10, 12 and 14 as "comet_brighter_than", the state's limit marked;
// a chosen limit goes to changeCometMagnitudeLimit. Completes when the sheet
// closes.
QCoro::Task<nlohmann::json> showCometMagnitudeLimitPicker(std::shared_ptr<CometListState> state,
                                                          const QWidget* context);

// The sources of the running app.
CometListCardSources cometListCardSources();

// The comet list card: a header with the comet symbol, the refresh and the
// info buttons; the limit pill, which opens the limit picker, and the limit
// chips; the comets bright now (brightest first) and those that will peak
// brighter than the limit within 550 days of the reference time (soonest
// first), under their section headers when both are listed, or the selected
// comet's card; a spinner while the first list loads, a note when no comet is
// listed; the footer with the credit and the comet fetches. Rows open the
// comet's details page.
class CometListCard : public QWidget {
 public:
  explicit CometListCard(CometListCardSources sources = cometListCardSources(), QWidget* parent = nullptr);

  const std::shared_ptr<CometListState>& state() const { return state_; }
  // Rebuilds the rows from the state for the current planning place and time.
  void rebuild();
  // Opens the comet's details page on the navigator above the card.
  void openDetails(const CometEntry& comet);
  // Moves the planning time to the comet's peak (else perihelion) and selects it for the sky views.
  void showInSky(const CometEntry& comet);
  int rebuildCount() const { return rebuilds_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The centred note that no comet is listed.
  void addNoComets(const l10n::cards::Messages& texts);

  CometListCardSources sources_;
  std::shared_ptr<CometListState> state_;
  QVBoxLayout* content_ = nullptr;
  int rebuilds_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
