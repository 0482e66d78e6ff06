#pragma once

#include <QWidget>
#include <functional>

#include "camera/capture/core/capture_run_summary.h"

namespace orvane::camera {

// How a finished run went, for its icon and colour.
enum class CaptureRunOutcome {
  failed,   // an error message: error outline, bad colour
  partial,  // missed shots: warning triangle, caution colour
  complete, // check circle, good colour
};
CaptureRunOutcome captureRunOutcome(const CaptureRunSummary& summary);

// Closes the sheet (or page) whose content `content` is.
void closeSheetRoute(QWidget* content);

// The sheet shown when an interval run ends: shots taken, duration, missed
// shots, the run's details and its error. Done runs `onDone`, or closes the
// sheet without one. Texts and formats are those of `textContext` (a view
// of the page that opens the sheet), else of `parent`.
class CaptureRunSummarySheet final : public QWidget {
 public:
  CaptureRunSummarySheet(const CaptureRunSummary& summary, std::function<void()> onDone, QWidget* parent = nullptr,
                         const QObject* textContext = nullptr);
};

// Opens the summary sheet as a bottom sheet over `context`'s page; Done closes it.
void showCaptureRunSummarySheet(QWidget* context, const CaptureRunSummary& summary);

}  // namespace orvane::camera
