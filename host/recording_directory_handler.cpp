#include "host/recording_directory_handler.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <memory>
#include <utility>

#include "platform/core/channel_registry.h"
#include "platform/core/completer.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"

namespace orvane::host {

namespace {

// Folders only, with folder creation, one choice; window-modal on the main
// window, so the rest of the application waits while it is open.
void showSystemFolderPanel(QWidget* window, const QString& start, std::function<void(const QString&)> done) {
  auto* dialog = new QFileDialog(window);
  dialog->setObjectName(QStringLiteral("recordingFolderPanel"));
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  dialog->setOption(QFileDialog::ReadOnly, false);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  if (!start.isEmpty()) dialog->setDirectory(start);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The panel may go with its window before it ends; the call is answered
  // as cancelled then, so it never stays without a reply.
  auto answered = std::make_shared<bool>(false);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done, answered](int result) {
    if (*answered) return;
    *answered = true;
    const QStringList chosen = dialog->selectedFiles();
    done(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString());
  });
  QObject::connect(dialog, &QObject::destroyed, [done, answered] {
    if (*answered) return;
    *answered = true;
    done(QString());
  });
  dialog->open();
}

platform::PlatformError bookmarkError(const std::string& description) {
  return platform::PlatformError("recording_folder_bookmark", description);
}

}  // namespace

RecordingDirectoryHandler::RecordingDirectoryHandler(QWidget* window, platform::Preferences& preferences)
    : QObject(window), window_(window), preferences_(preferences), panel_(showSystemFolderPanel) {
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kRecordingDirectoryChannel,
      [this](const std::string& method, const nlohmann::json& arguments) { return handleCall(method, arguments); });
}

RecordingDirectoryHandler::~RecordingDirectoryHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(platform::kRecordingDirectoryChannel, {});
}

QCoro::Task<nlohmann::json> RecordingDirectoryHandler::handleCall(const std::string& method,
                                                                  const nlohmann::json& arguments) {
  if (method == "current") {
    const std::optional<QString> folder = resolveStoredDirectory();
    co_return folder ? nlohmann::json(folder->toStdString()) : nlohmann::json();
  }
  if (method == "pick") co_return co_await pick(arguments);
  throw platform::NotImplemented();
}

std::optional<QString> RecordingDirectoryHandler::resolveStoredDirectory() {
  if (!preferences_.containsKey(kBookmarkKey)) return std::nullopt;
  const std::optional<std::string> stored = preferences_.getString(kBookmarkKey);
  if (!stored) {
    platform::logLine(std::string("[recording-folder] the stored recording folder under ") + kBookmarkKey +
                      " is no folder path; it is left as it is");
    return std::nullopt;
  }
  const QString folder = QString::fromStdString(*stored);
  if (!QFileInfo(folder).isDir()) {
    platform::logLine("[recording-folder] the stored recording folder " + *stored +
                      " is no longer there; it stays stored");
    return std::nullopt;
  }
  activate(folder);
  return folder;
}

void RecordingDirectoryHandler::activate(const QString& folder) {
  // Access to a folder needs no scope to start or end on this host: the
  // folder in use is all there is to keep.
  activeURL_ = folder;
}

QCoro::Task<nlohmann::json> RecordingDirectoryHandler::pick(nlohmann::json arguments) {
  QString start;
  if (arguments.is_object() && arguments.contains("initialDirectory") && arguments["initialDirectory"].is_string()) {
    const QString asked = QString::fromStdString(arguments["initialDirectory"].get<std::string>());
    if (!asked.isEmpty() && QFileInfo::exists(asked)) start = asked;
  }
  platform::Completer<QString> chosen;
  const QPointer<RecordingDirectoryHandler> self(this);
  panel_(window_.data(), start, [chosen](const QString& folder) { chosen.complete(folder); });
  const QString folder = co_await chosen;
  // Without the handler (its window closed while the panel was up) the
  // choice has nowhere to be kept.
  if (!self || folder.isEmpty()) co_return nlohmann::json();
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  storeBookmark(path);
  activate(path);
  co_return path.toStdString();
}

void RecordingDirectoryHandler::storeBookmark(const QString& folder) {
  if (!QFileInfo(folder).isDir()) {
    throw bookmarkError("The folder " + folder.toStdString() + " does not exist.");
  }
  const std::optional<std::string> previous = preferences_.getString(kBookmarkKey);
  preferences_.setString(kBookmarkKey, folder.toStdString());
  preferences_.flush();
  const std::optional<platform::PreferencesProblem> problem = preferences_.problem();
  // A damaged file was replaced by this store's values: the folder is kept.
  if (!problem || problem->kind == platform::PreferencesProblemKind::damaged) return;
  // The change would be written at the next flush: the earlier folder takes
  // its place again (an entry that held no folder path is dropped).
  if (previous) {
    preferences_.setString(kBookmarkKey, *previous);
  } else {
    preferences_.remove(kBookmarkKey);
  }
  throw bookmarkError("The recording folder could not be kept: " + problem->detail);
}

}  // namespace orvane::host
