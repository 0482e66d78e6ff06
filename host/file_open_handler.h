#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "host/queued_event_stream.h"

class QDropEvent;
class QMimeData;

namespace orvane::host {

// Sends the files the user opens with the application to it over the
// opened-file channel: those named on the command line, the system's
// open-file requests and local files dropped on the main window. Files that
// come before the application listens wait for it.
class FileOpenHandler : public QObject {
 public:
  explicit FileOpenHandler(QObject* parent = nullptr);

  // Sends one local file (a relative path is taken from the working folder).
  void open(const QString& path);
  // The command line's arguments after the program: each existing file.
  void openArguments(const QStringList& arguments);

  // Whether a drag carries local files; dropping them opens each.
  static bool carriesLocalFiles(const QMimeData* data);
  void openDropped(const QMimeData* data);

 protected:
  // The system's open-file requests reach the application object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QueuedEventStream files_;
};

}  // namespace orvane::host
