#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include "user_data/tracks/core/track.h"

namespace orvane::map {

// The leading symbol of a track row: the track's map marker (the glyph the
// home map draws at the track's position, in `colour`, `size` pixels) once
// it has been rendered in the background, and the kind's symbol until then.
// Rendering starts when the badge is first shown; rendered markers are kept
// for the process, so rebuilt rows show theirs at once. Mouse events pass
// through to what holds the badge.
class TrackKindBadge : public QWidget {
 public:
  TrackKindBadge(const user_data::Track& track, QColor colour, int size, QWidget* parent = nullptr);

  // Whether the map marker is drawn (else the kind's symbol).
  bool showsMarker() const { return !marker_.isNull(); }
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  user_data::TrackKind kind_;
  QColor colour_;
  int size_;
  QPixmap marker_;
  bool renderStarted_ = false;
};

}  // namespace orvane::map
