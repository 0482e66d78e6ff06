#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/state/core/port_registry.h"
#include "platform/core/listenable.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"

namespace orvane::planning {

// A list of results that an embedded tool keeps elsewhere (the tide
// search's hits): whether a search ran, the count, the selection, selecting
// one, and what notifies their changes.
struct EmbeddedResultList {
  std::function<bool()> searched{};
  std::function<int()> count{};
  std::function<std::optional<int>()> selected{};
  std::function<void(int index)> select{};
  platform::Listenable* changes = nullptr;
};

// What the ephemeris page needs of the home screen and of the tools that
// live above it. While a member is empty the page goes without: no tour
// anchors, no eclipse prefetch, and a tool without a builder shows its
// "not available" state.
struct EphemerisPageHooks {
  // Registers a tile or control for the feature tour and locator under its
  // section key, with the action a tour tap runs; and removes it again.
  std::function<void(const std::string& id, QWidget* control, std::function<void()> activate)> addTourAnchor{};
  std::function<void(const std::string& id, const QWidget* control)> removeTourAnchor{};
  // Starts fetching the eclipse data for the next `days` days (failures ignored).
  std::function<void(int days)> prefetchEclipseFiles{};
  // Opens the server plans list near the current location, over the view.
  std::function<void(QWidget* context)> openServerPlans{};

  // The embedded tools, which other areas build (their views and clean-ups
  // are registered by tool, ephemeris_tool_views.h): `showToolCard` shows a
  // list tool's full-screen card and answers whether it could.
  std::function<bool(EmbedKind tool, bool argument)> showToolCard{};
  // The header accessory of a tool for its arguments; empty for none.
  std::function<std::function<QWidget*(QWidget*)>(EmbedKind tool, const EmbedArguments& arguments)> toolAccessory{};
  // Drops the shoot previews that the page's shoot tools put on the map.
  std::function<void()> clearShootPreviews{};
  // The size of the home map view, logical pixels; none while none is shown.
  std::function<std::optional<std::pair<double, double>>()> mapViewSize{};
  // Where the home map view's top left corner is on the screen (global
  // logical pixels); none while none is shown.
  std::function<std::optional<std::pair<double, double>>()> mapViewOrigin{};
  // The device pixel ratio of the application's view; none without a view.
  std::function<std::optional<double>()> viewPixelRatio{};
  // The sky search results shown in place of the tabs; empty: "not available".
  std::function<QWidget*(QWidget* parent)> buildSkySearchResults{};
  // The application's sky search: whether it holds results, whether a search
  // is under way or done, the number of its current run (a new number: a new
  // search or a cleared one), and what notifies its changes. The page opens
  // on its results when it holds some, and shows them when a search starts.
  std::function<bool()> skySearchHoldsResults{};
  std::function<bool()> skySearchActive{};
  std::function<int()> skySearchRun{};
  platform::Listenable* skySearchChanges = nullptr;
};
inline common::Port<EphemerisPageHooks> ephemerisPageHooksPort{"planning/ephemeris/EphemerisPageHooks",
                                                               common::PortNeed::optional};

// The tide search's results, for the title and the navigator of the tide
// search tool's header, which the weather area keeps. Left empty: the header
// shows the title alone.
struct EphemerisTideSearchResultsPort {
  EmbeddedResultList tideSearchResults{};
};
inline common::Port<EphemerisTideSearchResultsPort> ephemerisTideSearchResultsPort{
    "planning/ephemeris/EphemerisTideSearchResultsPort", common::PortNeed::optional};

}  // namespace orvane::planning
