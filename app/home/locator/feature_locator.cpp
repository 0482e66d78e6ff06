/*
 * Decides how a found feature is opened and carries it out. A hit goes to openFeatureFromHit,
 * which tries three ways in turn: opening the feature where it lives, running its guided tour, and
 * showing the index page with its label as the search text. canLocateInPlace and hasFeatureTour
 * gate the first two, and both ask for a tour plan with the current inputs, so an answer can
 * change between calls. After a direct opening, showFeatureInPlace finishes the job on the home
 * page, for example by selecting a pin.
 */
#include "home/locator/feature_locator.h"

#include <array>

#include "common/widgets/dialogs/app_modal.h"
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_search.h"
#include "home/locator/feature_target.h"
#include "home/locator/ports.h"
#include "home/menu/ports.h"
#include "home/tour/feature_anchor_registry.h"
#include "platform/core/completer.h"
#include "platform/core/frame_scheduler.h"
#include <algorithm>
#include <QPointer>
#include "home/locator/ui/feature_index_page.h"
#include "home/tour/core/feature_tour_plan.h"
#include "home/tour/feature_tour_runner.h"
#include "home/tour/feature_tour_steps.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {

namespace {

// Matched as a prefix, so every id that starts with it is refused by both hasFeatureTour and
// canLocateInPlace, whatever its tour plan says.
constexpr std::string_view kMarkerSelection = "home.selection.marker";

// Prefixes, where a closing dot matters: "cards." lets in "cards.photo" but not the section
// "cards" itself, while "home.datetime" lets in that id as well as those below it.
constexpr std::array kDirectGroups{std::string_view{"cards."},          std::string_view{"planning."},
                                   std::string_view{"map_layers."},     std::string_view{"vr_settings."},
                                   std::string_view{"home.datetime"},   std::string_view{"home.selection.camera"},
                                   std::string_view{"home.selection.scene"}};

// Compared as whole ids, so a parent does not cover its children: "explore.vr" and
// "explore.vr.picture" each need their own entry.
constexpr std::array kDirectFeatures{
    std::string_view{"library.plans"},        std::string_view{"library.markers"},
    std::string_view{"library.tracks"},       std::string_view{"explore.calendar"},
    std::string_view{"explore.ar"},           std::string_view{"explore.vr"},
    std::string_view{"explore.vr.streetview"}, std::string_view{"explore.vr.picture"},
    std::string_view{"explore.vr.tiles3d"},   std::string_view{"explore.offline"},
    std::string_view{"shooting.remote"},      std::string_view{"settings.appearance"},
    std::string_view{"settings.credentials"}, std::string_view{"general.paste"},
    std::string_view{"home.rail.locate"},     std::string_view{"home.rail.search"},
    std::string_view{"home.rail.camera_pin"}, std::string_view{"home.rail.scene_pin"},
    std::string_view{"home.rail.add_marker"}};

// The catalogue sections that live in the home menu.
constexpr std::array kMenuSections{std::string_view{"library"}, std::string_view{"explore"},
                                   std::string_view{"planning"}, std::string_view{"shooting"},
                                   std::string_view{"cards"},   std::string_view{"general"},
                                   std::string_view{"settings"}};

bool hasTourPlan(std::string_view id) { return featureTourPlan(id, currentTourPlanInputs()).has_value(); }

std::string breadcrumbOf(const FeatureLabelContext& context, const FeatureCatalogHit& hit) {
  std::string breadcrumb;
  for (const FeatureCatalogEntry* ancestor : hit.ancestors) {
    if (!breadcrumb.empty()) breadcrumb += " > ";
    breadcrumb += ancestor->label(context);
  }
  return breadcrumb;
}

// The pin features whose control opens from a button of the pin's sheet.
constexpr std::array kPinControlsWithButton{
    std::string_view{"home.selection.camera.height"}, std::string_view{"home.selection.camera.direction"},
    std::string_view{"home.selection.camera.lens"},   std::string_view{"home.selection.camera.dof"},
    std::string_view{"home.selection.scene.height"},  std::string_view{"home.selection.scene.clearance"}};

// Completes once the next frame has been laid out.
QCoro::Task<> afterNextFrame() {
  platform::Completer<void> framed;
  // Registered before the frame is requested, so that frame cannot pass unnoticed; requesting one
  // keeps the wait from depending on some other redraw.
  platform::FrameScheduler::instance().addPostFrameCallback([framed] { framed.complete(); });
  platform::FrameScheduler::instance().scheduleFrame();
  co_await framed;
}

// After the feature's page, sheet or panel opened: a pin feature places and
// selects its pin and opens its control, the date-time panel comes back to
// now, a rail button is tapped once the next frame is laid out.
QCoro::Task<> showFeatureInPlace(QPointer<QWidget> home, std::string id) {
  // The page is held by a QPointer and the id by value because both are used after the awaits,
  // when the widget may have been deleted and the caller's string may be gone.
  try {
    const bool camera = id.starts_with("home.selection.camera");
    if (camera || id.starts_with("home.selection.scene")) {
      const TourPin pin = camera ? TourPin::camera : TourPin::scene;
      auto placing = ensurePinPlaced(pin);
      co_await placing;
      auto selecting = selectHomeMapPin(pin);
      co_await selecting;
      // Only the listed pin features have a further step: "home.selection.camera.lens" activates
      // the anchor "home.selection.camera.lens.button". For a pin id not listed the work ends with
      // the pin selected.
      if (std::find(kPinControlsWithButton.begin(), kPinControlsWithButton.end(), id) != kPinControlsWithButton.end()) {
        auto framed = afterNextFrame();
        co_await framed;
        if (home && featureCatalogContains(id)) activateFeatureAnchor(id + ".button");
      }
    } else if (id.starts_with("home.datetime")) {
      if (const auto& reset = homeMenuPort.get().resetDateTimeSlider) reset();
    } else if (id.starts_with("home.rail.")) {
      auto framed = afterNextFrame();
      co_await framed;
      if (home && featureCatalogContains(id)) activateFeatureAnchor(id);
    }
  } catch (const std::exception& error) {
    // The error ends here and the task completes normally, so openFeatureFromHit does not go on to
    // the tour once its opener has succeeded.
    platform::logLine("[feature locator] " + id + " could not be shown in place: " + error.what());
  }
}

}  // namespace

