#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

// The object's type icon: the icon of its type group, 24 units, in the accent
// colour, centred in the view.
class DeepSkyTypeIconView : public QWidget {
 public:
  explicit DeepSkyTypeIconView(std::string typeCode, QWidget* parent = nullptr);
  const std::string& typeCode() const { return typeCode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string typeCode_;
};

// Paints the type icon of `typeCode` centred in `box` (24 units, accent).
void paintDeepSkyTypeIcon(QPainter& painter, const QRectF& box, const std::string& typeCode, const QWidget* view);

// The photo of a deep-sky object that is not among the thumbnail assets: asks
// the photo store once for the record's file and shows the photo decoded at
// `decodeWidth` pixels wide, scaled to fit (contain); the type icon while it
// loads, when the load fails and when the bytes are no picture. A record with
// another image file asks again; the same file keeps what it has.
class DeepSkyPhotoView : public QWidget {
 public:
  DeepSkyPhotoView(DeepSkyImageRecord record, std::string typeCode, int decodeWidth, QWidget* parent = nullptr);
  ~DeepSkyPhotoView() override;

  void setRecord(DeepSkyImageRecord record);
  // Rounds the drawn content's corners (the thumbnail's clipping).
  void setClipRadius(double radius);

  const DeepSkyImageRecord& record() const { return record_; }
  // The decoded photo, none while the type icon shows.
  const std::optional<QImage>& photo() const { return photo_; }
  // How many loads the view has asked the photo store for.
  int loadsAsked() const { return loadsAsked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startLoad();

  DeepSkyImageRecord record_;
  std::string typeCode_;
  int decodeWidth_;
  double clipRadius_ = 0;
  std::optional<QImage> photo_;
  int generation_ = 0;
  int loadsAsked_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
