#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::platform::ui {
class Navigator;
}

namespace orvane::common::inline widgets {

class OpenSheetRegistry;

// The close handle of one open sheet or overlay popup, registered in the
// open-sheet registry of the route it was opened from. The presenter sets
// `close` after registering; the handle is released when the sheet goes.
struct OpenSheetHandle {
  QPointer<OpenSheetRegistry> registry;
  bool released = false;
  std::function<void()> close;
};
using OpenSheetHandlePtr = std::shared_ptr<OpenSheetHandle>;

// The sheets and popups open above one route, oldest first: modal sheets as
// page handles, overlay popups as overlay handles. The top one (the newest
// popup, else the newest sheet) is the only one that reacts; the back action
// closes it first. Kept as a child object of the route's page (or of a
// navigator) and gone with it.
class OpenSheetRegistry : public QObject, public platform::Listenable {
 public:
  explicit OpenSheetRegistry(QObject* owner);
  ~OpenSheetRegistry() override;

  // The registry kept on `owner`, created on first use.
  static OpenSheetRegistry& on(QObject* owner);

  const std::vector<OpenSheetHandlePtr>& pageHandles() const { return pageHandles_; }
  const std::vector<OpenSheetHandlePtr>& overlayHandles() const { return overlayHandles_; }
  // The last overlay handle, else the last page handle, else null.
  OpenSheetHandlePtr top() const;
  // Whether a notification waits for the end of the running frame.
  bool notifyPending() const { return notifyPending_; }

  platform::ListenerHandle addListener(std::function<void()> listener) override;

 private:
  friend OpenSheetHandlePtr registerOpenSheet(OpenSheetRegistry&, bool, bool);
  friend bool removeOpenSheetHandle(OpenSheetRegistry&, const OpenSheetHandlePtr&);

  // Notifies at once, or once after the frame when a frame is running (a view
  // being built must not be told to rebuild in the middle of it).
  void notifyChanged();

  std::vector<OpenSheetHandlePtr> pageHandles_;
  std::vector<OpenSheetHandlePtr> overlayHandles_;
  bool notifyPending_ = false;
  // Shared with a pending after-frame notification, which may outlive us.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::ListenerList<> listeners_;
};

// A new handle (not released, no close callback yet) at the end of the
// registry's overlay handles, or with `page` of its page handles (at their
// front with `first`); the registry then notifies.
OpenSheetHandlePtr registerOpenSheet(OpenSheetRegistry& registry, bool page = false, bool first = false);

// Takes `handle` out of pageHandles, failing that out of overlayHandles; only
// a removal that found it notifies. Answers whether it was found.
bool removeOpenSheetHandle(OpenSheetRegistry& registry, const OpenSheetHandlePtr& handle);

// Once: marks the handle released and removes it from its registry; later
// calls do nothing.
void releaseOpenSheetHandle(const OpenSheetHandlePtr& handle);

// True when the handle is not released and is the top of its registry.
bool isTopOpenSheet(const OpenSheetHandlePtr& handle);

// Calls the top handle's close callback and answers true; false when there is
// no top handle or it has no callback.
bool closeTopOpenSheet(OpenSheetRegistry& registry);

// The registry a sheet opened from `context` registers with: that of the
// nearest handle scope's handle; else the one kept with the context's route;
// else with `navigator`, or the nearest navigator. Null when there is none.
OpenSheetRegistry* openSheetRegistry(const QWidget* context, platform::ui::Navigator* navigator = nullptr);

}  // namespace orvane::common::widgets
