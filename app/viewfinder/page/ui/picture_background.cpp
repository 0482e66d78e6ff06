/*
 * Puts a stored photo behind the viewfinder, from picking and copying it to fitting the view to
 * it. A picked file is copied into the pictures folder under a new id, and showPictureBackground
 * works from that id alone. An equirectangular photo opens in a photo sphere pane whose pose
 * reports go to a PanoramaFollower; other photos are painted flat, and the page's pose is set from
 * a stored calibration or else from the metadata. The PictureBackground object owns the shown view
 * and, when destroyed, puts back a planning place the photo had replaced.
 */
#include "viewfinder/page/ui/picture_background.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/app_directories.h"
#include "platform/core/log.h"
#include "viewfinder/page/core/picture_fit.h"
#include "viewfinder/page/core/street_view_pose.h"
#include "viewfinder/page/picture_metadata_reader.h"
#include "viewfinder/page/ui/panorama_follower.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/panorama_page_handle.h"
#include "viewfinder/panorama/photo_sphere_pane.h"

namespace orvane::viewfinder {

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
// In radians, about 40 degrees below the horizon.
constexpr double kLowestPitch = -0.7;

l10n::viviz::Messages messagesOf(const QWidget* page) { return l10n::viviz::Messages(*common::appMessagesOf(page)); }

// The first frame of the photo; a null image when it cannot be decoded.
QImage decodePicture(const QString& file) {
  QImageReader reader(file);
  // Applies the orientation stored in the file, so width and height are those of the upright
  // picture when the fit is worked out.
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) platform::logLine("[viewfinder] picture not decoded: " + reader.errorString().toStdString());
  return image;
}

// What the lens sizing of a picture reads of the metadata.
common::PhotoMetadata lensOf(const PictureMetadata& metadata) {
  common::PhotoMetadata lens;
  lens.focalLength = metadata.focalLength;
  lens.focalLength35 = metadata.focalLength35mm;
  lens.imageDirection = metadata.imageDirection;
  return lens;
}

}  // namespace

