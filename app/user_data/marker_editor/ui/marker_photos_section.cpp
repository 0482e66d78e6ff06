#include "user_data/marker_editor/ui/marker_photos_section.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/marker_photo_names.h"
#include "user_data/marker_editor/core/photo_pick_cancellation.h"
#include "user_data/marker_editor/marker_photo_adding.h"
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"
#include "user_data/marker_editor/ui/marker_photo_viewer.h"
#include "user_data/markers/marker_pictures_directory.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr int kTileSize = 64;

// A square tile that runs its action on a tap.
class Tile : public QWidget {
 public:
  Tile(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setFixedSize(kTileSize, kTileSize);
    setCursor(Qt::PointingHandCursor);
  }
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  QPixmap picture;
  bool busy = false;
  std::string icon;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::of(this);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(rect(), theme.colors().surfaceAlt);
    if (!picture.isNull()) {
      const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    } else if (busy) {
      painter.setPen(QPen(theme.colors().accent, 2));
      painter.drawArc(QRectF(23, 23, 18, 18), 90 * 16, -270 * 16);
    } else if (!icon.empty()) {
      platform::ui::paintMaterialIcon(painter, QRectF(21, 21, 22, 22), icon, theme.colors().accent, 22);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

QPixmap thumbnailOf(const std::string& name) {
  const std::optional<std::filesystem::path> file = markerPictureFile(name);
  if (!file) return {};
  // Decoded at thumbnail size: a JPEG decoder scales while it reads, so ten
  // full photos cost a fraction of decoding them whole.
  QImageReader reader(QString::fromStdString(file->string()));
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid()) reader.setScaledSize(full.scaled(kTileSize * 2, kTileSize * 2, Qt::KeepAspectRatioByExpanding));
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(image);
}

}  // namespace

bool photoUsedByShot(const MarkerShot& shot, const std::string& name) {
  if (shot.cover && *shot.cover == name) return true;
  return std::find(shot.pictures.begin(), shot.pictures.end(), name) != shot.pictures.end();
}

MarkerPhotosSection::MarkerPhotosSection(MarkerRecord& marker, QWidget* parent)
    : MarkerEditorSection("photos", "photo_library", common::viewMessage(parent, "me_card_photos"), new QWidget,
                          false, parent),
      marker_(marker) {
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* notice = new QLabel(common::viewMessage(parent, "me_photo_scale_warning",
                                                {{"pixels", std::int64_t{kMarkerPhotoMaxPixels}},
                                                 {"megabytes", std::int64_t{kMarkerPhotoLimitMegabytes}}}),
                            body());
  notice->setObjectName("photoScaleNotice");
  notice->setWordWrap(true);
  QFont font = Theme::of(parent).font();
  font.setPixelSize(12);
  notice->setFont(font);
  notice->setStyleSheet(QStringLiteral("color: %1").arg(Theme::of(parent).colors().dimText.name()));
  column->addWidget(notice);
  wrap_ = new QWidget(body());
  wrap_->setObjectName("photoTiles");
  new common::WrapLayout(wrap_, 8, 8);
  column->addWidget(wrap_);
  refresh();
}

void MarkerPhotosSection::refresh() {
  QLayout* layout = wrap_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  tiles_.clear();
  for (std::size_t index = 0; index < marker_.pictures.size(); ++index) {
    const std::string name = marker_.pictures[index];
    auto* tile = new Tile([this, index] { platform::runDetached(openViewer(static_cast<int>(index))); }, wrap_);
    tile->setObjectName(QString::fromStdString("photo_" + name));
    tile->picture = thumbnailOf(name);
    auto* remove = new QToolButton(tile);
    remove->setObjectName("removePhoto");
    remove->setIcon(platform::ui::materialQIcon("close", Qt::white, 14));
    remove->setAutoRaise(true);
    remove->setGeometry(kTileSize - 22, 2, 20, 20);
    remove->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,150); border-radius: 10px; }"));
    connect(remove, &QToolButton::clicked, tile, [this, name] { platform::runDetached(removeMarkerPhoto(name)); });
    layout->addWidget(tile);
    tiles_.push_back(tile);
  }
  auto* add = new Tile({}, wrap_);
  add->setObjectName("addPhotoTile");
  add->icon = "add_photo_alternate";
  add->busy = busy_;
  // Not tappable while an add runs.
  if (!busy_) add->setOnTap([this] { platform::runDetached(addMarkerPhotos(false)); });
  layout->addWidget(add);
  addTile_ = add;
  setSummary(marker_.pictures.empty() ? std::nullopt
                                      : std::optional<QString>(QString::number(marker_.pictures.size())));
}

void MarkerPhotosSection::setBusy(bool busy) {
  busy_ = busy;
  refresh();
}

void MarkerPhotosSection::applyAddedNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    marker_.pictures.push_back(name);
    addedWhileOpen_.insert(name);
  }
  refresh();
}

void MarkerPhotosSection::applyRemoval(const std::string& name) {
  const auto found = std::find(marker_.pictures.begin(), marker_.pictures.end(), name);
  if (found != marker_.pictures.end()) marker_.pictures.erase(found);
  refresh();
}

QCoro::Task<> MarkerPhotosSection::addMarkerPhotos(bool fromCamera) {
  if (busy_) co_return;
  QPointer<MarkerPhotosSection> self(this);
  setBusy(true);
  std::exception_ptr failure;
  std::vector<std::string> names;
  try {
    names = co_await pickAndStoreMarkerPhotos(this, fromCamera);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!names.empty()) applyAddedNames(names);
  if (failure) {
    const PhotoPickFailure read = photoPickFailureOf(failure);
    if (!isPhotoPickCancellation(read)) {
      platform::logLine("[marker editor] photos not added: " + read.text);
      bool tooLarge = false;
      try {
        std::rethrow_exception(failure);
      } catch (const MarkerPhotoTooLarge&) {
        tooLarge = true;
      } catch (...) {
      }
      common::showSnackMessage(
          this, tooLarge ? common::viewMessage(this, "me_photo_too_large",
                                               {{"megabytes", std::int64_t{kMarkerPhotoLimitMegabytes}}})
                         : common::viewMessage(this, "hmsel_could_not_add_photos", {{"error", read.text}}));
    }
  }
  setBusy(false);
}

QCoro::Task<> MarkerPhotosSection::removeMarkerPhoto(std::string name) {
  const bool used = std::any_of(marker_.shots.begin(), marker_.shots.end(),
                                [&](const MarkerShot& shot) { return photoUsedByShot(shot, name); });
  if (used) {
    common::showSnackMessage(this, common::viewMessage(this, "pe_photo_used_by_shot"));
    co_return;
  }
  QPointer<MarkerPhotosSection> self(this);
  const nlohmann::json answer = co_await showEditorDialog(this, buildRemovePhotoDialog(this));
  if (!self || !answer.is_boolean() || !answer.get<bool>()) co_return;
  applyRemoval(name);
  if (addedWhileOpen_.erase(name) > 0 && isSafeMarkerPictureName(name)) {
    // The name is gone from the marker whatever becomes of its file.
    std::error_code ignored;
    if (const std::optional<std::filesystem::path> file = markerPictureFile(name)) {
      std::filesystem::remove(*file, ignored);
    }
  }
}

QCoro::Task<> MarkerPhotosSection::openViewer(int index) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  co_await navigator->push(buildMarkerPhotoViewerRoute(marker_.pictures, index));
}

}  // namespace orvane::user_data
