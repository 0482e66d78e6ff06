#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

class PanoramaFollower;
class ViewfinderPage;

// A flat photo behind the viewfinder's overlays: drawn whole, centred, and
// turned a quarter when it and the view disagree in orientation.
class PictureBackgroundView : public QWidget {
 public:
  PictureBackgroundView(QImage image, QWidget* parent);
  const QImage& image() const { return image_; }
  // The quarter turn the image is drawn with at the view's size.
  int fitTurn() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// The user's photo shown as the page's picture background: the photo's id,
// the view that shows it (the flat photo, or a panorama viewer), and what
// the page had before, given back when the photo goes.
class PictureBackground : public QObject {
 public:
  PictureBackground(ViewfinderPage& page, std::string pictureId);
  ~PictureBackground() override;

  const std::string& pictureId() const { return pictureId_; }
  bool panorama() const { return panorama_; }
  // The view came from the photo's metadata: no calibration of it exists.
  bool needsAlignment() const { return needsAlignment_; }
  QWidget* view() const { return view_; }
  // Keeps the page with a panoramic photo; null for a flat one.
  PanoramaFollower* follower() const { return follower_; }
  // The projection of the synthetic view the photo replaced, given back after it.
  std::optional<ViewfinderProjection> savedProjection;

 private:
  friend void showPictureBackground(ViewfinderPage& page, const std::string& pictureId);

  ViewfinderPage& page_;
  std::string pictureId_;
  bool panorama_ = false;
  bool needsAlignment_ = false;
  QPointer<QWidget> view_;
  PanoramaFollower* follower_ = nullptr;
  // The planning place before the photo's own position replaced it.
  std::optional<common::GeoPoint> placeBeforePhoto_;
};

// Where the private copies of the photos live: the data folder's
// "user_data/vr/pictures".
std::filesystem::path picturesFolder();
// The stored photo of a picture id, when it exists.
std::optional<QString> storedPictureFile(const std::string& pictureId);

// Offers the user's photos in the platform's file panel; a picked one is
// copied and shown while the page is still open. Cancelling changes nothing.
QCoro::Task<> pickPictureBackground(ViewfinderPage& page);
// Copies the picked file into the pictures folder under a new id and shows
// it; false (and no change) when it cannot be copied.
bool importPictureBackground(ViewfinderPage& page, const QString& pickedFile);
// Shows the stored photo of `pictureId` behind the overlays: a panorama in
// the panorama viewer, a flat photo fitted, its view from its calibration
// or else from its metadata.
void showPictureBackground(ViewfinderPage& page, const std::string& pictureId);

}  // namespace orvane::viewfinder
