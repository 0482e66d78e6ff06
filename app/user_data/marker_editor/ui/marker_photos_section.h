#pragma once

#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

class QLabel;
class QToolButton;

namespace orvane::user_data {

// Whether a framing uses the photo: as its cover or in its pictures.
bool photoUsedByShot(const MarkerShot& shot, const std::string& name);

// The photos card: the notice that photos are stored as scaled copies, a
// 64-pixel tile per photo (a tap opens the viewer, its button removes it)
// and the add tile, a progress ring while an add runs. Files added while the
// page is open are the only ones that removing a photo deletes from disk.
class MarkerPhotosSection : public MarkerEditorSection {
 public:
  explicit MarkerPhotosSection(MarkerRecord& marker, QWidget* parent = nullptr);

  // Picks and adds photos (the add tile: from the library). Nothing while busy.
  QCoro::Task<> addMarkerPhotos(bool fromCamera = false);
  // Asks and removes a photo (not one a framing uses).
  QCoro::Task<> removeMarkerPhoto(std::string name);
  // Opens the full-screen viewer at the photo.
  QCoro::Task<> openViewer(int index);

  // The bookkeeping of an add and a removal.
  void applyAddedNames(const std::vector<std::string>& names);
  void applyRemoval(const std::string& name);

  bool isBusy() const { return busy_; }
  const std::set<std::string>& addedWhileOpen() const { return addedWhileOpen_; }
  QWidget* addTile() const { return addTile_; }
  std::vector<QWidget*> photoTiles() const { return tiles_; }
  void refresh();

 private:
  void setBusy(bool busy);

  MarkerRecord& marker_;
  bool busy_ = false;
  std::set<std::string> addedWhileOpen_;
  QWidget* wrap_ = nullptr;
  QWidget* addTile_ = nullptr;
  std::vector<QWidget*> tiles_;
};

}  // namespace orvane::user_data
