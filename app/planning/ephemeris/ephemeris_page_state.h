#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ephemeris_panel_host.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/home_panel_request.h"
#include "planning/ephemeris/core/ephemeris_panel_rules.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// One ephemeris page's state: the tab, the embedded tool with its
// arguments, the highlighted section, the header it publishes for the
// date-time panel, and the requests it takes from other screens. The view
// (EphemerisPage) rebuilds from `revision` and moves its pager through
// `movePager`. Registers itself in the process-wide slots when it starts
// and leaves them when it ends. UI thread only.
class EphemerisPageState : public EphemerisPageContext {
 public:
  static constexpr int kTabCount = 5;
  static constexpr int kHighlightMs = 1700;
  static constexpr int kPrefetchDays = 400;
  static constexpr const char* kTabIndexKey = "PREF_EPHEMERIS_PAGE_INDEX_V2";

  explicit EphemerisPageState(EphemerisPanelHost host);
  ~EphemerisPageState() override;
  EphemerisPageState(const EphemerisPageState&) = delete;
  EphemerisPageState& operator=(const EphemerisPageState&) = delete;

  // The start steps that wait for the first frame (host route, pending
  // requests, the panel profile with snapping); the view calls it once shown.
  void afterFirstFrame(const void* hostRoute);

  // EphemerisPageContext.
  platform::ValueNotifier<int>& currentTab() override { return tab_; }
  const platform::ValueNotifier<int>& currentTab() const { return tab_; }
  platform::ValueNotifier<std::optional<std::string>>& highlightedSection() override { return highlight_; }
  platform::ValueNotifier<double>& panelLevel() override { return level_; }
  const platform::ValueNotifier<double>& panelLevel() const { return level_; }
  platform::ValueNotifier<bool>& astroTargetOnMap() override { return astroOnMap_; }
  QColor tabAccent(int tab) const override;
  void openTool(EmbedKind tool, const EmbedOptions& options = {}) override;
  void closeTool() override;
  std::optional<EmbedKind> currentTool() const override { return active_; }
  void setPanelProfile(const common::ScaleStepProfile& profile, bool snap) override;
  void setResultsShown(bool shown) override;
  void restorePanelRest() override;
  void expandPanelCompact() override;
  std::shared_ptr<const bool> aliveFlag() const override { return alive_; }

  // Grows with every change the view rebuilds for.
  platform::ValueNotifier<int>& revision() { return revision_; }
  // Moves the view's pager: (page, animated).
  std::function<void(int, bool)> movePager{};
  // Whether the view's pager is attached (shown); false makes moves recreate it.
  std::function<bool()> pagerAttached{};
  // The text of a message key (the view's messages); the key itself without it.
  std::function<QString(std::string_view key)> text{};

  // The tab bar and the pager.
  void selectTab(int index);
  void onPageChanged(int index);
  void onTabShown(int index);
  void restoreEphemerisPageIndex();
  bool eclipsePrefetchDone() const { return prefetchStarted_; }

  // Requests of other screens.
  void revealSection(const HomePanelRequest& request);
  void handleEmbedCardRequest();

  // The tools.
  void openEmbeddedTool(EmbedKind tool, const EmbedOptions& options = {});
  void reopenTool(EphemerisFullscreenKind group);
  const EmbedArguments& toolArguments() const { return arguments_; }
  void publishHeader();
  void togglePanelLevel();
  // The profile for what is shown, handed to the panel when it differs.
  void applyPanelProfile(bool snap);
  EphemerisShown shownKind() const;
  // The number of alignment hits (decides the results' profile); set by
  // whoever follows the hits.
  void setAlignmentHitCount(int hits);

  // Sky-search results in place of the tabs.
  bool showsSkySearchResults() const { return resultsShown_; }
  void showSkySearchResults(bool shown);

  // The level given by the panel changed.
  void setPanelLevel(double level);

  // The stored rest level of the sky-search results, read from the
  // preferences at most once per process and kept in the panel's memory;
  // none when already read or held, or when nothing is stored.
  std::optional<double> readSkySearchResultsRest();
  // Moves the panel to the stored rest level of the sky-search results while
  // they are shown under their own profile.
  void restoreSkySearchResultsRest();

  // Opens a tide tool (tideStation, tideSearch, tideModel): the tide markers
  // follow the tide selection on the map from then on, and the back handler
  // closes the tool through this page.
  void openTideTool(EmbedKind tool);
  // Closes the current tool, then runs the return hook of the screen that
  // sent the user to the tide tool, when there is one.
  void closeTideTool();

  // Selects the next (+1) or previous (−1) alignment result, without wrapping
  // round, and keeps it visible on the map.
  void stepAlignmentResult(int step);
  // The alignment-results tool's header navigator over the published hits.
  std::shared_ptr<const EphemerisHeaderAccessory> alignmentNavigator();
  // The tide search tool's header navigator over the search's hits; none
  // until a search found some.
  std::shared_ptr<const EphemerisHeaderAccessory> tideSearchNavigator();
  // A shoot tool's window from its arguments: whole days with a start day and
  // a day count, else the start and the duration; none for other tools.
  std::optional<ShootRangeRecord> shootRange(EmbedKind tool) const;

 private:
  // Shows the sky search's results at start when it holds some, and again
  // whenever a new search starts.
  void followSkySearch();
  void bump() { revision_.setValue(revision_.value() + 1); }
  void setTab(int index);
  void clearToolState(bool publish);
  void storeArguments(EmbedKind tool, const EmbedOptions& options);
  QString toolTitle(EmbedKind tool) const;
  std::shared_ptr<const EphemerisHeaderAccessory> toolAccessory(EmbedKind tool);
  // Follows the published alignment hits and their selection: the hit
  // count's panel profile, the results tool's title and navigator.
  void followAlignmentHits();
  // Republishes the tide search tool's header when its results change.
  void followTideSearchResults();
  void onTrackEmbedId();
  void onPanoramaBuilder();
  void onSectionRequest();

  EphemerisPanelHost host_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ValueNotifier<int> tab_{0};
  platform::ValueNotifier<std::optional<std::string>> highlight_{};
  platform::ValueNotifier<double> level_{4};
  platform::ValueNotifier<bool> astroOnMap_{false};
  platform::ValueNotifier<int> revision_{0};
  std::optional<EmbedKind> active_{};
  EmbedArguments arguments_{};
  bool resultsShown_ = false;
  int skySearchRun_ = 0;
  bool prefetchStarted_ = false;
  int alignmentHits_ = 0;
  const void* hostRoute_ = nullptr;
  bool firstFrameDone_ = false;
  QTimer highlightTimer_;
  std::vector<platform::ListenerHandle> listening_;
};

}  // namespace orvane::planning
