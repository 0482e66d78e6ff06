/*
 * Fills the background work port with functions that list, watch and draw the running work of the
 * background work centre. Owners cross the port as strings, so the helpers translate between them
 * and the centre's enum. The functions look the centre up when they are called, not when they are
 * registered.
 */
#include "home/plans/background_work_registration.h"

#include "common/state/background_work_centre.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "home/plans/ports.h"

namespace orvane::home {
namespace {

// The strip's owner filter compares these strings literally; changing one here alone would drop
// that owner's work from a filtered strip.
std::string ownerName(common::BackgroundWorkOwner owner) {
  switch (owner) {
    case common::BackgroundWorkOwner::map:
      return "map";
    case common::BackgroundWorkOwner::vr:
      return "vr";
    case common::BackgroundWorkOwner::workspace:
      return "workspace";
  }
  return "workspace";
}

// No set means all three owners, an empty set means none. A name that matches no owner is ignored:
// {"map", "x"} gives map alone.
common::BackgroundWorkOwners ownersNamed(const std::optional<std::set<std::string>>& names) {
  common::BackgroundWorkOwners owners;
  for (common::BackgroundWorkOwner owner :
       {common::BackgroundWorkOwner::map, common::BackgroundWorkOwner::vr, common::BackgroundWorkOwner::workspace}) {
    if (!names || names->contains(ownerName(owner))) owners.insert(owner);
  }
  return owners;
}

}  // namespace

void registerBackgroundWork() {
  backgroundWorkPort.fill({
      .visibleBackgroundActivities =
          [] {
            std::vector<BackgroundActivityRef> refs;
            for (const common::BackgroundWorkEntry& entry :
                 common::runningActivities(common::BackgroundWorkCentre::instance())) {
              refs.push_back({entry.id, ownerName(entry.owner)});
            }
            return refs;
          },
      .listenBackgroundWork =
          [](std::function<void()> listener) {
            return common::BackgroundWorkCentre::instance().addListener(std::move(listener));
          },
      .buildBackgroundWorkStrip = [](const BackgroundActivityRef& first, int others,
                                     const std::optional<std::set<std::string>>& owners) -> QWidget* {
        common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
        const common::BackgroundWorkEntry* entry = centre.entryOf(first.id);
        // The strip is asked for right after the centre listed the activity.
        common::BackgroundWorkEntry shown = entry != nullptr ? *entry : common::BackgroundWorkEntry{.id = first.id};
        // No parent is passed, so the caller has to take ownership of the widget.
        return new common::BackgroundWorkStrip(ownersNamed(owners), std::move(shown), others, centre);
      },
  });
}

}  // namespace orvane::home