PictureBackgroundView::PictureBackgroundView(QImage image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("pictureBackground"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Depends on the widget's size, so it is worked out at each paint and may change after a resize.
int PictureBackgroundView::fitTurn() const {
  return pictureFitTurn(image_.width(), image_.height(), width(), height());
}

void PictureBackgroundView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fills the bars beside the fitted picture, and the whole view when the picture could not be
  // decoded.
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  const bool turned = fitTurn() == 1;
  // The box the image is fitted into, in the image's own (possibly turned) frame.
  const QSizeF box = turned ? QSizeF(height(), width()) : QSizeF(size());
  // A turned 3000 x 4000 picture in a 1600 x 900 widget gets a 900 x 1600 box and fits as 900 x
  // 1200, which covers 1200 x 900 on screen once rotated.
  const QSizeF fitted = QSizeF(image_.size()).scaled(box, Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // With the origin in the middle, the quarter turn keeps the picture centred.
  painter.translate(width() / 2.0, height() / 2.0);
  if (turned) painter.rotate(90);
  painter.drawImage(QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()), image_);
}

PictureBackground::PictureBackground(ViewfinderPage& page, std::string pictureId)
    : QObject(&page), page_(page), pictureId_(std::move(pictureId)) {}

// A place is put back only when showPictureBackground kept one, which it does for a flat,
// uncalibrated photo with coordinates.
PictureBackground::~PictureBackground() {
  // Told from inside a panorama viewer's page: it goes when the loop comes back.
  if (view_) {
    view_->hide();
    view_->deleteLater();
  }
  // The photo's own position stood for the planning place only while it was shown.
  if (placeBeforePhoto_) common::setPlanningLocation(*placeBeforePhoto_);
}

std::filesystem::path picturesFolder() { return platform::supportDirectory() / "user_data" / "vr" / "pictures"; }

// Gives nothing for an empty id or a file that is no longer there, so callers can tell a missing
// picture before reading it.
std::optional<QString> storedPictureFile(const std::string& pictureId) {
  if (pictureId.empty()) return std::nullopt;
  const QString file = QString::fromStdString((picturesFolder() / pictureId).string());
  return QFileInfo(file).isFile() ? std::optional(file) : std::nullopt;
}

// The page may be destroyed or unmounted while the file panel is open. After the wait only the
// guarded pointer is used, and a cancelled choice ends here.
QCoro::Task<> pickPictureBackground(ViewfinderPage& page) {
  QPointer<ViewfinderPage> self(&page);
  const std::vector<std::string> picked = co_await common::filePanels().chooseFiles(
      &page, {"jpg", "jpeg", "png", "heic", "heif", "webp", "tif", "tiff"}, false);
  if (picked.empty() || !self || !self->state().mounted) co_return;
  importPictureBackground(*self, QString::fromStdString(picked.front()));
}

// True means the file was copied, even if the page is no longer mounted and nothing is shown. The
// id is made from the file name and the current time; QFile::copy does not overwrite, so an
// existing file of that name makes the import fail.
bool importPictureBackground(ViewfinderPage& page, const QString& pickedFile) {
  const std::string id =
      pictureIdFor(QFileInfo(pickedFile).fileName().toStdString(), base::DateTime::now().microsecondsSinceEpoch());
  const std::filesystem::path folder = picturesFolder();
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is not an error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const QString copy = QString::fromStdString((folder / id).string());
  if (error || !QFile::copy(pickedFile, copy)) {
    platform::logLine("[viewfinder] picture not copied: " + pickedFile.toStdString());
    return false;
  }
  if (page.state().mounted) showPictureBackground(page, id);
  return true;
}

void showPictureBackground(ViewfinderPage& page, const std::string& pictureId) {
  const std::optional<QString> file = storedPictureFile(pictureId);
  if (!file || !page.state().mounted) {
    common::showSnackMessage(&page, QString::fromStdString(messagesOf(&page).vrBackgroundPhotoMissing()));
    return;
  }
  const PictureMetadata metadata = readPictureMetadata(*file);
  // A photo without a capture time leaves the planning time as it is.
  if (metadata.captureTime) common::context::PlanningContext::instance().schedulePlanningTime(metadata.captureTime);
  auto* picture = new PictureBackground(page, pictureId);
  if (metadata.isEquirectangular) {
    picture->panorama_ = true;
    const double headingOffset = metadata.poseHeading.value_or(0);
    QPointer<ViewfinderPage> self(&page);
    picture->follower_ = new PanoramaFollower(page, false);
    // Parented to the picture, so the follower goes when the picture does; the pane's callbacks
    // therefore hold it through a guarded pointer.
    picture->follower_->setParent(picture);
    QPointer<PanoramaFollower> following(picture->follower_);
    const ViewfinderPageState& state = page.state();
    // The yaw is turned from radians into a heading from 0 up to 360 degrees: -90 becomes 270. The
    // pane starts level, and the page's pitch is set to 0 below to agree with it.
    picture->view_ = new PhotoSpherePane(
        {.pictureFile = file->toStdString(),
         .heading = std::fmod(state.pose.yaw * kDegrees + 360, 360),
         .pitch = 0,
         .fieldOfView = photoPanoramaFieldOfView(state.pose.fieldOfView, 1,
                                                 {double(state.viewportWidth), double(state.viewportHeight)}),
         .extra = headingOffset,
         .onReady =
             [following](std::shared_ptr<PanoramaPageHandle> bridge) {
               if (following) following->setBridge(std::move(bridge));
             },
         .onPov =
             [following](double heading, double pitch, double zoom) {
               if (following) following->onPose(heading, pitch, zoom);
             },
         .onError =
             [self](const std::string&) {
               if (!self) return;
               common::showSnackMessage(self, QString::fromStdString(messagesOf(self).vrBackgroundStreetviewError()));
               // A pane that fails to load gives way to the synthetic background. This can run
               // from inside the pane, which is why the destructor deletes the view later rather
               // than at once.
               self->requestBackground(ViewfinderBackground::synthetic);
             }});
    page.enterPictureBackground(picture);
    page.update([](ViewfinderPageState& next) { next.pose.pitch = 0; });
    return;
  }
  auto* view = new PictureBackgroundView(decodePicture(*file), nullptr);
  picture->view_ = view;
  const auto& calibrations = viewfinderSettingValues().pictureCalibrations.value();
  const auto calibration = calibrations.find(pictureId);
  page.enterPictureBackground(picture);
  // Read after the picture is entered, so the fit uses the frame that applies with the picture in
  // place.
  const ViewfinderFrameInputs frame = page.frameInputs();
  const double frameSide = frameWidthMm(frame);
  // A stored calibration takes precedence over the metadata. Either way the result is sized for
  // the current frame width.
  const PictureViewFit fit =
      calibration != calibrations.end()
          ? applyPictureCalibration(calibration->second, frameSide)
          : fitPictureFromMetadata(lensOf(metadata),
                                   {.frameWidthMm = frameSide,
                                    .portrait = framePortraitRule(frame),
                                    .sensorWidthMm = bodyLongSideMm(cameraBodyOrFullFrame(frame.cameraBody))});
  picture->needsAlignment_ = calibration == calibrations.end();
  // Only values the fit could supply are written; the rest of the pose stays. A pitch of -1.0
  // would be held at -0.7.
  page.update([&](ViewfinderPageState& next) {
    if (fit.fieldOfView) next.pose.fieldOfView = *fit.fieldOfView;
    if (fit.yaw) next.pose.yaw = *fit.yaw;
    if (fit.pitch) next.pose.pitch = std::clamp(*fit.pitch, kLowestPitch, std::numbers::pi / 2);
  });
  if (calibration != calibrations.end()) {
    // The calibrated place is set without keeping the earlier one, so the destructor leaves it in
    // force.
    if (const std::optional<common::GeoPoint> place = restorePictureCalibration(calibration->second, frameSide).place) {
      common::setPlanningLocation(*place);
    }
    return;
  }
  // Both coordinates are needed. The earlier place has to be read before it is replaced, as the
  // destructor restores it from here.
  if (metadata.latitude && metadata.longitude) {
    picture->placeBeforePhoto_ = common::context::PlanningContext::instance().place().value();
    common::setPlanningLocation({*metadata.latitude, *metadata.longitude});
  }
  // Reached only by a flat picture without a calibration, the same case that sets needsAlignment_.
  common::showSnackMessage(&page, QString::fromStdString(messagesOf(&page).vrCalibHint()));
}

}  // namespace orvane::viewfinder
