#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_catalogue/core/eclipse_contact_tiles.h"

class QScrollArea;

namespace orvane::planning {

// Moves the planning time to a tapped contact; empty while the planning
// context is not set up (the tiles then do nothing).
using ContactTapAction = std::function<void(const base::DateTime& time)>;

// The natural width of one tile: the widest clock time (14 px, weight 800)
// or altitude text of the tiles, plus 18.
double contactTileWidth(const QWidget* context, const std::vector<ContactTileSpec>& tiles);
// The height every tile reserves for its label at tile width `tileWidth`:
// the tallest label's line count (1 or 2) as lines of "Xg".
double contactLabelHeight(const QWidget* context, const std::vector<ContactTileSpec>& tiles, double tileWidth);

// One contact: its label (bottom-aligned in labelHeight, at most two lines),
// the clock time in the display zone with seconds, and the body's altitude,
// in the bad-status colour when the body is not above the horizon.
class EclipseContactTile : public QWidget {
  Q_OBJECT

 public:
  EclipseContactTile(ContactTileSpec tile, double labelHeight, ContactTapAction tap, QWidget* parent = nullptr);

  const ContactTileSpec& tile() const { return tile_; }
  QString timeText() const;
  QString altitudeText() const;
  QColor altitudeColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ContactTileSpec tile_;
  double labelHeight_;
  ContactTapAction tap_;
  bool pressed_ = false;
};

// The tiles in one horizontally scrolling row of equal tiles, first shown
// with greatest eclipse centred; later rebuilds keep the user's position.
class EclipseContactScroller : public QWidget {
  Q_OBJECT

 public:
  EclipseContactScroller(std::vector<ContactTileSpec> tiles, double tileWidth, double viewportWidth,
                         double labelHeight, ContactTapAction tap, QWidget* parent = nullptr);

  int scrollOffset() const;
  QScrollArea* scrollArea() const { return area_; }

 private:
  QScrollArea* area_;
};

// The contacts of a local eclipse in time order: one row of tiles sharing
// the width when they fit at their natural width, else a scroller.
class EclipseContactStrip : public QWidget {
  Q_OBJECT

 public:
  EclipseContactStrip(std::vector<ContactTileSpec> tiles, ContactTapAction tap, QWidget* parent = nullptr);

  const std::vector<ContactTileSpec>& tiles() const { return tiles_; }
  // The scroller while the tiles do not fit, else none.
  EclipseContactScroller* scroller() const { return scroller_; }
  std::vector<EclipseContactTile*> tileViews() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return !tiles_.empty(); }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(int width);

  std::vector<ContactTileSpec> tiles_;
  ContactTapAction tap_;
  QWidget* content_ = nullptr;
  EclipseContactScroller* scroller_ = nullptr;
  int builtWidth_ = -1;
};

}  // namespace orvane::planning