bool hasFeatureTour(std::string_view id) {
  return featureCatalogContains(id) && hasTourPlan(id) && !id.starts_with(kMarkerSelection);
}

bool canLocateInPlace(std::string_view id) {
  if (!featureCatalogContains(id) || id.starts_with(kMarkerSelection) || !hasTourPlan(id)) return false;
  for (std::string_view group : kDirectGroups) {
    if (id.starts_with(group)) return true;
  }
  for (std::string_view feature : kDirectFeatures) {
    if (id == feature) return true;
  }
  return false;
}

std::vector<FeatureCatalogHit> rankFeatureMatchesWithTours(const FeatureLabelContext& context,
                                                           std::string_view query, int limit) {
  return rankFeatureMatches(context, query, limit, [](std::string_view id) { return hasFeatureTour(id); });
}

std::vector<FeatureSearchResult> searchFeatures(const QWidget* view, std::string_view query) {
  return searchFeatures(FeatureLabelContext::of(view), query);
}

std::vector<FeatureSearchResult> searchFeatures(const FeatureLabelContext& context, std::string_view query) {
  std::vector<FeatureSearchResult> results;
  for (FeatureCatalogHit& hit : rankFeatureMatchesWithTours(context, query)) {
    const FeatureCatalogEntry& entry = *hit.entry;
    // The fields are initialised in the order written, so the breadcrumb is read from the hit
    // before the last field moves it away; entry refers to what the hit points at, not to a part
    // of the hit.
    results.push_back({.title = entry.label(context),
                       .breadcrumb = breadcrumbOf(context, hit),
                       .icon = entry.icon,
                       .badgeText = entry.badgeText,
                       .iconBuilder = entry.iconBuilder,
                       .hit = std::move(hit)});
  }
  return results;
}

QCoro::Task<> openFeatureIndex(const QWidget* view, std::optional<std::string> initialText) {
  auto* page = new FeatureIndexPage(std::move(initialText));
  auto shown = common::showAppModal(view, page, std::string(kFeatureIndexPageName), {.overlayPage = true});
  co_await shown;
}

QCoro::Task<> openFeatureFromHit(QWidget* home, FeatureCatalogHit hit) {
  const std::string id = hit.entry->id;
  if (canLocateInPlace(id)) {
    const auto& opener = homeFeatureOpenerPort.get().openFeature;
    // An installed opener replaces openFeatureTarget altogether; a false from whichever is used
    // leads on to the tour.
    if (opener ? opener(home, id) : openFeatureTarget(home, id)) {
      auto shown = showFeatureInPlace(QPointer<QWidget>(home), id);
      co_await shown;
      co_return;
    }
    platform::logLine("Feature opener not available for " + id + "; showing its tour");
  }
  if (hasFeatureTour(id)) {
    // When featureTourSteps gives no steps despite the plan, control falls through to the index
    // page.
    if (auto steps = featureTourSteps(id)) {
      auto tour = startFeatureTour(home, std::move(*steps));
      co_await tour;
      co_return;
    }
  }
  const std::string label = hit.entry->label(FeatureLabelContext::of(home));
  auto index = openFeatureIndex(home, label);
  co_await index;
}

std::string featurePathText(const FeatureLabelContext& context, std::optional<std::string_view> featureId,
                            const std::string& fallback) {
  if (!featureId) return fallback;
  const std::string_view id = *featureId;
  std::vector<std::string> parts;
  // For "cards.photo.dof" this is "cards"; an id without a dot is kept whole, since find then
  // returns npos.
  const std::string_view section = id.substr(0, id.find('.'));
  for (std::string_view menuSection : kMenuSections) {
    if (section == menuSection) parts.push_back(context.viviz->message("translation_editor_area_menu"));
  }
  const std::vector<FeatureCatalogEntry>* level = &featureCatalog();
  bool found = false;
  while (level && !found) {
    const std::vector<FeatureCatalogEntry>* next = nullptr;
    for (const FeatureCatalogEntry& entry : *level) {
      // An entry leads to the id only when a dot follows its own text: "cards.photo" has 11
      // characters and id[11] of "cards.photo.dof" is the dot, while "cards.photos" has an "s"
      // there. Checking the size first keeps the index in range.
      const bool leads = id.size() > entry.id.size() && id.starts_with(entry.id) && id[entry.id.size()] == '.';
      if (entry.id != id && !leads) continue;
      parts.push_back(entry.label(context));
      found = entry.id == id;
      next = &entry.children;
      break;
    }
    level = found ? nullptr : next;
  }
  // Labels gathered for a partly matching path are dropped, so the text is either the full path or
  // the fallback.
  if (!found) return fallback;
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += " > ";
    text += part;
  }
  return text;
}

bool locateAndOpenFeature(QWidget* home, std::string_view id) {
  auto hit = findFeatureEntry(id);
  if (!hit) return false;
  // The opening may run on after this returns, so true means that the feature was found, not that
  // it has been shown.
  platform::runDetached(openFeatureFromHit(home, std::move(*hit)));
  return true;
}

}  // namespace orvane::home
