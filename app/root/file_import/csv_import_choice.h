#pragma once

#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

namespace orvane::root {

// What an opened CSV file is imported as.
enum class CsvImportChoice { track, rocketTrajectory };

// The sheet that asks it: a track to fly at any time, or a launch's rocket
// trajectory. None when dismissed.
QCoro::Task<std::optional<CsvImportChoice>> chooseCsvImport(QWidget* context);

// The sheet's content; a row's tap closes it with "track" or "rocket".
QWidget* buildCsvImportChoice(const QWidget* context);

}  // namespace orvane::root
