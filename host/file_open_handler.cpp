#include "host/file_open_handler.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "host/external_file_handler.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"

namespace orvane::host {

namespace {

// The files the application imports first, then every file (it says what it
// cannot import).
QStringList chooseWithSystemPanel(QWidget* window, const QString& title) {
  return QFileDialog::getOpenFileNames(window, title, QString(),
                                       QStringLiteral("GPX, KML, MRK, RUV, JSON, CSV (*.gpx *.kml *.mrk *.ruv *.json *.csv "
                                                      "*.GPX *.KML *.MRK *.RUV *.JSON *.CSV);;* (*)"));
}

}  // namespace

FileOpenHandler::FileOpenHandler(QObject* parent)
    : QObject(parent), files_(platform::kFileOpenChannel), chooser_(chooseWithSystemPanel) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kFileOpenChannel, [this](const std::string& method, const nlohmann::json& arguments) {
        return handleCall(method, arguments);
      });
}

FileOpenHandler::~FileOpenHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(platform::kFileOpenChannel, {});
}

QCoro::Task<nlohmann::json> FileOpenHandler::handleCall(const std::string& method, const nlohmann::json& arguments) {
  if (method != "openPanel") throw platform::NotImplemented();
  QString title;
  if (arguments.is_object() && arguments.contains("title") && arguments["title"].is_string()) {
    title = QString::fromStdString(arguments["title"].get<std::string>());
  }
  const QStringList chosen = chooser_(qobject_cast<QWidget*>(parent()), title);
  for (const QString& path : chosen) open(path);
  co_return nlohmann::json(chosen.size());
}

void FileOpenHandler::open(const QString& path) {
  const std::string absolute = QFileInfo(path).absoluteFilePath().toStdString();
  files_.send({{"path", absolute}});
}

void FileOpenHandler::openRequest(const QStringList& paths) {
  QStringList absolute;
  for (const QString& path : paths) absolute.append(QFileInfo(path).absoluteFilePath());
  if (ExternalFileHandler::handleOpenFiles(absolute)) return;
  for (const QString& path : absolute) open(path);
}

void FileOpenHandler::openArguments(const QStringList& arguments) {
  QStringList files;
  for (const QString& argument : arguments) {
    // Options (Qt's own, "-platform" and the like) and their values are no files.
    if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isFile()) continue;
    files.append(argument);
  }
  if (!files.isEmpty()) openRequest(files);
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
  QStringList files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files.append(url.toLocalFile());
  }
  if (!files.isEmpty()) openRequest(files);
}

bool FileOpenHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    const QString file = static_cast<QFileOpenEvent*>(event)->file();
    if (!file.isEmpty()) {
      openRequest({file});
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orvane::host
