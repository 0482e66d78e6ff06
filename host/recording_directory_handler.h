#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/preferences.h"

namespace orvane::host {

// Answers the recording-folder channel: the folder that astronomy-camera
// recordings are written to, chosen by the user in a folder panel over the
// main window and kept across starts.
//   "current": the stored folder's path, or null when none is stored or it
//              is gone (the stored entry then stays);
//   "pick":    {"initialDirectory": text} optional; the chosen folder's path,
//              or null when the user cancels (the stored folder stays); error
//              "recording_folder_bookmark" when the choice cannot be kept.
// Every other method is not implemented. The folder is kept as its path in
// the preferences under kBookmarkKey: this host grants access to a folder by
// its path alone.
class RecordingDirectoryHandler : public QObject {
 public:
  static constexpr const char* kBookmarkKey = "OrvaneVivizRecordingDirectoryBookmark";

  // Shows the folder panel over `window`, starting in `start` (empty: the
  // panel's default place), and returns at once; `done` is called once, when
  // the panel ends, with the chosen folder or an empty text when the user
  // cancelled.
  using FolderPanel =
      std::function<void(QWidget* window, const QString& start, std::function<void(const QString& chosen)> done)>;

  // The panel opens on `window`, which also owns the handler.
  explicit RecordingDirectoryHandler(QWidget* window,
                                     platform::Preferences& preferences = platform::Preferences::instance());
  ~RecordingDirectoryHandler() override;

  // Replaces the system's folder panel (tests).
  void setFolderPanel(FolderPanel panel) { panel_ = std::move(panel); }

  // The stored folder when it still exists, activated; none otherwise.
  std::optional<QString> resolveStoredDirectory();
  // Makes `folder` the one in use.
  void activate(const QString& folder);
  // The folder in use since the last "current" or "pick" of this run.
  const std::optional<QString>& activeURL() const { return activeURL_; }

 private:
  QCoro::Task<nlohmann::json> handleCall(const std::string& method, const nlohmann::json& arguments);
  QCoro::Task<nlohmann::json> pick(nlohmann::json arguments);
  // Stores `folder` as the kept folder; throws PlatformError
  // "recording_folder_bookmark" and stores nothing when it cannot.
  void storeBookmark(const QString& folder);

  QPointer<QWidget> window_;
  platform::Preferences& preferences_;
  FolderPanel panel_;
  std::optional<QString> activeURL_;
};

}  // namespace orvane::host
