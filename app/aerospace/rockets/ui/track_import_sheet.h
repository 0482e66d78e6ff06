#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_track_rows.h"

class QPlainTextEdit;

namespace orvane::aerospace {

// The channel and method of the platform's CSV file picker; the desktop
// answers neither.
inline constexpr const char* kFileImportChannel = "orvanelive/file_import";
inline constexpr const char* kPickCsvMethod = "pickCsv";

// The trajectory import sheet of a launch: choose a CSV file, or paste its
// text. A tap closes the sheet and then runs the chosen import.
QCoro::Task<> showTrackImportSheet(QWidget* context, RocketLaunch launch);

// The paste sheet's content: the title, a text field of 4 to 8 lines bound to
// `field`, Cancel (closes with false) and Import (closes with true).
QWidget* buildTrajectoryPasteSheet(QWidget* context, QPlainTextEdit* field);

// Reads the clipboard into the paste sheet; Import reads the field's text.
QCoro::Task<> pasteRocketTrajectory(QWidget* context, RocketLaunch launch);
// Asks the platform's file picker for a CSV; on the desktop the call fails
// and the user is pointed to the paste action.
QCoro::Task<> pickRocketTrajectoryFile(QWidget* context, RocketLaunch launch);
// Imports an opened CSV file as a launch's trajectory: the launch is picked
// from the upcoming list, the track stored by its stage, the count told, and
// the launch's visibility opened. A file that is no trajectory is told; a list
// that cannot be loaded, a dismissed picker or a closed view end it quietly.
QCoro::Task<> importRocketTrajectoryFile(QWidget* context, std::string text);

// Stores the track under its stage role and says how many points came in;
// no track: the file could not be read.
QCoro::Task<> finishRocketTrackImport(QWidget* context, RocketLaunch launch, std::optional<TrackRows> track);

}  // namespace orvane::aerospace
