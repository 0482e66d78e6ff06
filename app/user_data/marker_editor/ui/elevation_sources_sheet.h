#pragma once

#include <qcoro/qcorotask.h>

#include <QAbstractButton>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"

class QLabel;
class QProgressBar;

namespace orvane::user_data {

// One row of the sheet: the reading's label and its height with two
// decimals in the user's unit (tabular figures), or "—"; both in the text
// colour with a height, dimmed and not tappable without one; on the
// accentSoft tile when its source is the chosen one.
class ElevationSourceRow : public QAbstractButton {
 public:
  // `messagesFrom` gives the language (a sheet is built before it has a parent).
  ElevationSourceRow(const common::ElevationReading& reading, bool selected, const QObject* messagesFrom,
                     QWidget* parent = nullptr);
  const common::ElevationReading& reading() const { return reading_; }
  bool isSelected() const { return selected_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* heightLabel() const { return height_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  common::ElevationReading reading_;
  bool selected_;
  QLabel* title_ = nullptr;
  QLabel* height_ = nullptr;
};

// The sheet headed "Elevation sources" (ElevationSourceSheet): a thin
// progress bar while a lookup runs, then one row per reading in the order of
// the elevation sources (the terrain setting's source first, the built-in
// sources always, the online providers that answered). A tap on an enabled
// row closes the sheet with that reading. Built once; it does not follow
// later readings.
class ElevationSourcesSheet : public QWidget {
 public:
  // The texts are in the language of the messages above `messagesFrom`.
  ElevationSourcesSheet(const std::vector<common::ElevationReading>& readings, bool loading,
                        std::optional<common::ElevationSource> current, const QObject* messagesFrom,
                        QWidget* parent = nullptr);
  const std::vector<ElevationSourceRow*>& rows() const { return rows_; }
  QProgressBar* progressBar() const { return progress_; }

 private:
  std::vector<ElevationSourceRow*> rows_;
  QProgressBar* progress_ = nullptr;
};

// Shows the sheet over `context` as a bottom sheet with top corners of 16;
// the reading tapped, none when closed otherwise.
QCoro::Task<std::optional<common::ElevationReading>> showElevationSourcesSheet(
    const QWidget* context, std::vector<common::ElevationReading> readings, bool loading,
    std::optional<common::ElevationSource> current);

}  // namespace orvane::user_data
