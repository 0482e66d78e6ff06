#pragma once

#include <QWidget>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/exposure/multi_day_sequence_state.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;
class QVBoxLayout;

namespace orvane::planning {

// The label of a sequence's length in days: the quick ranges by name (1 week,
// 15 days, 1 month, 6 months, 1 year), any other count as "md_days_count".
QString multiDayRangeLabel(const QObject* context, int dayCount);

// The multi-day sequence card, standalone: the body, planet, range, dates,
// step and time-of-day choosers, the count of positions with its summary,
// the ephemeris list and the date-label switch. While shown it follows the
// planning clock and place.
class MultiDaySequencePage : public QWidget {
 public:
  explicit MultiDaySequencePage(QWidget* parent = nullptr);

  MultiDaySequenceState& state() { return state_; }
  // The positions of the last build and the summary shown.
  const std::vector<DayPosition>& positions() const { return positions_; }
  const QString& summary() const { return summary_; }
  // Null until the page first shows.
  QAbstractButton* listButton() const { return listButton_; }
  // Opens the ephemeris list of the positions.
  QCoro::Task<> openList();
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QAbstractButton* pill(const QString& text, const char* name, const char* icon,
                       std::function<QCoro::Task<>()> action);
  QString bodyTitle() const;
  QCoro::Task<> chooseBody();
  QCoro::Task<> choosePlanet();
  QCoro::Task<> chooseRange();
  QCoro::Task<> chooseStep();
  QCoro::Task<> chooseTime();
  QCoro::Task<> chooseDate(bool start);

  MultiDaySequenceState state_;
  QVBoxLayout* body_ = nullptr;
  QAbstractButton* listButton_ = nullptr;
  std::vector<DayPosition> positions_;
  QString summary_;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
};

}  // namespace orvane::planning
