#pragma once

#include <QWidget>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

class QLabel;

namespace orvane::planning {

// The column titles over the rows: Phase, EV, Shutter, Aperture, ISO.
class EclipseExposureTableHeader : public QWidget {
 public:
  explicit EclipseExposureTableHeader(QWidget* parent = nullptr);
};

// One row of the exposure table: the phase label and clock time, the EV and
// the settings; the current row in the accent, the settings that change from
// the row before in bold, a row with the body down dimmed. `disc` (may be
// null) goes at the start.
class EclipseExposureRowView : public QWidget {
 public:
  struct Inputs {
    EclipseExposureRow row;
    bool current = false;
    RowChangeFlags changes;
    QWidget* disc = nullptr;
  };
  explicit EclipseExposureRowView(const Inputs& inputs, QWidget* parent = nullptr);

  bool current() const { return current_; }
  QString labelText() const;
  QString shutterText() const;
  QString apertureText() const;
  QString isoText() const;

 private:
  bool current_;
  QLabel* label_ = nullptr;
  QLabel* shutter_ = nullptr;
  QLabel* aperture_ = nullptr;
  QLabel* iso_ = nullptr;
};

}  // namespace orvane::planning
