/*
 * Keeps a marker's photo list and its grid of tiles in step while photos are added and removed
 * asynchronously. Tile callbacks start detached coroutines; these change the record through
 * applyAddedNames() or applyRemoval(), and refresh() then rebuilds all tiles from the record. The
 * section may be destroyed while a picker or dialog is open, so the adding and removing coroutines
 * check a QPointer after their await before touching any member.
 */
#include "user_data/marker_editor/ui/marker_photos_section.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/marker_photo_names.h"
#include "user_data/marker_editor/core/photo_pick_cancellation.h"
#include "user_data/marker_editor/marker_photo_adding.h"
#include "user_data/marker_editor/ui/marker_editor_dialogs.h"
#include "user_data/marker_editor/ui/marker_photo_tiles.h"
#include "user_data/marker_editor/ui/marker_photo_viewer.h"

namespace orvane::user_data {

using platform::ui::Theme;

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
  // The layout installs itself on `wrap_`, where refresh() fetches it again through layout().
  new common::WrapLayout(wrap_, 8, 8);
  column->addWidget(wrap_);
  refresh();
}

// Rebuilds every tile, so pointers obtained earlier from photoTiles() or addTile() must not be
// kept across a call.
void MarkerPhotosSection::refresh() {
  QLayout* layout = wrap_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deletion is deferred because the rebuild can be started from a tile's own click or long
    // press, whose handler may still be running. takeAt() hands over the layout item, which does
    // not own its widget, so the two are freed separately.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  tiles_.clear();
  for (const std::string& name : marker_.pictures) {
    // Each thumbnail gets its own copy of the list for the gallery; the rebuild after a change is
    // what keeps those copies current.
    auto* tile = new PhotoThumbnail(name, marker_.pictures,
                                    [this, name] { platform::runDetached(removeMarkerPhoto(name)); }, wrap_);
    layout->addWidget(tile);
    tiles_.push_back(tile);
  }
  addTile_ = new AddPhotoTile(busy_, [this] { platform::runDetached(addMarkerPhotos()); }, wrap_);
  layout->addWidget(addTile_);
  setSummary(marker_.pictures.empty() ? std::nullopt
                                      : std::optional<QString>(QString::number(marker_.pictures.size())));
}

void MarkerPhotosSection::setBusy(bool busy) {
  busy_ = busy;
  // The add tile can't change its busy state once built, so switching between icon and ring takes
  // a rebuild.
  refresh();
}

// Records the names as added in this session as well, which later lets removeMarkerPhoto() delete
// their files.
void MarkerPhotosSection::applyAddedNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    marker_.pictures.push_back(name);
    addedWhileOpen_.insert(name);
  }
  refresh();
}

void MarkerPhotosSection::applyRemoval(const std::string& name) {
  const auto found = std::find(marker_.pictures.begin(), marker_.pictures.end(), name);
  // Erases the first match only; a name that is not in the list leaves it unchanged.
  if (found != marker_.pictures.end()) marker_.pictures.erase(found);
  refresh();
}

QCoro::Task<> MarkerPhotosSection::addMarkerPhotos() {
  if (busy_) co_return;
  QPointer<MarkerPhotosSection> self(this);
  // Set before the first suspension, so a second call while the picker is open returns at the
  // check above.
  setBusy(true);
  std::exception_ptr failure;
  std::vector<std::string> names;
  try {
    names = co_await pickMarkerPhotos(this, kMarkerPhotoPickLimit);
  } catch (...) {
    // The exception is kept and handled after the check on `self`, because reporting it needs a
    // living widget. `names` stays empty in this case.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!names.empty()) applyAddedNames(names);
  if (failure) {
    const PhotoPickFailure read = photoPickFailureOf(failure);
    // Closing the picker without a choice arrives as a failure too; it gets neither a log line nor
    // a message.
    if (!isPhotoPickCancellation(read)) {
      platform::logLine("[marker editor] photos not added: " + read.text);
      bool tooLarge = false;
      try {
        // Rethrowing is how the stored exception's type is tested; the empty catch-all lets other
        // types fall through to the general message.
        std::rethrow_exception(failure);
      } catch (const MarkerPhotoTooLargeError&) {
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

// The name is taken by value so that the coroutine frame owns it: the tile that supplied it may be
// gone by the time the dialog is answered.
QCoro::Task<> MarkerPhotosSection::removeMarkerPhoto(std::string name) {
  // Checked before asking, so a photo that a shot still refers to is refused without a dialog.
  const bool used = std::any_of(marker_.shots.begin(), marker_.shots.end(),
                                [&](const MarkerShot& shot) { return photoUsedByShot(shot, name); });
  if (used) {
    common::showSnackMessage(this, common::viewMessage(this, "pe_photo_used_by_shot"));
    co_return;
  }
  QPointer<MarkerPhotosSection> self(this);
  const nlohmann::json answer = co_await showEditorDialog(this, buildRemovePhotoDialog(this));
  // The type is tested first because get<bool>() throws on a value that is not a boolean; anything
  // but an explicit true keeps the photo.
  if (!self || !answer.is_boolean() || !answer.get<bool>()) co_return;
  applyRemoval(name);
  // Only a photo added since the editor opened loses its file; older ones are unlinked.
  if (addedWhileOpen_.erase(name) > 0) deleteMarkerPhotoFile(name);
}

QCoro::Task<> MarkerPhotosSection::openViewer(int index) {
  // Also covers an empty list, where no index is valid.
  if (index < 0 || index >= static_cast<int>(marker_.pictures.size())) co_return;
  co_await openMarkerPhotoGallery(this, marker_.pictures, marker_.pictures[static_cast<std::size_t>(index)]);
}

}  // namespace orvane::user_data
