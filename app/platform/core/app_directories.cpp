#include "platform/core/app_directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace orvane::platform {
namespace {

std::filesystem::path ensureDirectory(QStandardPaths::StandardLocation location, const QString& suffix = {}) {
  QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) {
    throw std::runtime_error("no writable location for " +
                             QStandardPaths::displayName(location).toStdString());
  }
  if (!suffix.isEmpty()) path = QDir(path).filePath(suffix);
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

// The system temp folder is shared, so the app works in a subfolder of its own.
std::filesystem::path temporaryDirectory() {
  return ensureDirectory(QStandardPaths::TempLocation, QCoreApplication::applicationName());
}

}  // namespace orvane::platform
