/*
 * Turns an export plan into CSV text and file names, and passes finished files to the share sheet
 * or to disk. For a CSV the plan's rows are joined with the altitudes computed for them, expanded
 * into lines and then written in raw or readable form. Sharing comes first; saving is the fallback
 * when the share neither succeeded nor was dismissed. Write errors are thrown and left to the
 * caller.
 */
#include "planning/eclipse_planner/exports/eclipse_exposure_export.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>
#include <stdexcept>

#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/dialogs/file_panels.h"
#include "planning/eclipse_planner/exports/core/eclipse_export_file_names.h"
#include "planning/eclipse_planner/exports/exposure_guide_csv.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {

namespace {

// The peak is moved to the selected zone before its date is used, so the day can differ from the
// UTC one: 23:30 UTC falls on the next day in a zone two hours ahead.
base::ZonedDateTime eclipseDate(const EclipseExportPlan& plan) {
  return platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(plan.eclipseDateMs, true));
}

}  // namespace

// The result has one altitude per row, in row order, which is how exposureCsvLines receives the
// two lists side by side.
std::vector<double> bodyAltitudes(const EclipseExportPlan& plan) {
  std::vector<double> altitudes;
  altitudes.reserve(plan.rows.size());
  for (const EclipseExposureRow& row : plan.rows) {
    const std::int64_t ms = row.time.millisecondsSinceEpoch();
    altitudes.push_back(plan.family == astro::EclipseFamily::solar
                            ? astro::sunAltitudeAt(ms, plan.latitude, plan.longitude)
                            : astro::moonAltitudeAt(ms, plan.latitude, plan.longitude));
  }
  return altitudes;
}

// Lines have the same format as in the exposure guide because both use writeGuideLine; unlike
// buildExposureGuideCsv, this puts no byte-order mark in front.
std::string buildReadableExposureCsv(std::span<const ExposureCsvLine> lines) {
  std::string csv(kExposureCsvHeader);
  csv += '\n';
  for (const ExposureCsvLine& line : lines) {
    writeGuideLine(csv, line.name, line.time.millisecondsSinceEpoch(), line.ev, line.exposure);
  }
  return csv;
}

// Both forms are written from the same lines, so they differ only in how a line is written, not in
// which lines there are.
std::string buildExposureCsv(const EclipseExportPlan& plan, bool raw) {
  const std::vector<double> altitudes = bodyAltitudes(plan);
  const std::vector<ExposureCsvLine> lines = exposureCsvLines(plan.rows, altitudes, plan.bracketsOn, plan.bracketShots);
  return raw ? buildRawExposureCsv(lines) : buildReadableExposureCsv(lines);
}

// This and the two functions below call the overloads that take a family and a date, so the naming
// rules stay there.
std::string exposureCsvFileName(const EclipseExportPlan& plan, bool raw) {
  return exposureCsvFileName(plan.family, eclipseDate(plan), raw);
}

std::string scheduleCsvFileName(const EclipseExportPlan& plan) {
  return scheduleCsvFileName(plan.family, eclipseDate(plan));
}

std::string exposureImageFileName(const EclipseExportPlan& plan, int index, int count) {
  return exposureImageFileName(plan.family, eclipseDate(plan), index, count);
}

std::vector<std::string> writeExportFiles(const std::string& folder, const std::vector<ExportFile>& files) {
  std::vector<std::string> written;
  const QDir dir(QString::fromStdString(folder));
  for (const ExportFile& file : files) {
    const QString path = dir.filePath(file.fileName);
    QSaveFile out(path);
    // The steps run in this order and stop at the first failure. Until commit succeeds the data
    // exists only in the temporary file, which QSaveFile discards when it is destroyed
    // uncommitted.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit()) {
      throw std::runtime_error("could not write " + path.toStdString() + ": " + out.errorString().toStdString());
    }
    written.push_back(path.toStdString());
  }
  return written;
}

QCoro::Task<bool> shareExportFiles(const QWidget* context, QString title, std::vector<ExportFile> files) {
  // The widget may be destroyed while the share is pending, so it is tracked and tested again
  // afterwards.
  const QPointer<const QWidget> view(context);
  platform::services::ShareRequest request{.text = title, .subject = {}, .files = {}};
  for (const ExportFile& file : files) {
    request.files.push_back({.bytes = file.bytes, .path = {}, .mimeType = file.mimeType, .fileName = file.fileName});
  }
  const platform::services::ShareOutcome outcome = co_await platform::services::shareContent(std::move(request));
  if (outcome.status == platform::services::ShareOutcome::Status::success) co_return true;
  // If the page is gone there is nothing left to open a save panel on, so this ends like a
  // cancelled share.
  if (outcome.status == platform::services::ShareOutcome::Status::dismissed || !view) co_return false;
  // This desktop cannot hand files to other applications: they are saved instead.
  if (files.size() == 1) {
    const QByteArray& bytes = files.front().bytes;
    auto saving = common::saveBytesToFile(view, std::vector<unsigned char>(bytes.begin(), bytes.end()),
                                          files.front().fileName.toStdString());
    // No value from the save panel counts as not exported.
    co_return (co_await saving).has_value();
  }
  auto choosing = common::filePanels().chooseFolder(view);
  const std::optional<std::string> folder = co_await choosing;
  if (!folder) co_return false;
  // A failed write throws out of the coroutine to whoever awaits it.
  writeExportFiles(*folder, files);
  co_return true;
}

}  // namespace orvane::planning
