/*
 * Recognises the UI thread by comparing the current thread with the application object's own;
 * without an application object, requireUiThread throws on every thread.
 */
#include "platform/core/thread_affinity.h"

#include <QCoreApplication>
#include <QThread>
#include <stdexcept>
#include <string>

namespace orvane::platform {

bool isUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void requireUiThread(std::string_view operation) {
  if (!isUiThread()) {
    throw std::logic_error(std::string(operation) + " called outside the UI thread");
  }
}

}  // namespace orvane::platform
