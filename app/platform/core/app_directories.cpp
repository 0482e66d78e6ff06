#include "platform/core/app_directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace orvane::platform {
namespace {

QString writableLocation(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) {
    throw std::runtime_error("no writable location for " +
                             QStandardPaths::displayName(location).toStdString());
  }
  return path;
}

std::filesystem::path ensureDirectory(QStandardPaths::StandardLocation location) {
  const QString path = writableLocation(location);
  if (!QDir().mkpath(path)) {
    throw std::runtime_error("cannot create directory " + path.toStdString());
  }
  return std::filesystem::path(path.toStdString());
}

}  // namespace

// The mode is set after mkdir, so the process's umask cannot widen it.
std::filesystem::path ensurePrivateDirectory(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path at = path; !at.empty(); at = at.parent_path()) {
    std::error_code error;
    if (std::filesystem::exists(at, error)) break;
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (::mkdir(folder->c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::runtime_error("cannot create directory " + folder->string() + ": " + std::strerror(errno));
    }
    if (::chmod(folder->c_str(), 0700) != 0) {
      throw std::runtime_error("cannot restrict directory " + folder->string() + ": " + std::strerror(errno));
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) throw std::runtime_error("not a directory: " + path.string());
  return path;
}

void initApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
  QCoreApplication::setApplicationName(QStringLiteral("Orvane Zuzur"));
}

// It holds the user's markers, plans and the credentials backup, so the
// folders it makes are private.
std::filesystem::path userDataSubdirectory(std::initializer_list<std::string_view> parts) {
  std::filesystem::path folder = supportDirectory() / "user_data";
  for (const std::string_view part : parts) folder /= std::filesystem::path(std::string(part));
  return ensurePrivateDirectory(folder);
}

// Caches may hold what the user looked at (tiles of a place), so they are private too.
std::filesystem::path appCacheSubdirectory(std::initializer_list<std::string_view> parts) {
  std::filesystem::path folder = supportDirectory() / "cache";
  for (const std::string_view part : parts) folder /= std::filesystem::path(std::string(part));
  return ensurePrivateDirectory(folder);
}

std::filesystem::path supportDirectory() {
  return ensurePrivateDirectory(writableLocation(QStandardPaths::AppDataLocation).toStdString());
}

std::filesystem::path documentsDirectory() { return ensureDirectory(QStandardPaths::DocumentsLocation); }

// Caches hold what the user looked at, so their folders are private too.
std::filesystem::path cachesDirectory() {
  return ensurePrivateDirectory(writableLocation(QStandardPaths::CacheLocation).toStdString());
}

// The system temp folder is shared with other users, who could make a folder
// of a known name first or plant links in it; so each process makes its own
// folder with a random name, readable by this user only (mkdtemp, 0700), and
// removes it at exit.
std::filesystem::path temporaryDirectory() {
  static std::mutex guard;
  static std::unique_ptr<QTemporaryDir> folder;
  const std::lock_guard lock(guard);
  // A long-running process can outlive its folder (a temporary-files cleaner,
  // or a TMPDIR that was itself removed): a missing folder is made again.
  if (!folder || !QFileInfo::exists(folder->path())) {
    folder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QCoreApplication::applicationName() + "-XXXXXX"));
    if (!folder->isValid()) {
      const std::string reason = folder->errorString().toStdString();
      folder.reset();
      throw std::runtime_error("cannot create a private temporary folder: " + reason);
    }
  }
  return std::filesystem::path(folder->path().toStdString());
}

}  // namespace orvane::platform
