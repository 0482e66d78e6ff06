#pragma once

#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

class AddPhotoTile;
class PhotoThumbnail;

// Whether a framing uses the photo: as its cover or in its pictures.
bool photoUsedByShot(const MarkerShot& shot, const std::string& name);

// The photos card (its state is the busy flag and the names added since the
// editor opened): the notice that photos are stored as scaled copies, a
// thumbnail per photo (a tap opens the gallery, its badge or a long press
// removes it) and the add tile, a progress ring while an intake runs. Files
// added while the page is open are the only ones that removing a photo
// deletes from disk.
class MarkerPhotosSection : public MarkerEditorSection {
 public:
  explicit MarkerPhotosSection(MarkerRecord& marker, QWidget* parent = nullptr);

  // Runs one library intake and appends its photos. Nothing while busy.
  QCoro::Task<> addMarkerPhotos();
  // Asks and removes a photo (not one a framing uses).
  QCoro::Task<> removeMarkerPhoto(std::string name);
  // Opens the full-screen viewer at the photo.
  QCoro::Task<> openViewer(int index);

  // The bookkeeping of an add and a removal.
  void applyAddedNames(const std::vector<std::string>& names);
  void applyRemoval(const std::string& name);

  bool isBusy() const { return busy_; }
  const std::set<std::string>& addedWhileOpen() const { return addedWhileOpen_; }
  AddPhotoTile* addTile() const { return addTile_; }
  const std::vector<PhotoThumbnail*>& photoTiles() const { return tiles_; }
  void refresh();

 private:
  void setBusy(bool busy);

  MarkerRecord& marker_;
  bool busy_ = false;
  std::set<std::string> addedWhileOpen_;
  QWidget* wrap_ = nullptr;
  AddPhotoTile* addTile_ = nullptr;
  std::vector<PhotoThumbnail*> tiles_;
};

}  // namespace orvane::user_data
