/*
 * Edits the camera height as text and keeps the surface height that goes with it in surfaceM_.
 * Typing, the preset sheet and the 3D tiles pick each update the field and surfaceM_, and commit
 * then parses the field and passes both to setCameraHeight. The sheet and the pick are coroutines
 * that wait for a result, so the editor may be gone when they resume; the shared alive_ flag tells
 * them.
 */
#include "map/pins/ui/compact_camera_height_editor.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "common/l10n/message_lookup.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/core/camera_height_presets.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/length_fields.h"
#include "map/pins/ports.h"
#include "map/pins/ui/camera_height_preset_sheet.h"
#include "map/selection/ui/labeled_number_field.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

// Counts the linked marker's height only when it is not an elevation; with no link the result is
// 0.
double markerEyeAdd() {
  const auto& link = cameraMarkerLink().value();
  return link && !link->heightIsElevation ? link->height : 0.0;
}

}  // namespace

CompactCameraHeightEditor::CompactCameraHeightEditor(QWidget* parent)
    : QWidget(parent), useFeet_(lengthFieldsUseFeet()), surfaceM_(cameraSurfaceHeight().value()) {
  setObjectName("compact-camera-height");
  const auto messages = common::appMessagesOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  field_ = new LabeledNumberField(
      {.label = QString::fromStdString(messages->message("hmsel_camera_height")),
       .unit = useFeet_ ? QStringLiteral("ft") : QStringLiteral("m"),
       .onChanged =
           [this](const QString&) {
             // A typed height drops the surface from an earlier preset or pick, so this is cleared
             // before commit reads it.
             surfaceM_ = 0;
             commit();
           },
       .suffix = LabeledNumberField::SuffixAction{
           .onPressed = [this] { applyCameraHeightPreset(); },
           .tooltip = QString::fromStdString(messages->message("hmsel_camera_height_presets"))}},
      this);
  field_->setText(twoDecimals(useFeet_ ? cameraHeight().value() * kFeetPerMetre : cameraHeight().value()));
  column->addWidget(field_);
  const CameraHeightEditorsPort& port = cameraHeightEditorsPort.get();
  // Decided once, here: a pin set or cleared later neither adds nor removes the button. The port
  // functions are tested before use because calling an empty std::function throws.
  if (cameraPinLocation().value() && port.isThreeDTilesAvailable && port.isThreeDTilesAvailable() &&
      port.pickThreeDTilesGround) {
    threeDTiles_ = new QPushButton(QString::fromStdString(messages->message("hmsel_pick_from_g3d")), this);
    threeDTiles_->setIcon(platform::ui::materialQIcon("layers", palette().color(QPalette::ButtonText)));
    connect(threeDTiles_, &QPushButton::clicked, this, [this] { pickCameraHeightFromThreeDTiles(); });
    column->addWidget(threeDTiles_);
  }
}

// The coroutines hold their own share of the flag, so they can still read it after the editor is
// gone.
CompactCameraHeightEditor::~CompactCameraHeightEditor() { *alive_ = false; }

void CompactCameraHeightEditor::commit() {
  const std::optional<double> height = typedCameraHeight(field_->text().toStdString(), useFeet_);
  if (!height) return;
  setCameraHeight(*height, surfaceM_);
}

void CompactCameraHeightEditor::applyCameraHeightPreset() {
  const std::optional<double> typed = typedCameraHeight(field_->text().toStdString(), useFeet_);
  // The lambda captures nothing because captures would die with it when this method returns, while
  // parameters are kept in the coroutine frame.
  auto run = [](CompactCameraHeightEditor* editor, std::shared_ptr<bool> alive, bool feet, double height,
                double surface) -> QCoro::Task<> {
    const std::optional<HeightPresetResult> result = co_await showCameraHeightPresets(editor, feet, height, surface);
    if (!*alive || !result) co_return;
    // commit reads this text back, so the committed height carries the two-decimal rounding.
    editor->field_->setText(twoDecimals(feet ? result->cameraHeightM * kFeetPerMetre : result->cameraHeightM));
    // Set after setText because the field's change handler zeroes surfaceM_; in this order the
    // result's surface holds whether or not setText fires that handler.
    editor->surfaceM_ = result->surfaceHeightM;
    editor->commit();
  };
  platform::runDetached(run(this, alive_, useFeet_, typed.value_or(cameraHeight().value()), surfaceM_));
}

void CompactCameraHeightEditor::pickCameraHeightFromThreeDTiles() {
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  const auto& pick = cameraHeightEditorsPort.get().pickThreeDTilesGround;
  if (!camera || !pick) return;
  auto run = [](CompactCameraHeightEditor* editor, std::shared_ptr<bool> alive, common::GeoPoint at,
                decltype(pick) picker) -> QCoro::Task<> {
    // A pin cleared during the wait also counts as moved, since an empty optional differs from the
    // location in at.
    const std::optional<ThreeDTilesPick> picked =
        co_await picker(editor, at, cameraGroundElevation().value_or(0));
    // A pick for a pin that moved meanwhile, or for a closed editor, changes nothing.
    if (!*alive || !picked || cameraPinLocation().value() != at) co_return;
    const CameraHeights heights = heightsAfterSurfacePick(picked->surfaceHeightM, cameraHeight().value(),
                                                          editor->surfaceM_, markerEyeAdd());
    const bool feet = editor->useFeet_;
    editor->field_->setText(twoDecimals(feet ? heights.cameraHeightM * kFeetPerMetre : heights.cameraHeightM));
    editor->surfaceM_ = heights.surfaceHeightM;
    // The new ground is stored before commit, so setCameraHeight runs with it in place.
    common::threeDTilesGroundElevation().setValue(picked->groundElevationM);
    setCameraGroundElevation(picked->groundElevationM);
    editor->commit();
  };
  platform::runDetached(run(this, alive_, *camera, pick));
}

}  // namespace orvane::map
