#include "root/file_import/imported_file_dispatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/ui/gpx_kml_file_import.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "root/file_import/core/imported_file_type.h"

namespace orvane::root {
namespace {

// Why a file could not be read, in words for the message.
struct FileReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string readImportedFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw FileReadError(file.errorString().toStdString());
  if (file.size() > kMaxImportedFileBytes) {
    throw FileReadError("larger than " + std::to_string(kMaxImportedFileBytes / (1024 * 1024)) + " MB");
  }
  const QByteArray bytes = file.read(kMaxImportedFileBytes + 1);
  if (bytes.size() > kMaxImportedFileBytes) {
    throw FileReadError("larger than " + std::to_string(kMaxImportedFileBytes / (1024 * 1024)) + " MB");
  }
  if (file.error() != QFileDevice::NoError) throw FileReadError(file.errorString().toStdString());
  return bytes.toStdString();
}

}  // namespace

QCoro::Task<> dispatchImportedFile(QWidget* context, std::string path) {
  QPointer<QWidget> view(context);
  const QString filePath = QString::fromStdString(path);
  const std::string shownName = QFileInfo(filePath).fileName().toStdString();
  const std::string mediaType = QFileInfo(filePath).suffix().isEmpty()
                                    ? QMimeDatabase().mimeTypeForFile(filePath).name().toStdString()
                                    : std::string();
  const std::string extension = importedFileExtension(path, mediaType);
  const ImportedFileType type = importedFileType(extension);
  const auto tell = [&](const char* key, common::MessageArguments arguments) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, key, arguments));
  };
  if (type == ImportedFileType::unsupported) {
    platform::logLine("[file import] unsupported file type: " + path);
    tell("efi_unsupported_type", {{"file", shownName}});
    co_return;
  }
  if (type != ImportedFileType::mapData) {
    // Markers, plan documents, JSON and CSV files have no import in this build.
    platform::logLine("[file import] no import for " + extension + " files: " + path);
    tell("efi_import_not_available", {{"file", shownName}});
    co_return;
  }

  auto reading = platform::runInBackground([filePath] { return readImportedFile(filePath); });
  std::string text;
  try {
    text = co_await std::move(reading);
  } catch (const FileReadError& error) {
    platform::logLine("[file import] cannot read " + path + ": " + error.what());
    tell("efi_file_unreadable", {{"file", shownName}, {"reason", std::string(error.what())}});
    co_return;
  }
  if (!view) co_return;
  auto importing = map::importMapDataFile(view, path, std::move(text));
  co_await std::move(importing);
}

}  // namespace orvane::root
