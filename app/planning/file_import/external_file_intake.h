#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "planning/file_import/core/duplicate_file_window.h"
#include "planning/file_import/core/external_file_content.h"
#include "planning/file_import/core/external_file_payload.h"

class QWidget;

namespace orvane::planning {

// What the intake calls on: the screen that shows results, the importers and
// the SER viewer sit above it and are handed in by start-up.
struct ExternalFileIntakeServices {
  // The application's root screen, null while there is none.
  std::function<QWidget*()> rootContext;
  // Sends a file to the importer of its kind; failures are thrown.
  std::function<QCoro::Task<>(QWidget* context, ExternalFileContent content)> dispatchFileImport;
  // Opens a SER recording in the viewer; empty where there is no viewer (logged).
  std::function<QCoro::Task<>(QWidget* context, SerRecordingRequest recording)> openSerViewer;
  // Microseconds of a steady clock, for the repeat window.
  std::function<std::int64_t()> nowMicros;
  // How often and how long to wait for a root screen.
  int contextAttempts = 40;
  std::chrono::milliseconds contextInterval{100};
};

// The one intake of files from outside over the host's external-file channel:
// the file the application started with, the files opened while it runs and
// file URIs of incoming links. Each becomes one ExternalFileContent; a repeat
// of the last accepted file within 3 s is dropped; the file waits for a root
// screen, then goes to its importer. Used on the UI loop.
class ExternalFileIntake {
 public:
  explicit ExternalFileIntake(ExternalFileIntakeServices services);

  // Once per intake: answers the channel's calls, then takes the host's
  // initial file. A host that does not answer the channel leaves nothing to
  // import; any other failure is thrown.
  QCoro::Task<> consumeInitialExternalFile();

  // The channel's calls: "externalFileOpened" with a payload map; any other
  // method fails with "No handler for " and its name.
  QCoro::Task<nlohmann::json> handleExternalFileCall(const std::string& method, const nlohmann::json& arguments);

  // One payload of the channel (see readExternalFilePayload).
  QCoro::Task<> importExternalFilePayload(nlohmann::json payload);

  // A file named by a URI: a local file ("file" scheme or none) is read here,
  // any other through the host's "readUri".
  QCoro::Task<> openExternalFileUri(std::string uri);

  // Whether a file that reached the application another way (dropped on the
  // window, chosen in the open panel, given on the command line) proceeds:
  // the same repeat window, keyed by the file's URI.
  bool admitFileUri(const std::string& uri);

 private:
  QCoro::Task<QWidget*> waitForRootContext();
  QCoro::Task<> dispatchReporting(QWidget* context, ExternalFileContent content);
  QCoro::Task<> openSerRecording(SerRecordingRequest recording);
  QCoro::Task<std::optional<ExternalFileContent>> readExternalFileNative(std::string uri);

  ExternalFileIntakeServices services_;
  DuplicateFileWindow repeats_;
  bool consumed_ = false;
};

}  // namespace orvane::planning
