#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/eclipse_export_plan.h"

class QWidget;

namespace orvane::planning {

// The readable exposure CSV of the lines: each time in the display zone,
// "EV " with one decimal, the shutter as the app writes it (" s" after a
// fraction), "f/" and the f-number, "ISO " and the ISO.
std::string buildReadableExposureCsv(std::span<const ExposureCsvLine> lines);

// The exposure CSV of the plan's rows, raw (epoch times, plain numbers) or
// readable.
std::string buildExposureCsv(const EclipseExportPlan& plan, bool raw);

// The plan's file names, dated in the display zone.
std::string exposureCsvFileName(const EclipseExportPlan& plan, bool raw);
std::string scheduleCsvFileName(const EclipseExportPlan& plan);
std::string exposureImageFileName(const EclipseExportPlan& plan, int index, int count);

// One exported file: its name, MIME type and bytes.
struct ExportFile {
  QString fileName;
  QString mimeType;
  QByteArray bytes;
};

// Writes each file into `folder` through a temporary file that is renamed
// once complete, so a failed write leaves neither a part file nor a changed
// old one. Answers the paths written; throws std::runtime_error naming the
// file and the reason at the first failure (files written before it stay).
std::vector<std::string> writeExportFiles(const std::string& folder, const std::vector<ExportFile>& files);

// Shares the files with `title` as the text; where the platform cannot hand
// files on, offers a save instead (a save panel for one file, a folder for
// several). Answers false when the user cancelled. Failures reach the caller.
QCoro::Task<bool> shareExportFiles(const QWidget* context, QString title, std::vector<ExportFile> files);

}  // namespace orvane::planning
