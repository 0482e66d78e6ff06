#pragma once

#include <QWidget>

#include <functional>

#include "user_data/tracks/core/track.h"

namespace orvane::map {

// The bottom sheet that picks a track's kind: Airplane, Rocket and Trail as
// dense rows with their icons, the current kind in the accent colour and
// weight 600 with a trailing check. A tap closes the sheet with the kind's
// index (0 flight, 1 rocket, 2 trail).
class TrackKindSheet : public QWidget {
  Q_OBJECT

 public:
  TrackKindSheet(user_data::TrackKind current, QWidget* parent = nullptr);

  static constexpr int kRowHeight = 48;

  // Row `index`'s box, for tests.
  QRect rowRect(int index) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  user_data::TrackKind current_;
};

}  // namespace orvane::map
