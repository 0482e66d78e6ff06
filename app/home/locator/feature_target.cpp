/*
 * Clears the way to the home map and then opens the page, sheet or mode that holds a catalogue
 * feature. After the reset, openFeatureTarget picks an opener mostly by the first two segments of
 * the id. openFeatureFromHit uses it when no opener is installed in homeFeatureOpenerPort, and a
 * false result sends the feature on to its tour.
 */
#include "home/locator/feature_target.h"

#include <string>

#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_catalog_sections.h"
#include "home/menu/home_menu_actions.h"
#include "home/menu/list_pages.h"
#include "home/menu/tide_tools_sheet.h"
#include "home/page/home_page.h"
#include "home/rail/rail_collapsed.h"
#include "home/tour/feature_tour.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::home {

namespace {

// The first two segments of the id ("cards.photo" of "cards.photo.dof").
std::string_view sectionOf(std::string_view id) {
  // "library" and "library.plans" come back whole, and "explore.vr.tiles3d" gives "explore.vr", so
  // deeper ids share their parent's branch in openFeatureTarget.
  const std::size_t first = id.find('.');
  if (first == std::string_view::npos) return id;
  const std::size_t second = id.find('.', first + 1);
  return second == std::string_view::npos ? id : id.substr(0, second);
}

bool unavailable(std::string_view id) {
  platform::logLine("[feature locator] nothing in this version opens " + std::string(id));
  return false;
}

}  // namespace

bool openFeatureTarget(QWidget* home, std::string_view id) {
  // An unknown id returns before anything is reset, so a running tour and the open pages stay as
  // they are.
  if (!featureCatalogContains(id)) return false;
  cancelFeatureTour();
  if (home) {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(home)) {
      // The predicate accepts no route, so the popping is not stopped early at one of the pages.
      navigator->popUntil([](const platform::ui::Route&) { return false; });
    }
  }
  railCollapsed().setValue(false);
  if (auto* page = dynamic_cast<HomePage*>(home)) page->setViewfinderMode(false);
  // A null home is refused only here, after the tour has been cancelled and the rail opened. The
  // second catalogue check covers an entry that went away during the steps above.
  if (!home || !featureCatalogContains(id)) return false;

  const std::string_view section = sectionOf(id);
  if (id.starts_with("planning.")) return openPlanningFeature(std::string(id));
  if (section == "cards.photo") {
    // Without a card key the tools open with no initial card; the other tool sections below do the
    // same.
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openPhotoTools(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "cards.star") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openStarTools(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "cards.exposure") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openExposureTools(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "cards.sun_moon") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openSunMoonTools(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "cards.weather") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openWeatherTools(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "cards.aurora" || section == "cards.measure") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    std::optional<std::string> initial = card ? std::optional<std::string>(std::string(*card)) : std::nullopt;
    section == "cards.aurora" ? openAuroraTools(home, std::move(initial)) : showMeasureToolsSheet(home, std::move(initial));
    return true;
  }
  if (section == "cards.tide") {
    const std::optional<std::string_view> card = featureToolCardKey(id);
    openTideToolsSheet(home, card ? std::optional<std::string>(std::string(*card)) : std::nullopt);
    return true;
  }
  if (section == "library.plans") {
    openUserPlanList(home);
    return true;
  }
  if (section == "library.markers") {
    openUserMarkerList(home);
    return true;
  }
  if (section == "library.tracks") {
    openUserTrackList(home);
    return true;
  }
  if (section == "explore.ar") {
    platform::runDetached(openArView(home));
    return true;
  }
  if (section == "explore.vr") {
    // The section is the same for all the viewfinder ids, so the ending picks the background. Any
    // other id in this section turns the viewfinder mode, switched off above, back on, which takes
    // a HomePage.
    if (id.ends_with(".streetview")) {
      openViewfinderWithSource(home, viewfinder::ViewfinderBackground::streetView);
    } else if (id.ends_with(".picture")) {
      openViewfinderWithSource(home, viewfinder::ViewfinderBackground::picture);
    } else if (id.ends_with(".tiles3d")) {
      openViewfinderWithSource(home, viewfinder::ViewfinderBackground::google3dTiles);
    } else if (auto* page = dynamic_cast<HomePage*>(home)) {
      page->setViewfinderMode(true);
    } else {
      return unavailable(id);
    }
    return true;
  }
  if (section == "settings.appearance") {
    openAppearanceSettings(home);
    return true;
  }
  if (section == "settings.credentials") {
    openProviderCredentials(home);
    return true;
  }
  if (section == "general.paste") {
    enterPasteMode(home);
    return true;
  }
  // These controls belong to the home screen, so the reset above is enough and showFeatureInPlace
  // does the rest.
  if (section == "home.datetime" || section == "home.selection" || section == "home.rail") return true;
  // Ids that canLocateInPlace accepts but no branch handles, such as those under "map_layers.",
  // end here and are shown by their tour.
  return unavailable(id);
}

}  // namespace orvane::home
