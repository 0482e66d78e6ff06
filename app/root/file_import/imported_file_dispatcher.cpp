#include "root/file_import/imported_file_dispatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "aerospace/rockets/ui/track_import_sheet.h"
#include "common/archive/imported_document.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/ui/gpx_kml_file_import.h"
#include "map/state/rocket_launch_view.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/file_import/core/imported_file_type.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "root/file_import/csv_import_choice.h"
#include "user_data/plans/ui/plan_document_importers.h"
#include "user_data/tracks/track_file_intake.h"

namespace orvane::root {

using planning::ImportedFileType;
using planning::importedFileExtension;
using planning::importedFileType;

namespace {

// Why a file could not be read: the message key that tells the user, and
// the system's own words for the log.
struct FileReadError : std::runtime_error {
  FileReadError(const char* reasonKey, const std::string& detail) : std::runtime_error(detail), reasonKey(reasonKey) {}
  const char* reasonKey;
};

FileReadError tooLarge() {
  return FileReadError("efi_reason_too_large",
                       "larger than " + std::to_string(kMaxImportedFileBytes / (1024 * 1024)) + " MB");
}

// Opens the file for reading; refuses one larger than an import reads.
void openImportedFile(QFile& file) {
  if (!file.open(QIODevice::ReadOnly)) throw FileReadError("efi_reason_cannot_open", file.errorString().toStdString());
  if (file.size() > kMaxImportedFileBytes) throw tooLarge();
}

std::string readImportedFile(const QString& path) {
  QFile file(path);
  openImportedFile(file);
  // Read straight into the text the import keeps: a large file is never held twice.
  std::string text;
  text.reserve(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)));
  char buffer[1 << 16];
  for (;;) {
    const qint64 read = file.read(buffer, sizeof buffer);
    if (read < 0) throw FileReadError("efi_reason_cannot_open", file.errorString().toStdString());
    if (read == 0) break;
    text.append(buffer, static_cast<std::size_t>(read));
    if (static_cast<long long>(text.size()) > kMaxImportedFileBytes) throw tooLarge();
  }
  return text;
}

// Says that the file at `path` could not be read, and why.
void tellUnreadable(const QPointer<QWidget>& view, const std::string& path, const std::string& shownName,
                    const char* reasonKey, const std::string& detail) {
  platform::logLine("[file import] cannot read " + path + ": " + detail);
  if (!view) return;
  const std::string reason = common::viewMessage(view, reasonKey).toStdString();
  common::showSnackMessage(view, common::viewMessage(view, "efi_file_unreadable", {{"file", shownName}, {"reason", reason}}));
}

// Says that importing the file at `path` failed, when it did.
void tellImportFailure(const QPointer<QWidget>& view, const std::string& path, const std::optional<std::string>& failure) {
  if (!failure) return;
  platform::logLine("[file import] importing " + path + " failed: " + *failure);
  if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_import_failed", {{"error", *failure}}));
}

// A GPX or KML file is read from the disk by each pass of its import, never
// held whole; it is reported as every file is.
QCoro::Task<> importMapDataFileAt(QWidget* context, std::string path, std::string shownName) {
  QPointer<QWidget> view(context);
  std::optional<std::string> failure;
  try {
    auto opening = platform::runInBackground([path] { return common::ImportedDocument::file(path); });
    common::ImportedDocument document = co_await std::move(opening);
    if (!view) co_return;
    co_await map::importMapDataFile(view, std::move(document));
  } catch (const common::ImportedDocumentError& error) {
    const char* reasonKey = error.kind() == common::ImportedDocumentErrorKind::tooLarge ? "efi_reason_too_large"
                                                                                         : "efi_reason_cannot_open";
    tellUnreadable(view, path, shownName, reasonKey, error.what());
    co_return;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  tellImportFailure(view, path, failure);
}

}  // namespace

QCoro::Task<> dispatchImportedFile(QWidget* context, std::string path) {
  QPointer<QWidget> view(context);
  const QString filePath = QString::fromStdString(path);
  const std::string shownName = QFileInfo(filePath).fileName().toStdString();
  const std::string mediaType = QFileInfo(filePath).suffix().isEmpty()
                                    ? QMimeDatabase().mimeTypeForFile(filePath).name().toStdString()
                                    : std::string();
  const ImportedFileType type = importedFileType(importedFileExtension(path, mediaType));
  if (type == ImportedFileType::unsupported) {
    // Said without reading the file.
    co_await dispatchFileImport(view, {shownName, std::string(), mediaType});
    co_return;
  }
  if (type == ImportedFileType::mapData) {
    co_await importMapDataFileAt(view, path, shownName);
    co_return;
  }

  // Marker files and plan documents are read as they come by their importers, never whole.
  const bool document = type == ImportedFileType::markers || type == ImportedFileType::planDocument;
  auto reading = platform::runInBackground([filePath, document] {
    if (!document) return readImportedFile(filePath);
    QFile file(filePath);
    openImportedFile(file);
    return std::string();
  });
  std::string text;
  try {
    text = co_await std::move(reading);
  } catch (const FileReadError& error) {
    tellUnreadable(view, path, shownName, error.reasonKey, error.what());
    co_return;
  }
  if (!view) co_return;
  std::optional<std::string> failure;
  try {
    if (type == ImportedFileType::markers) {
      co_await user_data::importMarkerFileAt(view, shownName, std::filesystem::u8path(path));
    } else if (type == ImportedFileType::planDocument) {
      co_await user_data::importPlanDocumentAt(view, shownName, std::filesystem::u8path(path));
    } else {
      co_await dispatchFileImport(view, {shownName, std::move(text), mediaType});
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  tellImportFailure(view, path, failure);
}

QCoro::Task<> dispatchFileImport(QWidget* context, planning::ExternalFileContent content) {
  QPointer<QWidget> view(context);
  const std::string shownName = content.name;
  const std::string extension = importedFileExtension(content.name, content.mimeType);
  const ImportedFileType type = importedFileType(extension);
  const auto tell = [&](const char* key, common::MessageArguments arguments) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, key, arguments));
  };
  if (type == ImportedFileType::unsupported) {
    platform::logLine("[file import] unsupported file type: " + shownName);
    tell("efi_unsupported_type", {{"file", shownName}});
    co_return;
  }
  std::string text = std::move(content.text);
  if (!view) co_return;
  if (type == ImportedFileType::markers) {
    co_await user_data::importMarkerFile(view, shownName, std::move(text));
    co_return;
  }
  if (type == ImportedFileType::planDocument) {
    co_await user_data::importPlanDocument(view, shownName, std::move(text));
    co_return;
  }
  std::optional<CsvImportChoice> csvChoice;
  if (type == ImportedFileType::csv) {
    csvChoice = co_await chooseCsvImport(view);
    if (!view || !csvChoice) co_return;
  }
  if (csvChoice == CsvImportChoice::rocketTrajectory) {
    co_await aerospace::importRocketTrajectoryFile(view, std::move(text));
    // Shown on the home map: the ephemeris page opens its rocket launches panel.
    if (map::rocketLaunchShown().value()) {
      planning::EphemerisSlots::instance().embedCardRequest.setValue(planning::EphemerisEmbedCard::rocketLaunch);
    }
    co_return;
  }
  if (type == ImportedFileType::json || type == ImportedFileType::csv) {
    auto importing = user_data::importTrackFile(view, shownName, std::move(text));
    co_await std::move(importing);
    co_return;
  }
  auto importing = map::importMapDataFile(view, shownName, std::move(text));
  co_await std::move(importing);
}

}  // namespace orvane::root
