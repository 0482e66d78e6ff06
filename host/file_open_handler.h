#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "host/queued_event_stream.h"

class QDropEvent;
class QMimeData;

namespace orvane::host {

// Sends the files the user opens with the application to it over the
// opened-file channel: those named on the command line, the system's
// open-file requests, local files dropped on the main window and those chosen
// in the open panel that the application asks for (method "openPanel" with
// {"title": text}; answers the number of files chosen). Files that come
// before the application listens wait for it. A request of the command line,
// the system or a drop that holds a SER recording goes to the external-file
// channel instead (ExternalFileHandler), and none of its files come here.
class FileOpenHandler : public QObject {
 public:
  // Shows the open panel with the title over the window; the files chosen,
  // none when the user cancels.
  using FileChooser = std::function<QStringList(QWidget* window, const QString& title)>;

  explicit FileOpenHandler(QObject* parent = nullptr);
  ~FileOpenHandler() override;

  // Replaces the system's open panel (tests).
  void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // Sends one local file (a relative path is taken from the working folder).
  void open(const QString& path);
  // One open request of the command line, the system or a drop: the
  // external-file channel takes it when it holds a SER recording, otherwise
  // each file is sent.
  void openRequest(const QStringList& paths);
  // The command line's arguments after the program: each existing file.
  void openArguments(const QStringList& arguments);

  // Whether a drag carries local files; dropping them opens each.
  static bool carriesLocalFiles(const QMimeData* data);
  void openDropped(const QMimeData* data);

 protected:
  // The system's open-file requests reach the application object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCoro::Task<nlohmann::json> handleCall(const std::string& method, const nlohmann::json& arguments);

  QueuedEventStream files_;
  FileChooser chooser_;
};

}  // namespace orvane::host
