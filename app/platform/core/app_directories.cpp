#include "platform/core/app_directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

namespace orvane::platform {
namespace {

std::filesystem::path ensureDirectory(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) {
    throw std::runtime_error("no writable location for " +
                             QStandardPaths::displayName(location).toStdString());
  }
  if (!QDir().mkpath(path)) {
    throw std::runtime_error("cannot create directory " + path.toStdString());
  }
  return std::filesystem::path(path.toStdString());
}

}  // namespace

void initApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
  QCoreApplication::setApplicationName(QStringLiteral("Orvane Zuzur"));
}

std::filesystem::path supportDirectory() { return ensureDirectory(QStandardPaths::AppDataLocation); }

std::filesystem::path documentsDirectory() { return ensureDirectory(QStandardPaths::DocumentsLocation); }

std::filesystem::path cachesDirectory() { return ensureDirectory(QStandardPaths::CacheLocation); }

// The system temp folder is shared with other users, who could make a folder
// of a known name first or plant links in it; so each process makes its own
// folder with a random name, readable by this user only (mkdtemp, 0700), and
// removes it at exit.
std::filesystem::path temporaryDirectory() {
  static const QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QCoreApplication::applicationName() + "-XXXXXX"));
  if (!folder.isValid()) {
    throw std::runtime_error("cannot create a private temporary folder: " + folder.errorString().toStdString());
  }
  return std::filesystem::path(folder.path().toStdString());
}

}  // namespace orvane::platform
