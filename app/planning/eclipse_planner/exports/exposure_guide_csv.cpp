/*
 * Builds the exposure guide, a CSV of the schedule rows in the display zone, and shares it from
 * the page. Each row becomes one line, or one line per bracket member, and writeGuideLine formats
 * them all; the readable exposure CSV uses that function too. The export reads the bracket setting
 * when it runs, and turns every failure into a log line and a short message instead of passing it
 * on.
 */
#include "planning/eclipse_planner/exports/exposure_guide_csv.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/eclipse_exposure_export.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::planning {
namespace {

constexpr std::chrono::milliseconds kMessageDuration{4000};

// "0 EV", else the ASCII sign, |offset| with one decimal and " EV".
std::string offsetText(double offset) {
  // Zero is handled first, as the sign choice below would otherwise give it a minus.
  if (offset == 0) return "0 EV";
  return std::string(offset > 0 ? "+" : "-") + csvFixedNumber(std::fabs(offset), 1) + " EV";
}

// Does nothing once the page has been destroyed, which can happen while a share is pending.
void showMessage(const QPointer<const QWidget>& page, std::string_view key) {
  if (page) common::showSnackMessage(page, common::viewMessage(page, key), {}, kMessageDuration);
}

}  // namespace

void writeGuideLine(std::string& sink, std::string_view name, std::int64_t instantMs, double ev,
                    const ExposureTriple& exposure) {
  std::string shutter = common::formatExposureTime(exposure.shutterSeconds);
  // A slash marks a fraction: "1/250" becomes "1/250 s", while text without a slash is kept as
  // formatted.
  if (shutter.find('/') != std::string::npos) shutter += " s";
  const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(instantMs, true);
  sink += csvNameField(name) + "," + formatCsvDateTime(platform::toSelectedTimeZone(instant)) + ",EV " +
          csvFixedNumber(ev, 1) + "," + shutter + ",f/" + common::formatNumberTrimmed(exposure.fNumber) + ",ISO " +
          std::to_string(exposure.iso) + "\n";
}

std::string buildExposureGuideCsv(const std::vector<EclipseExposureRow>& rows, bool bracketsOn) {
  std::string csv = csvBytes("", true);
  csv += kExposureCsvHeader;
  csv += '\n';
  for (const EclipseExposureRow& row : rows) {
    const std::string name = row.subLabel.value_or("");
    const std::int64_t instantMs = row.time.millisecondsSinceEpoch();
    // With brackets off the row's bracket is dropped here, so every row takes the single-line
    // path.
    const std::optional<EclipseBracketSpec> bracket = bracketsOn ? row.bracket : std::nullopt;
    // Written as a negated comparison, the step test also rejects a step that is not a number.
    if (!bracket || bracket->frames <= 1 || !(bracket->step > 0) || !row.bracketBaseExposure) {
      writeGuideLine(csv, name, instantMs, row.ev, row.exposure);
      continue;
    }
    const ExposureTriple& reference = *row.bracketBaseExposure;
    // Members are counted from the bracket's centre EV; the row's own EV stands in when there is
    // none.
    const double referenceEv = row.bracketCentreEv.value_or(row.ev);
    // The members lie evenly around the reference: 5 frames give k from -2 to 2, darkest first.
    const int half = (bracket->frames - 1) / 2;
    for (int k = -half; k <= half; ++k) {
      const double offset = k * bracket->step;
      ExposureTriple member = reference;
      // A positive offset lengthens the shutter and lowers the EV. With a step of 1 and k = 1, a
      // reference of 1/100 s at EV 12 aims for 1/50 s at EV 11. The shutter is then moved to the
      // nearest listed speed, while the EV keeps the exact offset.
      member.shutterSeconds = common::nearestShutterSpeed(reference.shutterSeconds * std::exp2(offset));
      const std::string label = name.empty() ? offsetText(offset) : name + " " + offsetText(offset);
      writeGuideLine(csv, label, instantMs, referenceEv - offset, member);
    }
  }
  return csv;
}

std::string exposureGuideFileName(std::int64_t firstShotMs) {
  return "exposure_guide_" + std::to_string(firstShotMs) + ".csv";
}

QCoro::Task<> exportExposureGuideCsv(const QWidget* context, std::vector<EclipseExposureRow> rows,
                                     std::optional<std::int64_t> firstShotMs) {
  const QPointer<const QWidget> page(context);
  // An empty schedule gets its own message and is not logged as a failure.
  if (rows.empty()) {
    showMessage(page, "eclipse_schedule_empty");
    co_return;
  }
  try {
    const std::string csv = buildExposureGuideCsv(rows, common::exposureSettings().bracketsOn.value());
    // Thrown inside the try block so that a missing first shot ends in the same log line and
    // message as a failed share.
    if (!firstShotMs) throw std::runtime_error("the shooting window has no shots to name the guide after");
    // Where the platform cannot share files, the user saves the file instead.
    auto sharing = shareExportFiles(page, QString(),
                                    {{QString::fromStdString(exposureGuideFileName(*firstShotMs)),
                                      QStringLiteral("text/csv"), QByteArray::fromStdString(csv)}});
    // The answer is not used: a user who cancels sees no message.
    co_await sharing;
  } catch (...) {
    platform::logLine("[eclipse exports] exposure guide failed: " + platform::describeError(std::current_exception()));
    showMessage(page, "eclipse_exposure_export_failed");
  }
}

}  // namespace orvane::planning
