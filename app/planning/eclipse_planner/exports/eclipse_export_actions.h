#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_planner/exports/eclipse_exposure_cards.h"
#include "planning/eclipse_planner/exports/eclipse_export_plan.h"
#include "planning/eclipse_planner/exports/ui/eclipse_export_sheet.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QLabel;
class QProgressBar;

namespace orvane::planning {

// The exports of the table page `page`. Each shares its files with "Auto
// Shoot" as the text (saving them where the platform cannot share files),
// plays the success tick once shared, and shows "Could not export the
// exposure guide." for 4 s on any failure.

// The readable (with a byte-order mark) or raw exposure CSV.
QCoro::Task<> exportExposureCsv(const QWidget* page, EclipseExportPlan plan, bool raw);

// The schedule CSV of the planned shots, after the confirmation; "No shots to
// export for this eclipse." for 4 s when there are none. `frameMegabytes` is
// the estimated size of one frame.
QCoro::Task<> exportScheduleCsv(const QWidget* page, EclipseExportPlan plan, double frameMegabytes);

// The PNG cards, one per page of rows, while a progress sheet shows which is
// being drawn; the sheet closes exactly once, whatever happens.
QCoro::Task<> exportExposureCards(const QWidget* page, EclipseExportPlan plan, ExposureCardTexts texts,
                                  CardRowPicture picture);

// The progress sheet's content: "Exporting image n of total…" while a total
// is known, else "Image (PNG)", over a bar of done / total.
class ImageExportProgress : public QWidget {
 public:
  ImageExportProgress(std::shared_ptr<platform::ValueNotifier<std::pair<int, int>>> progress, const QObject* texts,
                      QWidget* parent = nullptr);
  QString text() const;

 private:
  void refresh();
  std::shared_ptr<platform::ValueNotifier<std::pair<int, int>>> progress_;
  QPointer<const QObject> texts_;
  platform::ListenerHandle listener_;
  QLabel* label_ = nullptr;
  QProgressBar* bar_ = nullptr;
};

}  // namespace orvane::planning
