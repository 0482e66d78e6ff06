#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>
#include <optional>

#include <qcoro/qcorotask.h>

#include "aerospace/corridors/transit_site_finder_page_state.h"

class QScrollArea;

namespace orvane::platform::ui {
class Route;
}
class QVBoxLayout;

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}

namespace orvane::aerospace {

// The route name of the shooting-location finder; its arguments are
// {"date": "yyyy-MM-dd"} (today when absent or unreadable).
inline constexpr const char* kTransitSiteFinderRoute = "aerospace.transit_site_finder";

// One ranked place of a search: its rank, coordinates, evidence and first
// four windows, each with its "use" button.
class TransitSiteCandidateCard : public QWidget {
 public:
  TransitSiteCandidateCard(const TransitSiteCandidate& candidate, int rank, bool approximate,
                           std::shared_ptr<const base::IanaZone> zone,
                           std::function<void(const TransitTimeWindow&)> use, QWidget* parent = nullptr);
};

// One window of a candidate: body and local times, its evidence, its light
// and the button that takes it.
class TransitSiteWindowRow : public QWidget {
 public:
  TransitSiteWindowRow(const TransitTimeWindow& window, const std::shared_ptr<const base::IanaZone>& zone,
                       std::function<void()> use, QWidget* parent = nullptr);
};

// The page on which a staff user looks for places near the camera pin from
// which aircraft of the loaded corridor analysis may cross the Sun or the
// Moon on a day: date, goal and radius, the search with its progress, and
// the ranked candidates. Taking a window closes the page's route with the
// TransitSpot (transitSpotToJson). Empty for anyone who is not staff.
class TransitSiteFinderPage : public QWidget {
 public:
  explicit TransitSiteFinderPage(std::shared_ptr<TransitSiteFinderPageState> state, QWidget* parent = nullptr);
  ~TransitSiteFinderPage() override;

  TransitSiteFinderPageState& state() { return *state_; }

  // Builds the content again from the state.
  void buildTransitSiteFinderPage();
  // The three pickers; a choice resets the results and takes the new value.
  QCoro::Task<> pickSiteFinderDate();
  void pickTransitSiteGoal();
  void pickSiteSearchRadius();
  // Closes the route with the spot of candidate `candidateIndex` at the
  // window's start (staff only).
  void useTransitSiteWindow(int candidateIndex, const TransitTimeWindow& window);
  // Starts the search (runCorridorSiteAnalysis).
  void startTransitSiteSearch();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::shared_ptr<TransitSiteFinderPageState> state_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  bool started_ = false;
};

// The finder's page route for {"date": "yyyy-MM-dd"}; a date that is absent
// or cannot be read is today (logged).
std::unique_ptr<platform::ui::Route> transitSiteFinderRoute(const nlohmann::json& arguments);

// Opens the finder for `date` on the navigator of `context` and completes
// with the spot the user took, or none.
QCoro::Task<std::optional<TransitSpot>> openTransitSiteFinder(
    const QWidget* context, base::CalendarDate date,
    TransitSiteFinderSources sources = defaultTransitSiteFinderSources());

}  // namespace orvane::aerospace
