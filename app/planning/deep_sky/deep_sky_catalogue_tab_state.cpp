/*
 * Keeps the state behind the catalogue tab and asks for a rebuild when that state changes. It sits
 * in a shared block which the running load co-owns and the listeners reach weakly, so both can
 * outlast the tab object. start() attaches the listeners and launches the load; the browsing
 * actions then edit the block and request a rebuild, until dispose() silences them.
 */
#include "planning/deep_sky/deep_sky_catalogue_tab_state.h"

#include <exception>
#include <utility>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/deep_sky_catalogue_loader.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {

DeepSkyCatalogueTabServices appDeepSkyCatalogueTabServices() {
  // The lambdas look things up when called, so building the services does not touch the planning
  // context.
  DeepSkyCatalogueTabServices services;
  services.loadCatalogue = [] { return loadDeepSkyCatalogue(); };
  services.planningReady = [] { return common::isHomeScreenStateCreated(); };
  services.planningChanges = [] {
    common::PlanningContext& context = common::PlanningContext::instance();
    return std::vector<platform::Listenable*>{&context.clock(), &context.place(), &common::LocationService::instance()};
  };
  services.workspaceActive = [] { return deepSkyWorkspaceActive(); };
  return services;
}

struct DeepSkyCatalogueTabState::Shared {
  DeepSkyCatalogueTabServices services;
  std::function<void()> rebuild;
  bool disposed = false;

  CataloguePhase cataloguePhase = CataloguePhase::loading;
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  bool catalogueStarted = false;

  std::shared_ptr<platform::ui::TextController> searchController = std::make_shared<platform::ui::TextController>();
  std::string query;
  std::set<std::string> selectedTypes;
  std::optional<std::string> expandedObjectId;
  bool typeChipsShown = false;
  bool showSelectedTarget = false;

  std::vector<platform::ListenerHandle> listeners;

  bool workspaceActive() const { return services.workspaceActive && services.workspaceActive(); }

  // The flag is read at call time: a load that ends after dispose() still stores its result but
  // causes no rebuild.
  void requestRebuild() const {
    if (!disposed && rebuild) rebuild();
  }
};

DeepSkyCatalogueTabState::DeepSkyCatalogueTabState(DeepSkyCatalogueTabServices services, std::function<void()> rebuild)
    : shared_(std::make_shared<Shared>()) {
  shared_->services = std::move(services);
  shared_->rebuild = std::move(rebuild);
}

DeepSkyCatalogueTabState::~DeepSkyCatalogueTabState() { dispose(); }

void DeepSkyCatalogueTabState::start() {
  Shared& shared = *shared_;
  const DeepSkySelectionState selection = currentDeepSkySelection();
  // The mode is decided here once. Later selections change which object is shown, not whether the
  // mode is on.
  if (shared.workspaceActive() && selection.flag && selection.object && selection.source == kDeepSkySourceCatalogue) {
    shared.showSelectedTarget = true;
  }
  // The handles live in the shared block, so a strong capture would let the listeners hold on to
  // the block that owns them.
  const auto rebuild = [weak = std::weak_ptr<Shared>(shared_)] {
    if (const std::shared_ptr<Shared> alive = weak.lock()) alive->requestRebuild();
  };
  // Readiness is asked first because the app's planningChanges reaches for the planning context
  // instance.
  if (shared.services.planningReady && shared.services.planningReady() && shared.services.planningChanges) {
    for (platform::Listenable* source : shared.services.planningChanges()) {
      if (source) shared.listeners.push_back(source->addListener(rebuild));
    }
  }
  // A newer selection shows in the selected-target mode of this tab.
  shared.listeners.push_back(selectedDeepSkyObject().addListener(rebuild));
  if (!shared.catalogueStarted) {
    shared.catalogueStarted = true;
    platform::runDetached(loadCatalogue(shared_));
  }
}

