/*
 * Reads a whole file or Qt resource into a string, keeping zero bytes; `failure` is written only
 * when opening fails, and is otherwise left as it was.
 */
#include "platform/core/packaged_asset.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvane::platform {

std::optional<std::string> readPackagedFile(const std::string& path, std::string& failure) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    failure = file.errorString().toStdString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace orvane::platform
