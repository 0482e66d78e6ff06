#pragma once

#include <QWidget>
#include <functional>

#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

class QLabel;

namespace orvane::planning {

class BracketLadder;
class BracketPlanSummary;

// "5× · 1.0 EV apart · 4.0 EV range": a bracket's frames, step and span.
QString bracketPlanText(const QObject* context, const EclipseBracketSpec& bracket);

// The column titles over the rows: a space over the rows' picture column,
// then EV, Shutter, Aperture and ISO over the four cells.
class EclipseExposureTableHeader : public QWidget {
 public:
  explicit EclipseExposureTableHeader(QWidget* parent = nullptr);
  // The titles, in order.
  QStringList titles() const;
};

// One row of the exposure table and of the schedule page: the picture
// column (`disc`, may be null: the column stays empty), then the label with
// its sub-label, the clock time, and the EV and the settings as four cells,
// or with a bracket of several frames the EV span it covers; the current row
// on the soft accent, the settings that change from the row before in the
// accent, a row with the body down dashed out and marked. Under a bracket its
// summary toggles the ladder of its frames (listed when the row has the
// bracket's reference exposure). Tapping the row elsewhere runs `onTap`.
class EclipseExposureRowView : public QWidget {
 public:
  struct Inputs {
    EclipseExposureRow row;
    bool current = false;
    RowChangeFlags changes;
    QWidget* disc = nullptr;
    bool bracketsOn = false;
    int bracketShots = 0;
    bool expanded = false;
    // A filled dot before the time: the schedule page's row at the window's
    // anchor instant.
    bool marked = false;
    // The settings really applied to the camera for the row, when known.
    std::optional<common::ExposureSetting> applied{};
    // Run from inside the row's own event: a rebuild of the list must wait.
    std::function<void()> onTap{};
    // A tap on the bracket summary.
    std::function<void()> onToggleExpanded{};
  };
  explicit EclipseExposureRowView(const Inputs& inputs, QWidget* parent = nullptr);

  bool current() const { return current_; }
  bool marked() const { return marked_; }
  // The label followed by " · " and the sub-label; empty (and hidden)
  // without a label.
  QString titleText() const;
  // Whether the ladder of the bracket's frames is shown.
  bool expanded() const { return ladder_ != nullptr; }
  QString shutterText() const;
  QString apertureText() const;
  QString isoText() const;
  // The bracket's EV span, empty when the row shows its settings instead.
  QString evRangeText() const;
  // The applied settings and their distance from the plan, empty without
  // one or when they match the plan.
  QString appliedText() const;
  // The bracket summary that opens and closes the ladder; null without a
  // bracket to show.
  QWidget* bracketToggle() const { return bracketToggle_; }
  QString summaryText() const;
  // The ladder's lines, "label · value", top to bottom (empty while closed).
  QStringList ladderLines() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:

  bool current_;
  bool marked_;
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
  QLabel* shutter_ = nullptr;
  QLabel* aperture_ = nullptr;
  QLabel* iso_ = nullptr;
  QLabel* evRange_ = nullptr;
  QLabel* applied_ = nullptr;
  QWidget* bracketToggle_ = nullptr;
  BracketPlanSummary* summary_ = nullptr;
  BracketLadder* ladder_ = nullptr;
};

}  // namespace orvane::planning
