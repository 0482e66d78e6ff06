#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "map/legend/core/bow_windows.h"

class QHBoxLayout;

namespace orvane::map {

// The window a time row shows, kept by the legend across its rebuilds
// together with the windows it was chosen among.
struct LegendTimeSelection {
  std::optional<std::vector<BowWindow>> windows;
  std::size_t index = 0;
};

// What a time row shows: the windows of the planning day for one kind
// ("rainbow" or "moonbow").
struct LegendTimeRowContent {
  std::string kindId;
  QString title;
  std::vector<BowWindow> windows;
  // The timeline's date; a chip's time is this date plus its minute.
  base::DateTime date;
  // Runs with the wall-clock date-time of a tapped chip.
  std::function<void(const base::DateTime&)> onChoose;
  // The minute of the day of the planning time when it falls on the date.
  std::optional<int> currentMinute;
  // Where the selection lives between rebuilds; none keeps it in the view.
  std::shared_ptr<LegendTimeSelection> selection;
};

// The title and one window as two tappable time chips, with a switch to the
// next window when there are two or more; "Not today" without windows. The
// selected window is chosen the first time and whenever the windows differ
// from those it was chosen among; a new current minute alone keeps it.
class LegendTimeRow : public QWidget {
 public:
  explicit LegendTimeRow(LegendTimeRowContent content, QWidget* parent = nullptr);

  std::size_t selectedIndex() const { return content_.selection->index; }
  // Moves to the next window (modulo the count) and redraws.
  void switchWindow();

 private:
  void rebuild();

  LegendTimeRowContent content_;
  QHBoxLayout* layout_ = nullptr;
};

// A time of day in the row's style, accent at alpha 140 with an accent
// underline; a tap runs the action with that date-time.
class LegendTimeChip : public QWidget {
 public:
  LegendTimeChip(const base::DateTime& time, QString text, std::function<void(const base::DateTime&)> action,
                 QWidget* parent = nullptr);
  const base::DateTime& time() const { return time_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  base::DateTime time_;
  QString text_;
  std::function<void(const base::DateTime&)> action_;
};

// The date plus `minute` minutes, as a wall-clock date-time.
base::DateTime legendDateAtMinute(const base::DateTime& date, int minute);

}  // namespace orvane::map
