#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/deep_sky_catalogue.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::planning {

// What the catalogue tab reads from outside; tests give their own.
struct DeepSkyCatalogueTabServices {
  std::function<QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>>()> loadCatalogue{};
  // Whether start-up has set up the planning context; only then does the
  // tab listen to `planningChanges`.
  std::function<bool()> planningReady{};
  // The planning clock and the planning context's change notifiers.
  std::function<std::vector<platform::Listenable*>()> planningChanges{};
  // Whether the desktop home workspace is active: only there can an object
  // be chosen as the selected target, and only there is that target shown.
  std::function<bool()> workspaceActive{};
};

// The services of the running app: the packaged catalogue, the planning
// context and the ephemeris page's deep-sky flag.
DeepSkyCatalogueTabServices appDeepSkyCatalogueTabServices();

// The state of the deep-sky catalogue tab: the one catalogue load, the
// search text and its controller, the chosen type codes, the expanded row,
// whether the type chips show, and whether the tab shows the selected target
// alone. `rebuild` is called whenever the tab should lay out again. UI thread
// only.
class DeepSkyCatalogueTabState {
 public:
  enum class CataloguePhase { loading, failed, ready };

  DeepSkyCatalogueTabState(DeepSkyCatalogueTabServices services, std::function<void()> rebuild);
  ~DeepSkyCatalogueTabState();
  DeepSkyCatalogueTabState(const DeepSkyCatalogueTabState&) = delete;
  DeepSkyCatalogueTabState& operator=(const DeepSkyCatalogueTabState&) = delete;

  // Takes the selected-target mode from a catalogue selection, listens to
  // the planning context when it is set up, and starts the catalogue load.
  void start();
  // Stops listening; a load still running is then dropped. The destructor
  // disposes too.
  void dispose();

  CataloguePhase cataloguePhase() const;
  const std::shared_ptr<const DeepSkyCatalogue>& catalogue() const;

  const std::shared_ptr<platform::ui::TextController>& searchController() const;
  const std::string& query() const;
  const std::set<std::string>& selectedTypes() const;
  const std::optional<std::string>& expandedObjectId() const;
  bool typeChipsShown() const;
  bool showSelectedTarget() const;

  // The browser's actions, each followed by a rebuild.
  void changeQuery(std::string text);
  // Adds the code when it is not chosen, else removes it.
  void toggleType(const std::string& code);
  // Collapses the row when it is the expanded one, else expands it alone.
  void toggleExpanded(const std::string& objectId);
  void toggleTypeChips();

  // Whether choosing an object is offered (the desktop home workspace).
  bool canChooseObject() const;
  // Publishes `object` as the selected deep-sky target from the catalogue;
  // the planning time stays. Nothing off the desktop home workspace.
  void chooseObject(const common::DeepSkyObject& object);

  // The object the tab shows alone: in selected-target mode, on the desktop
  // home workspace, the selected object; none otherwise.
  std::optional<common::DeepSkyObject> selectedTarget() const;

 private:
  struct Shared;
  static QCoro::Task<> loadCatalogue(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

}  // namespace orvane::planning
