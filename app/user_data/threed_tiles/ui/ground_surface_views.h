#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "user_data/threed_tiles/core/ground_surface_rows.h"

namespace orvane::user_data {

// The small views of a list of the heights the 3D tiles show at a point.

// The title in a small semi-bold type, with a small spinner while busy.
class GroundSurfacesHeader : public QWidget {
 public:
  GroundSurfacesHeader(const QString& title, bool busy, QWidget* parent = nullptr);
  bool busy() const { return busy_; }

 private:
  bool busy_;
};

// One line of secondary text.
class GroundSurfacesNote : public QWidget {
 public:
  explicit GroundSurfacesNote(const QString& text, QWidget* parent = nullptr);
  QString text() const { return text_; }

 private:
  QString text_;
};

// A tappable row: "Ground" or "Deck / roof", for a surface its height above
// the ground, and at the end its height in semi-bold tabular figures.
class GroundSurfaceRowView : public QAbstractButton {
 public:
  GroundSurfaceRowView(GroundSurfaceRow row, std::function<void()> onTap, QWidget* parent = nullptr);

  const GroundSurfaceRow& row() const { return row_; }
  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }
  QString heightText() const { return height_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GroundSurfaceRow row_;
  QString title_;
  QString subtitle_;
  QString height_;
};

}  // namespace orvane::user_data
