#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace orvane::map {

// One attached photo: the image 64 x 64 cropped to fill with corners of 8, a
// broken-image box while it loads or when the file is missing, and a remove
// badge in the top right corner. Tapping a loaded image runs `onOpen`.
class PhotoAttachmentThumb : public QWidget {
 public:
  PhotoAttachmentThumb(std::string photoName, std::function<void(const QImage&)> onOpen,
                       std::function<void()> onRemove, QWidget* parent = nullptr);

  const std::string& photoName() const { return photoName_; }
  bool loaded() const { return !image_.isNull(); }
  QSize sizeHint() const override { return {64, 64}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void load();

  std::string photoName_;
  std::function<void(const QImage&)> onOpen_;
  std::function<void()> onRemove_;
  QImage image_;
};

// The attached plan: a rounded box with a note icon and the file name (up to
// four lines), and the same remove badge.
class PlanAttachmentChip : public QWidget {
 public:
  PlanAttachmentChip(QString fileName, std::function<void()> onOpen, std::function<void()> onRemove,
                     QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onOpen_;
  std::function<void()> onRemove_;
};

// The attached photos in list order, then the plan chip, in a wrap 8 apart.
class CorrectionAttachments : public QWidget {
 public:
  struct Actions {
    std::function<void(const std::string& photoName)> removePhoto;
    std::function<void()> openPlan;
    std::function<void()> removePlan;
  };
  CorrectionAttachments(const std::vector<std::string>& photoNames, const QString& planFileName, Actions actions,
                        QWidget* parent = nullptr);
};

// The full-screen preview of a correction photo (route "CorrectionPhotoPreview"):
// black, a bar with a white back control, the image fitted inside and
// zoomable by pinching or the wheel between 0.5 and 5 times.
class CorrectionPhotoPreview : public QWidget {
 public:
  explicit CorrectionPhotoPreview(QImage image, QWidget* parent = nullptr);
  double zoom() const { return zoom_; }
  void setZoom(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QImage image_;
  double zoom_ = 1.0;
  double pinchStart_ = 1.0;
};

// Pushes the preview as a full page on the root navigator.
void openCorrectionPhotoPreview(const QWidget* context, const QImage& image);

}  // namespace orvane::map
