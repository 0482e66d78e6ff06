#pragma once

#include <QFileInfo>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "planning/file_import/core/external_file_content.h"

class QWidget;

namespace orvane::planning {

// The KML document of a KMZ archive as a file to import: named after the
// archive without its folder and extension, with ".kml", of type
// kKmlMimeType. None for bytes that are no readable ZIP archive or hold no
// KML document (logged with the file name).
std::optional<ExternalFileContent> kmlFileFromKmz(std::string_view fileName, std::string_view archiveBytes);

// The name shown for a file handed in by its address: the last (decoded) path
// segment, else the whole address percent-decoded; "Imported file" when that
// is empty or blank. Not trimmed otherwise.
std::string importedFileName(const QUrl& address);

// The local file at the address's file-system path.
QFileInfo fileForAddress(const QUrl& address);

// The page route name of the SER recording player.
inline constexpr const char* kRecordingPlayerRoute = "camera.recording_player";

// Pushes the recording player page for a recording (its local path or URI),
// the address text it came by and its display name (importedFileName of the
// address when none); completes with the page's result when it closes. Where
// the player is not part of this build, the navigator's page for unknown
// routes says so.
QCoro::Task<nlohmann::json> openRecordingPlayer(QWidget* context, std::string recording, std::string address,
                                                std::optional<std::string> name = std::nullopt);

}  // namespace orvane::planning
