/*
 * Turns archive bytes and addresses from outside into an importable KML content, a display name, a
 * local file or an open player page. The functions share no state; the player page takes its title
 * from the address when no name is given.
 */
#include "planning/file_import/imported_file_routines.h"

#include <stdexcept>

#include "common/archive/kml_from_kmz.h"
#include "planning/file_import/core/external_file_payload.h"
#include "platform/ui/navigator.h"

namespace orvane::planning {

std::optional<ExternalFileContent> kmlFileFromKmz(std::string_view fileName, std::string_view archiveBytes) {
  // Both separators count, so "trips/route.kmz" yields "route.kml"; the extractor still gets the
  // full name for its log.
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::string name = kmlNameOf(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  std::optional<std::string> text = common::kmlTextFromKmz(archiveBytes, fileName.empty() ? "KMZ file" : fileName);
  if (!text) return std::nullopt;
  return ExternalFileContent{name, std::move(*text), std::string(kKmlMimeType)};
}

std::string importedFileName(const QUrl& address) {
  const QString path = address.path(QUrl::FullyDecoded);
  // Decoding comes before the split, so an encoded slash separates too: "a%2Fb.kml" shows as
  // "b.kml".
  const QStringList segments = path.split('/', Qt::SkipEmptyParts);
  const QString name = segments.isEmpty() ? QUrl::fromPercentEncoding(address.toString().toUtf8()) : segments.last();
  if (name.trimmed().isEmpty()) return std::string(kImportedFileName);
  return name.toStdString();
}

QFileInfo fileForAddress(const QUrl& address) {
  // QUrl does not count an address without a scheme as a local file, so its plain path is used.
  return QFileInfo(address.isLocalFile() ? address.toLocalFile() : address.path(QUrl::FullyDecoded));
}

// Parameters are taken by value so that they outlive the wait for the page to close.
QCoro::Task<nlohmann::json> openRecordingPlayer(QWidget* context, std::string recording, std::string address,
                                                std::optional<std::string> name) {
  platform::ui::Navigator* navigator = context ? platform::ui::Navigator::of(context) : nullptr;
  if (!navigator) throw std::runtime_error("no navigator to open the recording player from");
  const std::string shown = name.value_or(importedFileName(QUrl(QString::fromStdString(address))));
  co_return co_await navigator->pushNamed(kRecordingPlayerRoute,
                                          {{"recording", recording}, {"address", address}, {"name", shown}});
}

}  // namespace orvane::planning
