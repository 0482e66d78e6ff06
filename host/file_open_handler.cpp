#include "host/file_open_handler.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"

namespace orvane::host {

FileOpenHandler::FileOpenHandler(QObject* parent) : QObject(parent), files_(platform::kFileOpenChannel) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

void FileOpenHandler::open(const QString& path) {
  const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
  files_.send({{"path", absolute}});
}

void FileOpenHandler::openArguments(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    // Options (Qt's own, "-platform" and the like) and their values are no files.
    if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isFile()) continue;
    open(argument);
  }
}

bool FileOpenHandler::carriesLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return true;
  }
  return false;
}

void FileOpenHandler::openDropped(const QMimeData* data) {
  if (!data) return;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) open(url.toLocalFile());
  }
}

bool FileOpenHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QString file = static_cast<QFileOpenEvent*>(event)->file();
    if (!file.isEmpty()) {
      open(file);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::host
