#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "aerospace/corridors/core/corridor_transit_windows.h"
#include "base/zone_rules.h"

class QLabel;

namespace orvane::aerospace {

// One transit window of the transit windows page: "Sun: 06:10–06:24" in the
// corridor observer's zone (24-hour clock whatever the user's setting), the
// corridor's number and, unless `hideRate` (a truncated analysis), its
// busiest historical flow during the window.
class TransitWindowRow : public QWidget {
 public:
  TransitWindowRow(const CorridorTransitWindow& window, const std::shared_ptr<const base::IanaZone>& zone,
                   bool hideRate, QWidget* parent = nullptr);

  QString windowText() const;
  QString corridorText() const;
  // Empty when the rate is hidden.
  QString rateText() const;

 private:
  QLabel* window_ = nullptr;
  QLabel* corridor_ = nullptr;
  QLabel* rate_ = nullptr;
};

// The sort choice of the transit windows page: a drop-down row "Sort" that
// shows "By Time" or "By Traffic" and opens a choice sheet of the two
// (traffic first); the choice goes to `onChange`.
class TransitWindowSortControl : public QWidget {
 public:
  TransitWindowSortControl(bool sortByTime, std::function<void(bool sortByTime)> onChange, QWidget* parent = nullptr);

  QString valueText() const;
  // Opens the choice sheet (what a tap does).
  void openChoices();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool sortByTime_;
  std::function<void(bool)> onChange_;
  QLabel* value_ = nullptr;
};

}  // namespace orvane::aerospace
