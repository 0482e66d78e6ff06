#pragma once

#include <QWidget>

class QLabel;

namespace orvane::map {

// The tracks page without rows: no tracks at all (with how to import one),
// or tracks that the filters hide.
class TrackListEmptyState : public QWidget {
 public:
  enum class Kind { noTracks, noMatches };

  TrackListEmptyState(Kind kind, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }

 private:
  QLabel* title_ = nullptr;
};

}  // namespace orvane::map
