#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_planner/exports/eclipse_export_plan.h"
#include "planning/eclipse_planner/exports/eclipse_exposure_cards.h"
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"
#include "planning/eclipse_planner/reminders/eclipse_row_drawings.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class RowScrollEase;

class EclipseExposureTablePage;

// What the reminders and the exports keep per exposure table page: its
// reminders and the row drawings, which live as long as the page.
class EclipseTablePageExtras : public QObject {
 public:
  explicit EclipseTablePageExtras(EclipseExposureTablePage& page);
  ~EclipseTablePageExtras() override;

  // The page's extras, made on first use; find gives them only once made.
  static EclipseTablePageExtras& of(EclipseExposureTablePage& page);
  static EclipseTablePageExtras* find(const EclipseExposureTablePage& page);

  EclipseReminders& reminders() { return *reminders_; }
  // The drawings for the planning place; made anew when the place moved.
  EclipseRowDrawings& drawings();
  // Scrolls row `index` of the page's list into view (its top at 0.3 of the
  // free height, over 350 ms); false when the row is not built.
  bool scrollToRow(int index);

  // What the exports read of the page now.
  EclipseExportPlan exportPlan() const;
  ExposureCardTexts cardTexts() const;
  // The estimated size of one frame of the selected camera in the capture format.
  double frameMegabytes() const;

 private:
  EclipseExposureTablePage& page_;
  std::unique_ptr<EclipseRowDrawings> drawings_;
  std::pair<double, double> drawingsPlace_;
  std::unique_ptr<EclipseReminders> reminders_;
  std::unique_ptr<RowScrollEase> scrollEase_;
};

// The countdown dialog of the bell: the explanation, Rehearse on the left,
// Cancel and Start on the right; its texts from `texts`' view tree.
class CountdownDialog : public QWidget {
 public:
  explicit CountdownDialog(const QObject* texts, QWidget* parent = nullptr);
};
QCoro::Task<CountdownChoice> askCountdown(const QWidget* context);

// The column beside a row: the row's drawing in a 43.2 px box and "alt" with
// the body's altitude (in the danger colour below the horizon), 54 px wide.
class EclipseRowDiscColumn : public QWidget {
 public:
  EclipseRowDiscColumn(EclipseTablePageExtras& extras, std::int64_t rowMs, bool belowHorizon,
                       QWidget* parent = nullptr);
  QString altitudeText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EclipseTablePageExtras& extras_;
  std::int64_t rowMs_;
  bool belowHorizon_;
  QString altitude_;
  // A lunar drawing is redrawn once the Moon picture has arrived.
  platform::ListenerHandle textureListener_;
};

// Fills the exposure table page's bell, export button, row columns, row
// actions and solar filter picker with the reminders and the exports.
void installEclipseTablePageExtras();

}  // namespace orvane::planning
