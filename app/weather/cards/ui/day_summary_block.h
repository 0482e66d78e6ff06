#pragma once

#include <QLabel>

#include "weather/cards/ui/sky_state_view.h"

namespace orvane::weather {

// The left block of the Day overview card, from the timeline its view tree
// provides: the date with its weekday, sunrise to sunset in very large type,
// the length of the day, and up to five short notes on the day's light and
// night in the order of the day (evening golden and blue hour, the night's
// start and end, its first Milky-Way event), joined by commas. While the view
// tree stands at no place: the date, and under it that the location is not
// available.
class DaySummaryBlock : public SkyStateView {
 public:
  static constexpr int kMaxNotes = 5;

  explicit DaySummaryBlock(QWidget* parent = nullptr);

  QLabel* notes() const { return notes_; }
  QLabel* title() const { return title_; }
  QLabel* headline() const { return headline_; }
  QLabel* footer() const { return footer_; }

 protected:
  void timelineChanged() override;
  void positionsChanged() override {}

 private:
  QLabel* notes_;
  QLabel* title_;
  QLabel* headline_;
  QLabel* footer_;
};

}  // namespace orvane::weather
