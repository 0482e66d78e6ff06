#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <map>

#include "viewfinder/page/core/aerial_text_rules.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// One tile of the drone sheet: its value (at most two lines, scaled down to
// fit) above its label; the whole tile takes taps.
class DroneSheetTileButton : public QAbstractButton {
 public:
  DroneSheetTileButton(QString value, QString label, QWidget* parent = nullptr);
  const QString& value() const { return value_; }
  const QString& label() const { return label_; }
  QSize sizeHint() const override { return {86, 84}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString value_;
  QString label_;
};

// The drone settings sheet of the aerial simulation: persistent (the view
// stays interactive under it), at the bottom of the page, at most 640 wide
// with 20 px top corners and a drag handle. It shows the drone's location
// with an altitude chip (a tap switches the sticks and the altitude slider)
// and the tiles of the shot: drone, lens, direction, pitch, then roll or
// orientation as the preset allows, and the speed multiplier. Each tile
// opens its picker or editor; every change is applied to the page.
class DroneSheet : public QWidget {
 public:
  explicit DroneSheet(ViewfinderPage& page);

  // Rebuilt from the page's shot.
  void rebuild();
  DroneSheetTileButton* tile(DroneSheetTile tile) const;
  QAbstractButton* altitudeChip() const { return altitudeChip_; }
  QLabel* location() const { return location_; }
  // Placed at the page's bottom centre.
  void place();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onTile(DroneSheetTile tile);

  ViewfinderPage& page_;
  QWidget* content_ = nullptr;
  QLabel* location_ = nullptr;
  QAbstractButton* altitudeChip_ = nullptr;
  std::map<DroneSheetTile, DroneSheetTileButton*> tiles_;
};

// Opens the page's drone sheet, its shot first made valid for its preset; a
// sheet already open stays the one.
DroneSheet& openDroneSheet(ViewfinderPage& page);
// Closes the page's drone sheet when one is open (after the frame when it
// was shown in this one), and tells the page's creator.
void closeDroneSheet(ViewfinderPage& page);
// Notes `sheet` as shown in the current frame, until the frame has run.
void markSheetOpening(ViewfinderPage& page, const QWidget* sheet);
// The open drone sheet, else null.
DroneSheet* droneSheetOf(const ViewfinderPage& page);
// Rebuilds the open drone sheet.
void refreshDroneSheet(ViewfinderPage& page);

}  // namespace orvane::viewfinder
