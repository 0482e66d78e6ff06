#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"

#include <QObject>
#include <QPointer>

#include "map/state/home_map_obstructions.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {
namespace {

constexpr const char* kObjectName = "viewfinderBottomOccupancy";

// Listens to the value in force; a new opener value moves the listening.
class BottomOccupancyFollower : public QObject {
 public:
  explicit BottomOccupancyFollower(ViewfinderPage& page) : QObject(&page), page_(&page) { setObjectName(kObjectName); }
  void follow() {
    platform::ValueNotifier<double>* source = &bottomOccupancyNotifier(*page_);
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
};

}  // namespace

platform::ValueNotifier<double>& bottomOccupancyNotifier(const ViewfinderPage& page) {
  if (platform::ValueNotifier<double>* own = page.state().params.bottomOccupancy) return *own;
  return map::homeMapObstructions().viewfinderBottomOccupancy();
}

void followBottomOccupancy(ViewfinderPage& page) {
  BottomOccupancyFollower* follower = nullptr;
  for (QObject* child : page.children()) {
    if (child->objectName() == QLatin1String(kObjectName)) follower = dynamic_cast<BottomOccupancyFollower*>(child);
  }
  if (follower == nullptr) follower = new BottomOccupancyFollower(page);
  follower->follow();
}

}  // namespace orvane::viewfinder
