#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/result_navigator_record.h"
#include "planning/ephemeris/shoot_range_record.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The small view the date-time panel draws in the ephemeris header next to
// the title: a result navigator, a shoot range, a tool's own marker. A new
// record is published for every change, so that the panel rebuilds it.
struct EphemerisHeaderAccessory {
  // "navigator", "shootRange", "track", the tool's member name, ...
  std::string kind;
  std::function<QWidget*(QWidget* parent)> build{};
  // A result navigator, which the page draws itself (kind "navigator").
  std::optional<ResultNavigatorRecord> navigator{};
  // A shoot tool's window, which the page draws itself (kind "shootRange").
  std::optional<ShootRangeRecord> shootRange{};
};

// The tools a launch or tide screen asks the page to show.
enum class EphemerisEmbedCard { tideStation, tideSearch, tideModel, rocketLaunch };

// Builds the body of the panorama tool (the viewfinder sets it).
using PanoramaPanelBuilder = std::shared_ptr<const std::function<QWidget*(QWidget* parent)>>;

// The process-wide slots of the ephemeris page: what it publishes for the
// date-time panel, the home screen and the map, and the requests other
// screens post for it. A page started later takes them over. UI thread only.
struct EphemerisSlots {
  static EphemerisSlots& instance();

  // Written by the page.
  platform::ValueNotifier<bool> headerShown{false};
  platform::ValueNotifier<std::optional<QString>> headerTitle{};
  platform::ValueNotifier<std::shared_ptr<const EphemerisHeaderAccessory>> ephemerisHeaderAccessory{};
  // The close action of what is shown (a plain variable) and the page it belongs to.
  std::function<void()> headerClose{};
  const void* headerCloseOwner = nullptr;
  platform::ValueNotifier<std::optional<EmbedKind>> activeEmbedKind{};
  // How far an embedded tool's view is unfolded at the panel's level, 0 to
  // 1 (the tide search shows that share of its results).
  platform::ValueNotifier<double> toolExpansion{1};
  platform::ValueNotifier<int> tabIndex{0};
  std::function<void(EphemerisFullscreenKind)> reopenEphemerisTool{};
  const void* reopenEphemerisToolOwner = nullptr;
  // How many pages live in each navigator route (by the route's page).
  std::map<const void*, int> hostRoutes{};
  bool pageAlive = false;
  // Set once a page has started: the show-on-map actions of the meteor,
  // comet, planet, deep-sky, asteroid, star and constellation views.
  struct ViewHooks {
    bool meteors = false, comets = false, planets = false, deepSky = false, asteroids = false, stars = false,
         constellations = false;
  } viewHooks{};

  // Posted by other screens; the page takes and clears them.
  platform::ValueNotifier<std::optional<EphemerisEmbedCard>> embedCardRequest{};
  platform::ValueNotifier<std::optional<std::string>> trackEmbedId{};
  platform::ValueNotifier<PanoramaPanelBuilder> panoramaPanelBuilder{};
  // The panorama tool's toolbar, which the page shows in the tool's header,
  // and what leaving the tool runs (after the next frame); set by the
  // viewfinder with the panel.
  platform::ValueNotifier<PanoramaPanelBuilder> panoramaToolbarBuilder{};
  std::function<void()> leavePanorama{};
  bool leavePanoramaScheduled = false;

  // The panel rest-level keys already read from the preferences in this
  // process (each is read at most once).
  std::set<std::string> requestedRestKeys{};

  // While a tide tool is open: the page's close-the-tide-tool action, which
  // the back handler runs, and the page it belongs to.
  std::function<void()> tideToolBack{};
  const void* tideToolBackOwner = nullptr;
  // Run after a tide tool was closed by that action (set by the screen that
  // sent the user to the tide tool, to take them back); none: nothing more.
  std::function<void()> tideToolReturn{};

  // Runs the header's close action when there is one.
  void runHeaderClose();
  // The back handler: closes an open tide tool through its page and answers
  // true; false when no tide tool is open.
  bool handleTideToolBack();
  // Back to the start (tests).
  void resetForTesting();
};

}  // namespace orvane::planning
