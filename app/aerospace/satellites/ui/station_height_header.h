#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "aerospace/satellites/core/space_station.h"

class QAbstractButton;
class QButtonGroup;

namespace orvane::common::inline widgets {
class ThemedText;
}

namespace orvane::aerospace {

// A segmented button with one segment per offered station, labelled with its
// short name ("ISS", "CSS"); exactly one is selected at any time. Choosing a
// segment calls `onSelect` with that station. With fewer than two stations
// it shows nothing.
class StationSwitcher : public QWidget {
 public:
  StationSwitcher(std::vector<SpaceStation> stations, SpaceStation selected,
                  std::function<void(SpaceStation)> onSelect, QWidget* parent = nullptr);

  // The segment of the station, or null when it is not offered or nothing is shown.
  QAbstractButton* segment(SpaceStation station) const;
  SpaceStation selected() const { return selected_; }

 private:
  std::vector<SpaceStation> stations_;
  SpaceStation selected_;
  std::vector<QAbstractButton*> segments_;
};

// The landscape header of the station orbit-height page: a close button and
// the title (1.3 × the base size, bold, at most 4 lines) in one row, then the
// station switcher below.
class StationHeightHeader : public QWidget {
 public:
  StationHeightHeader(QString title, std::vector<SpaceStation> stations, SpaceStation selected,
                      std::function<void(SpaceStation)> onSelect, std::function<void()> onClose,
                      QWidget* parent = nullptr);

  QAbstractButton* closeButton() const { return close_; }
  StationSwitcher* switcher() const { return switcher_; }

 private:
  QAbstractButton* close_;
  StationSwitcher* switcher_;
};

// The read-out above the orbit-height chart: the title (bold), the value in
// the satellite colour, the detail line and a reset button ("Reset Time
// Zoom") that calls `onReset`. Compact: title and button in a row with value
// and detail below; wide: the three texts side by side with the button last.
class ChartReadout : public QWidget {
 public:
  ChartReadout(QString title, QString value, QString detail, bool compact, std::function<void()> onReset,
               QWidget* parent = nullptr);

  QAbstractButton* resetButton() const { return reset_; }
  common::ThemedText* valueText() const { return value_; }

 private:
  QAbstractButton* reset_;
  common::ThemedText* value_;
};

}  // namespace orvane::aerospace
