#pragma once

// What the fuzz targets of Qt-side readers share: one core application whose
// home is a fresh temporary folder, and a loop runner for readers that are
// coroutines.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "platform/core/app_directories.h"
#include "support/finding.h"

namespace orvane::fuzz {

// Creates the process's Qt application once, with HOME and the XDG folders in
// a temporary folder, so that no run reads or writes the user's files. Call
// from LLVMFuzzerInitialize. Readers that draw text need fonts, which take a
// QGuiApplication (App).
template <class App = QCoreApplication>
void startQtEnvironment() {
  static std::unique_ptr<QTemporaryDir> home;
  if (home) return;
  home = std::make_unique<QTemporaryDir>();
  if (!home->isValid()) finding("cannot create a temporary home");
  const QByteArray path = home->path().toLocal8Bit();
  qputenv("HOME", path);
  qputenv("XDG_CONFIG_HOME", path + "/.config");
  qputenv("XDG_DATA_HOME", path + "/.local/share");
  qputenv("XDG_CACHE_HOME", path + "/.cache");
  qputenv("XDG_STATE_HOME", path + "/.local/state");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps references to argc and argv for the life of the application.
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // The application lives as long as the process, as in the app: destroyed
  // among the statics at exit, it would leave Qt's font caches behind for the
  // leak check that follows.
  static App* const app = new App(argc, argv);
  (void)app;
  platform::initApplicationIdentity();
}

namespace detail {

template <typename T>
struct TaskOutcome {
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
};

template <typename T>
QCoro::Task<> captureOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
    } else {
      outcome->value.emplace(co_await task);
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->done = true;
}

}  // namespace detail

// Runs the Qt loop until the task ends; answers its result or throws its
// exception. A task still running after `limit` is a finding (a reader that
// hangs on some input).
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  detail::captureOutcome(std::move(task), outcome);
  const QDeadlineTimer deadline(limit);
  while (!outcome->done) {
    if (deadline.hasExpired()) finding("the reader did not finish within the time limit");
    // Waits for the next event; the timer bounds the wait so the deadline and
    // state set by another thread without an event are seen.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(20);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace orvane::fuzz
