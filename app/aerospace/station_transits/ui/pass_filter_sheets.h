#pragma once

#include <QWidget>
#include <functional>
#include <set>

#include "aerospace/station_transits/core/pass_altitude_band.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"

class QVBoxLayout;

namespace orvane::aerospace {

// The sheet of the times of day: one check row per category and Done, which
// closes the sheet and stores the choice (all three when none is checked).
// Its view is built once it has a parent or is first shown (a sheet's builder
// makes it before it stands in the window).
class PassTimeOfDaySheet : public QWidget {
 public:
  PassTimeOfDaySheet(std::set<PassTimeOfDay> current, std::function<void(std::set<PassTimeOfDay>)> store,
                     QWidget* parent = nullptr);
  const std::set<PassTimeOfDay>& selection() const { return selection_; }
  void toggle(PassTimeOfDay timeOfDay);
  void done();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  std::set<PassTimeOfDay> selection_;
  std::function<void(std::set<PassTimeOfDay>)> store_;
  QVBoxLayout* rows_ = nullptr;
};

// The sheet of the pass heights: an "all" row, one check row per band and
// Done, which closes the sheet and stores the choice (all four when none).
class PassAltitudeSheet : public QWidget {
 public:
  PassAltitudeSheet(std::set<PassAltitudeBand> current, std::function<void(std::set<PassAltitudeBand>)> store,
                    QWidget* parent = nullptr);
  const std::set<PassAltitudeBand>& selection() const { return selection_; }
  void toggleAll();
  void toggle(PassAltitudeBand band);
  void done();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  std::set<PassAltitudeBand> selection_;
  std::function<void(std::set<PassAltitudeBand>)> store_;
  QVBoxLayout* rows_ = nullptr;
};

// Opens either sheet from `context` the way the passes page does: on the
// background colour with the corner close button, mouse drags scrolling.
void showPassTimeOfDaySheet(const QWidget* context, std::set<PassTimeOfDay> current,
                            std::function<void(std::set<PassTimeOfDay>)> store);
void showPassAltitudeSheet(const QWidget* context, std::set<PassAltitudeBand> current,
                           std::function<void(std::set<PassAltitudeBand>)> store);

}  // namespace orvane::aerospace
