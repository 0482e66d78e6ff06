/*
 * Builds the single intake for external files and gives it its services: the home page as context,
 * the import dispatcher, the recording player and a clock.
 */
#include "root/startup/install_planning_file_import.h"

#include <chrono>

#include "home/shell/home_page_slot.h"
#include "planning/file_import/external_file_intake.h"
#include "planning/file_import/imported_file_routines.h"
#include "root/file_import/imported_file_dispatcher.h"

namespace orvane::root {

planning::ExternalFileIntake& externalFileIntake() {
  // Built on the first call and kept until the process ends, so each caller shares the same state.
  static planning::ExternalFileIntake intake([] {
    planning::ExternalFileIntakeServices services;
    services.rootContext = [] { return home::currentHomePage(); };
    services.dispatchFileImport = [](QWidget* context, planning::ExternalFileContent content) {
      return dispatchFileImport(context, std::move(content));
    };
    services.openSerViewer = [](QWidget* context, planning::SerRecordingRequest recording) -> QCoro::Task<> {
      // A recording without a path is opened by its URI. The request is taken by value, so it
      // lives on in the coroutine while the player is awaited.
      co_await planning::openRecordingPlayer(context, recording.path.value_or(recording.uri), recording.uri,
                                             recording.name);
    };
    // A steady clock suits measuring intervals, as it never jumps back; its values are not
    // calendar times.
    services.nowMicros = [] {
      return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    return services;
  }());
  return intake;
}

}  // namespace orvane::root
