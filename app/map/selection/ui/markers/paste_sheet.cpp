/*
 * Fills the sheet from two pieces of shared state, the camera's current target and the marker
 * clipboard, and replaces the whole content when either differs from what was last built. The
 * constructor only makes the outer column and subscribes; the first content comes through build(),
 * which calls rebuild(). Each row gets the target of that rebuild together with the save function
 * and the saved callback, so pasting itself is left to the rows.
 */
#include "map/selection/ui/markers/paste_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/format/coordinate_formatters.h"
#include "common/l10n/view_message.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_model_changes.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

using platform::ui::Theme;

namespace {

constexpr int kDetachedHeight = 56;

}  // namespace

// The record is taken by value, so the coroutine owns it while the save is suspended, whatever
// becomes of the caller's.
QCoro::Task<> saveNewUserMarker(user_data::MarkerRecord record) {
  auto saving = user_data::saveMarker(user_data::userDataSyncService(), record);
  co_await std::move(saving);
}

// Without a `saveNew` the rows save through saveNewUserMarker; passing one replaces that for every
// row.
PasteSheet::PasteSheet(std::function<void(const std::string&)> onSaved, CopiedMarkerRow::SaveNew saveNew,
                       QWidget* parent)
    : DeferredSheet(parent), onSaved_(std::move(onSaved)), saveNew_(saveNew ? std::move(saveNew) : &saveNewUserMarker) {
  setObjectName("home.selection.paste");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  listening_ = platform::listenToAll({&homeMapModelChanges(), &user_data::markerClipboardRevision()}, [this] {
    // The controller also tells of marker and shape changes; only a moved
    // centre or a new copy changes what the sheet shows.
    if (built() && (homeMapCamera().currentCameraTarget() != target_ ||
                    user_data::markerClipboardRevision().value() != builtRevision_)) {
      rebuild();
    }
  });
}

void PasteSheet::rebuild() {
  // deleteLater keeps the old widgets alive until control is back in the event loop, so a row
  // whose code is still running can finish. The row pointers are dropped at once, since they would
  // dangle after that.
  if (content_ != nullptr) content_->deleteLater();
  content_ = nullptr;
  rows_.clear();
  // Both values are stored before the early return below. The listener compares against them, so a
  // sheet without a target is not rebuilt on every notification either.
  target_ = homeMapCamera().currentCameraTarget();
  builtRevision_ = user_data::markerClipboardRevision().value();
  content_ = new QWidget(this);
  column_->addWidget(content_);
  // Made after the sheet was shown, so it is shown by hand.
  content_->show();
  if (!target_) {
    content_->setFixedHeight(kDetachedHeight);
    return;
  }
  const auto& colors = Theme::of(this).colors();
  auto* layout = new QVBoxLayout(content_);
  layout->setContentsMargins(16, 12, 16, 16);
  layout->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  auto* icon = new QLabel(content_);
  icon->setPixmap(platform::ui::materialIconPixmap("content_paste", colors.accent, 24, devicePixelRatioF()));
  header->addWidget(icon);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* title = new QLabel(common::viewMessage(this, "hmsel_paste_marker_title"), content_);
  title->setObjectName("paste_sheet_title");
  title->setFont(Theme::of(this).font(1.15, 700));
  auto* point = new QLabel(
      QString::fromStdString(common::formatCoordinatePair(target_->latitude, target_->longitude, 5)), content_);
  point->setFont(Theme::of(this).font(0.85));
  point->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  titles->addWidget(title);
  titles->addWidget(point);
  header->addLayout(titles, 1);
  layout->addLayout(header);

  auto* hint = new QLabel(common::viewMessage(this, "hmsel_paste_marker_hint"), content_);
  hint->setWordWrap(true);
  hint->setFont(Theme::of(this).font(0.9));
  layout->addWidget(hint);

  const auto& copied = user_data::markerClipboard();
  if (copied.empty()) {
    auto* empty = new QLabel(common::viewMessage(this, "hmsel_paste_marker_empty"), content_);
    empty->setObjectName("paste_sheet_empty");
    empty->setAlignment(Qt::AlignCenter);
    empty->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
    layout->addWidget(empty);
  }
  // The target is set here, as the case without one has returned above. rows_ keeps the
  // clipboard's order.
  for (const user_data::MarkerClipboardEntry& marker : copied) {
    auto* row = new CopiedMarkerRow(marker, *target_, saveNew_, onSaved_, this, content_);
    layout->addWidget(row);
    rows_.push_back(row);
  }
  layout->addStretch(1);
}

}  // namespace orvane::map
