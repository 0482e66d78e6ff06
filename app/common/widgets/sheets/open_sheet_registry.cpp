/*
 * Keeps the open sheets and popups of one owner in two lists and tells listeners when either
 * changes. A presenter finds the registry with openSheetRegistry, adds a handle with
 * registerOpenSheet and takes it out with releaseOpenSheetHandle; both changes end in
 * notifyChanged. The lists share ownership of the handles with their holders, while a handle has
 * only a guarded pointer back to its registry.
 */
#include "common/widgets/sheets/open_sheet_registry.h"

#include <QWidget>
#include <algorithm>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

using platform::ui::findScope;
using platform::ui::Navigator;
using platform::ui::Route;

OpenSheetRegistry::OpenSheetRegistry(QObject* owner) : QObject(owner) {}

OpenSheetRegistry::~OpenSheetRegistry() { *alive_ = false; }

OpenSheetRegistry& OpenSheetRegistry::on(QObject* owner) {
  // By dynamic_cast: findChild would need the meta-object of a Q_OBJECT class.
  for (QObject* child : owner->children()) {
    if (auto* existing = dynamic_cast<OpenSheetRegistry*>(child)) return *existing;
  }
  // Becomes a child of the owner, so Qt deletes it along with the owner and the next call finds it
  // in the loop above.
  return *new OpenSheetRegistry(owner);
}

OpenSheetHandlePtr OpenSheetRegistry::top() const {
  // Popups outrank sheets whatever the order of opening: a sheet registered after a popup does not
  // become the top.
  if (!overlayHandles_.empty()) return overlayHandles_.back();
  if (!pageHandles_.empty()) return pageHandles_.back();
  return nullptr;
}

platform::ListenerHandle OpenSheetRegistry::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void OpenSheetRegistry::notifyChanged() {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  if (!frames.isInFrame()) {
    listeners_.notify();
    return;
  }
  // Several changes within one frame share a single notification.
  if (notifyPending_) return;
  notifyPending_ = true;
  std::weak_ptr<bool> alive = alive_;
  frames.addPostFrameCallback([this, alive] {
    // The registry holds the only strong reference to the flag, so the weak one expires with it
    // and a late callback returns before touching this.
    if (alive.expired()) return;
    // Cleared before the listeners run, so that a change made by one of them can queue a
    // notification of its own.
    notifyPending_ = false;
    listeners_.notify();
  });
  frames.scheduleFrame();
}

OpenSheetHandlePtr registerOpenSheet(OpenSheetRegistry& registry, bool page, bool first) {
  auto handle = std::make_shared<OpenSheetHandle>();
  handle->registry = &registry;
  if (!page) {
    registry.overlayHandles_.push_back(handle);
  } else if (first) {
    // Goes beneath the other pages: with A and B open the list becomes new, A, B, and B stays the
    // top page.
    registry.pageHandles_.insert(registry.pageHandles_.begin(), handle);
  } else {
    registry.pageHandles_.push_back(handle);
  }
  registry.notifyChanged();
  return handle;
}

bool removeOpenSheetHandle(OpenSheetRegistry& registry, const OpenSheetHandlePtr& handle) {
  for (auto* list : {&registry.pageHandles_, &registry.overlayHandles_}) {
    const auto it = std::find(list->begin(), list->end(), handle);
    if (it == list->end()) continue;
    list->erase(it);
    registry.notifyChanged();
    return true;
  }
  return false;
}

void releaseOpenSheetHandle(const OpenSheetHandlePtr& handle) {
  if (!handle || handle->released) return;
  // Set before the removal, which may notify at once: listeners must already see the handle as
  // released, and a nested release must stop at the check above.
  handle->released = true;
  if (OpenSheetRegistry* registry = handle->registry) removeOpenSheetHandle(*registry, handle);
}

bool isTopOpenSheet(const OpenSheetHandlePtr& handle) {
  // The registry pointer turns null when the registry is destroyed, so a handle that outlives it
  // is not on top.
  if (!handle || handle->released || !handle->registry) return false;
  return handle->registry->top() == handle;
}

bool closeTopOpenSheet(OpenSheetRegistry& registry) {
  const OpenSheetHandlePtr top = registry.top();
  if (!top || !top->close) return false;
  // A copy: the callback may release the handle and drop its own function.
  const std::function<void()> close = top->close;
  close();
  return true;
}

OpenSheetRegistry* openSheetRegistry(const QWidget* context, Navigator* navigator) {
  if (context != nullptr) {
    if (const auto* handle = findScope<OpenSheetHandle>(context); handle != nullptr && handle->registry) {
      return handle->registry;
    }
    if (Route* route = Route::of(context); route != nullptr && route->page() != nullptr) {
      return &OpenSheetRegistry::on(route->page());
    }
  }
  // Reached only when neither a handle nor a route's page gave a registry; a navigator passed in
  // wins over the one found from the context.
  if (navigator == nullptr && context != nullptr) navigator = Navigator::of(context);
  return navigator == nullptr ? nullptr : &OpenSheetRegistry::on(navigator);
}

}  // namespace orvane::common::widgets