// A second call returns early, so an explicit dispose() followed by the destructor is fine.
void DeepSkyCatalogueTabState::dispose() {
  Shared& shared = *shared_;
  if (shared.disposed) return;
  shared.disposed = true;
  shared.listeners.clear();
}

// Static and given the block by value, so the coroutine keeps it alive across the co_await even if
// the tab is destroyed meanwhile.
QCoro::Task<> DeepSkyCatalogueTabState::loadCatalogue(std::shared_ptr<Shared> shared) {
  std::shared_ptr<const DeepSkyCatalogue> catalogue;
  try {
    // A missing loader goes through the same catch as a failed load, so the tab ends in the failed
    // phase instead of loading forever.
    if (!shared->services.loadCatalogue) throw DeepSkyCatalogueError("no deep-sky catalogue source");
    catalogue = co_await shared->services.loadCatalogue();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[deep_sky] the deep-sky catalogue tab has no catalogue: ") + error.what());
  }
  shared->catalogue = std::move(catalogue);
  // A null catalogue without an exception also counts as failed, so the ready phase implies a
  // non-null catalogue.
  shared->cataloguePhase = shared->catalogue ? CataloguePhase::ready : CataloguePhase::failed;
  shared->requestRebuild();
}

DeepSkyCatalogueTabState::CataloguePhase DeepSkyCatalogueTabState::cataloguePhase() const {
  return shared_->cataloguePhase;
}

const std::shared_ptr<const DeepSkyCatalogue>& DeepSkyCatalogueTabState::catalogue() const {
  return shared_->catalogue;
}

const std::shared_ptr<platform::ui::TextController>& DeepSkyCatalogueTabState::searchController() const {
  return shared_->searchController;
}

const std::string& DeepSkyCatalogueTabState::query() const { return shared_->query; }

const std::set<std::string>& DeepSkyCatalogueTabState::selectedTypes() const { return shared_->selectedTypes; }

const std::optional<std::string>& DeepSkyCatalogueTabState::expandedObjectId() const {
  return shared_->expandedObjectId;
}

bool DeepSkyCatalogueTabState::typeChipsShown() const { return shared_->typeChipsShown; }

bool DeepSkyCatalogueTabState::showSelectedTarget() const { return shared_->showSelectedTarget; }

// Stores the text alone; the search controller is not updated from here.
void DeepSkyCatalogueTabState::changeQuery(std::string text) {
  shared_->query = std::move(text);
  shared_->requestRebuild();
}

void DeepSkyCatalogueTabState::toggleType(const std::string& code) {
  std::set<std::string>& types = shared_->selectedTypes;
  // erase() returns how many codes it removed, so 0 means the code was not chosen and is added.
  if (!types.erase(code)) types.insert(code);
  shared_->requestRebuild();
}

void DeepSkyCatalogueTabState::toggleExpanded(const std::string& objectId) {
  std::optional<std::string>& expanded = shared_->expandedObjectId;
  // An empty optional equals no string, so with nothing expanded the row opens.
  expanded = expanded == objectId ? std::nullopt : std::optional<std::string>(objectId);
  shared_->requestRebuild();
}

void DeepSkyCatalogueTabState::toggleTypeChips() {
  shared_->typeChipsShown = !shared_->typeChipsShown;
  shared_->requestRebuild();
}

bool DeepSkyCatalogueTabState::canChooseObject() const { return shared_->workspaceActive(); }

// Requests no rebuild itself; that is left to the listener start() puts on the selection.
void DeepSkyCatalogueTabState::chooseObject(const common::DeepSkyObject& object) {
  if (!canChooseObject()) return;
  selectDeepSkyObject(object, kDeepSkySourceCatalogue);
}

// The workspace is checked on each call, so leaving it hides the target while the mode stays set.
std::optional<common::DeepSkyObject> DeepSkyCatalogueTabState::selectedTarget() const {
  if (!shared_->showSelectedTarget || !shared_->workspaceActive()) return std::nullopt;
  return currentDeepSkySelection().object;
}

}  // namespace orvane::planning
