/*
 * Keeps a page laid out around whatever covers its bottom edge. A QObject child of the page holds
 * two listeners, one on the height notifier in force and one on the date-time panel's height, and
 * both answer a change with an empty page update. The notifier is looked up only when following is
 * asked for, so new page parameters need another call.
 */
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"

#include <QObject>
#include <QPointer>
#include <algorithm>

#include "map/state/home_map_obstructions.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kObjectName = "viewfinderBottomOccupancy";

// Listens to the value in force; a new opener value moves the listening.
class BottomOccupancyFollower : public QObject {
 public:
  explicit BottomOccupancyFollower(ViewfinderPage& page) : QObject(&page), page_(&page) {
    setObjectName(kObjectName);
    QPointer<ViewfinderPage> self = page_;
    panelListening_ = viewfinderPanelHeight().addListener([self] {
      if (self) self->update([](ViewfinderPageState&) {});
    });
  }
  void follow() {
    platform::ValueNotifier<double>* source = &bottomOccupancyNotifier(*page_);
    // Compared by address, so a repeated call with the same notifier keeps the listener it has.
    if (source == source_) return;
    source_ = source;
    QPointer<ViewfinderPage> page = page_;
    listening_ = source->addListener([page] {
      if (page) page->update([](ViewfinderPageState&) {});
    });
  }

 private:
  ViewfinderPage* page_;
  platform::ValueNotifier<double>* source_ = nullptr;
  platform::ListenerHandle listening_;
  platform::ListenerHandle panelListening_;
};

}  // namespace

platform::ValueNotifier<double>& bottomOccupancyNotifier(const ViewfinderPage& page) {
  if (platform::ValueNotifier<double>* own = page.state().params.bottomOccupancy) return *own;
  return map::homeMapObstructions().viewfinderBottomOccupancy();
}

double bottomOccupancy(const ViewfinderPage& page) {
  const double panel = page.datePanel() != nullptr ? viewfinderPanelHeight().value() : 0.0;
  // The larger height wins, not the sum: an occupancy of 120 under an open panel of 300 gives 300,
  // and 120 once the panel is gone and counts as 0.
  return std::max(bottomOccupancyNotifier(page).value(), panel);
}

namespace {

BottomOccupancyFollower* followerOf(ViewfinderPage& page) {
  for (QObject* child : page.children()) {
    if (child->objectName() == QLatin1String(kObjectName)) return dynamic_cast<BottomOccupancyFollower*>(child);
  }
  return nullptr;
}

}  // namespace

void followBottomOccupancy(ViewfinderPage& page) {
  BottomOccupancyFollower* follower = followerOf(page);
  if (follower == nullptr) follower = new BottomOccupancyFollower(page);
  follower->follow();
}

// Deleting null does nothing, so a page that was never followed may be passed too.
void stopFollowingBottomOccupancy(ViewfinderPage& page) { delete followerOf(page); }

}  // namespace orvane::viewfinder
