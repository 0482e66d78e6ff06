#include "platform/services/app_lifecycle.h"

#include <QGuiApplication>

namespace orvane::platform::services {

namespace {

AppLifecycleState fromQt(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
      return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
      return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
      return AppLifecycleState::paused;
  }
  return AppLifecycleState::inactive;
}

}  // namespace

AppLifecycle& AppLifecycle::instance() {
  static AppLifecycle* lifecycle = new AppLifecycle();
  return *lifecycle;
}

AppLifecycle::AppLifecycle() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [this](Qt::ApplicationState state) { report(fromQt(state)); });
  }
}

ListenerHandle AppLifecycle::addObserver(std::function<void(AppLifecycleState)> observer) {
  return observers_.add(std::move(observer));
}

void AppLifecycle::report(AppLifecycleState state) {
  if (state_ == state) return;
  state_ = state;
  observers_.notify(state);
}

}  // namespace orvane::platform::services
