#include "host/external_file_handler.h"

#include <QFileInfo>
#include <QUrl>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"

namespace orvane::host {

namespace {

// Not awaited: the application takes the file from "consumeInitialFile" when
// it was not listening yet, so a missing handler is only worth a log line.
QCoro::Task<> sendOpened(std::string channel, nlohmann::json payload) {
  try {
    auto sent = platform::ChannelRegistry::instance().invokeOnApp(std::move(channel), "externalFileOpened",
                                                                  std::move(payload));
    co_await sent;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[external-file] externalFileOpened was not taken: ") + error.what());
  }
}

// The file URL of a local path. A path that starts with "//" names the same
// file as with one slash on this system, but Qt would read the first part
// as the host of a network share.
QUrl localFileUrl(QString path) {
  while (path.startsWith(QLatin1String("//"))) path.remove(0, 1);
  return QUrl::fromLocalFile(path);
}

}  // namespace

ExternalFileHandler::ExternalFileHandler(QObject* parent) : QObject(parent) {
  channel = platform::kExternalFileChannel;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kExternalFileChannel,
      [](const std::string& method, const nlohmann::json& arguments) { return handleCall(method, arguments); });
}

ExternalFileHandler::~ExternalFileHandler() {
  platform::ChannelRegistry::instance().setMethodHandler(platform::kExternalFileChannel, {});
  channel.reset();
  pendingPayload = nullptr;
}

nlohmann::json ExternalFileHandler::filePayload(const QString& path) {
  const QUrl url = localFileUrl(path);
  return {{"kind", "ser"},
          {"path", path.toStdString()},
          {"uri", url.toString(QUrl::FullyEncoded).toStdString()},
          {"name", url.fileName().toStdString()},
          {"mimeType", "application/x-ser"}};
}

bool ExternalFileHandler::handleOpenFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    if (QFileInfo(localFileUrl(path).fileName()).suffix().toLower() != QLatin1String("ser")) continue;
    pendingPayload = filePayload(path);
    if (channel) platform::runDetached(sendOpened(*channel, pendingPayload));
    return true;
  }
  return false;
}

QCoro::Task<nlohmann::json> ExternalFileHandler::handleCall(const std::string& method, const nlohmann::json&) {
  if (method == "consumeInitialFile") co_return std::exchange(pendingPayload, nullptr);
  if (method == "closeUri") co_return nlohmann::json();
  throw platform::NotImplemented();
}

}  // namespace orvane::host
