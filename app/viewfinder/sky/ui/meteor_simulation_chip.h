#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

class QComboBox;
class QLabel;

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::viewfinder {

class MeteorStreakLayer;

// The meteors' own controls over the viewfinder's sky, shown while they
// fall: the accumulate switch with the chooser of its span beside it (the
// night's meteors at once as finished trails), and the status of the
// simulation: the number of trails shown while it accumulates, else how much
// faster than real time the meteors fall. Reads the layer after each of its
// frames (refresh).
class MeteorSimulationChip : public QWidget {
 public:
  explicit MeteorSimulationChip(const MeteorStreakLayer& layer, QWidget* parent = nullptr);

  // Follows the layer: shown while it runs, with its counters.
  void refresh();

  common::CompactSwitch* accumulateSwitch() const { return switch_; }
  QComboBox* hoursChooser() const { return hours_; }
  // The switch's label (with the number of trails while it accumulates) and
  // the speed beside it (empty unless the meteors fall faster than real time).
  QString accumulateText() const;
  QString speedText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The texts come from the localisation above the view, which a chip made
  // before its view joined the window finds only once it shows.
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();

  const MeteorStreakLayer& layer_;
  common::CompactSwitch* switch_ = nullptr;
  QLabel* label_ = nullptr;
  QComboBox* hours_ = nullptr;
  QLabel* status_ = nullptr;
  platform::ListenerHandle accumulateListening_;
  platform::ListenerHandle hoursListening_;
};

}  // namespace orvane::viewfinder
