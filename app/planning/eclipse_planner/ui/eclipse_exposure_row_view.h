#pragma once

#include <QWidget>
#include <functional>

#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

class QLabel;
class QToolButton;

namespace orvane::planning {

// "5× · 1.0 EV apart · 4.0 EV range": a bracket's frames, step and span.
QString bracketPlanText(const QObject* context, const EclipseBracketSpec& bracket);

// The column titles over the rows: Phase, EV, Shutter, Aperture, ISO;
// `discWidth` is the width of the rows' picture column they stand over.
class EclipseExposureTableHeader : public QWidget {
 public:
  explicit EclipseExposureTableHeader(int discWidth, QWidget* parent = nullptr);
};

// One row of the exposure table: the phase label and clock time, the EV and
// the settings, or with a bracket of several frames the EV span it covers;
// the current row on the soft accent, the settings that change from the row
// before in the accent, a row with the body down dashed out and marked. `disc` (may be
// null) goes at the start. A row with a note or a bracket of several frames
// has a details button; expanded, it lists the note, the bracket's plan and
// each frame's settings. Tapping the row elsewhere runs `onTap`.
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
    // The settings really applied to the camera for the row, when known.
    std::optional<common::ExposureSetting> applied{};
    // Run from inside the row's own event: a rebuild of the list must wait.
    std::function<void()> onTap{};
    std::function<void()> onToggleExpanded{};
  };
  explicit EclipseExposureRowView(const Inputs& inputs, QWidget* parent = nullptr);

  bool current() const { return current_; }
  bool expanded() const { return details_ != nullptr; }
  QString labelText() const;
  QString shutterText() const;
  QString apertureText() const;
  QString isoText() const;
  // The bracket's EV span, empty when the row shows its settings instead.
  QString evRangeText() const;
  // The applied settings and their distance from the plan, empty without
  // one or when they match the plan.
  QString appliedText() const;
  // The details button, null when the row has nothing to expand.
  QToolButton* expandButton() const { return expand_; }
  // The lines of the expanded part, in order (empty while collapsed).
  QStringList detailLines() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void buildDetails(const Inputs& inputs);

  bool current_;
  std::function<void()> onTap_;
  QLabel* label_ = nullptr;
  QLabel* shutter_ = nullptr;
  QLabel* aperture_ = nullptr;
  QLabel* iso_ = nullptr;
  QLabel* evRange_ = nullptr;
  QLabel* applied_ = nullptr;
  QToolButton* expand_ = nullptr;
  QWidget* details_ = nullptr;
};

}  // namespace orvane::planning
