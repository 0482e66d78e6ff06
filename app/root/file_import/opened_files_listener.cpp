#include "root/file_import/opened_files_listener.h"

#include <QUrl>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "home/shell/home_page_slot.h"
#include "platform/core/async.h"
#include "platform/core/event_channel.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"
#include "root/file_import/imported_file_dispatcher.h"

namespace orvane::root {
namespace {

// The files waiting for their import; imports run one at a time, as two
// sheets asking at once would be confusing.
struct OpenedFiles {
  std::deque<std::string> waiting;
  bool importing = false;
};

QCoro::Task<> importWaiting(std::shared_ptr<OpenedFiles> files) {
  files->importing = true;
  while (!files->waiting.empty()) {
    std::string path = std::move(files->waiting.front());
    files->waiting.pop_front();
    QWidget* home = home::currentHomePage();
    if (!home) {
      platform::logLine("[file import] no home page to import " + path + " on");
      continue;
    }
    try {
      auto importing = dispatchImportedFile(home, path);
      co_await std::move(importing);
    } catch (const std::exception& error) {
      // The next file still gets its turn.
      platform::logLine("[file import] importing " + path + " failed: " + error.what());
    }
  }
  files->importing = false;
}

void logStreamError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::MissingPluginError&) {
    platform::logLine("[file import] the host sends no opened files");
  } catch (const std::exception& failure) {
    platform::logLine(std::string("[file import] opened files: ") + failure.what());
  }
}

}  // namespace

void OpenedFilesListener::start(std::function<bool(const std::string& fileUri)> admit) {
  if (started_) return;
  started_ = true;
  auto files = std::make_shared<OpenedFiles>();
  auto onFile = [files, admit = std::move(admit)](const nlohmann::json& event) {
    // find answers end() for an event that is no object.
    const auto path = event.find("path");
    if (path == event.end() || !path->is_string()) {
      platform::logLine("[file import] an opened-file event without a path: " + event.dump());
      return;
    }
    std::string file = path->get<std::string>();
    const std::string uri =
        QUrl::fromLocalFile(QString::fromStdString(file)).toString(QUrl::FullyEncoded).toStdString();
    if (admit && !admit(uri)) {
      platform::logLine("[file import] " + file + " repeats the file just opened; dropped");
      return;
    }
    files->waiting.push_back(std::move(file));
    if (!files->importing) platform::runDetached(importWaiting(files));
  };
  stream_ = platform::EventChannel(platform::kFileOpenChannel).receiveBroadcastStream();
  subscription_ = stream_->listen(onFile, logStreamError);
}

}  // namespace orvane::root
