/*
 * Connects the marker editor's state with its model attachment and with the placement preview.
 * create() builds the attachment, then the section that refers to it, then the card that takes
 * both. The constructor installs two callbacks in the state, one that measures a record's model
 * and one that refreshes preview and summary when the placement changes. The destructor ends the
 * preview of a marker that existed before.
 */
#include "user_data/marker_editor/ui/marker_dimensions_card.h"

#include <QPointer>

#include "common/models/core/model_script_port.h"
#include "user_data/marker_editor/core/marker_model_move.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"

namespace orvane::user_data {

// A missing bottom height counts as 0, so clearing the field and typing 0 give the same placement.
MarkerPlacementSnapshot currentPlacement(const MarkerEditorState& state) {
  const MarkerRecord& record = state.record();
  return {record.position, record.bottomHeight.value_or(0), record.fromSeaLevel, record.modelRotate,
          state.modelWidth(), state.modelHeight()};
}

MarkerDimensionsCard* MarkerDimensionsCard::create(MarkerEditorState& state, QWidget* parent) {
  auto model = std::make_unique<MarkerModelAttachment>(
      state.record(), MarkerModelAttachment::Hooks{
                          .changed = [&state] { state.changed(); },
                          .applyAutoViewfinderVisibility = [&state] { state.applyAutoViewfinderVisibility(); },
                          .syncDimensionFields = [&state] { state.syncDimensionFields(); },
                          .syncRotationField = [&state] { state.syncRotationField(); },
                          .refreshPlacementPreview = [&state] { state.refreshPlacementPreview(); }});
  // Made under the page, whose messages it reads at once; the card takes it as its body.
  auto* section = new MarkerDimensionsSection(state.record(), *model, [&state] { state.onDimensionsChanged(); }, parent);
  // Moving the pointer leaves the attachment at its address, so the reference the section already
  // holds stays valid.
  return new MarkerDimensionsCard(state, std::move(model), section, parent);
}

MarkerDimensionsCard::MarkerDimensionsCard(MarkerEditorState& state, std::unique_ptr<MarkerModelAttachment> model,
                                           MarkerDimensionsSection* section, QWidget* parent)
    : MarkerEditorSection(kDimensionsCardId, dimensionsCardIcon(state.record()),
                          dimensionsCardTitle(parent, state.record()), section,
                          state.page().placementOnly || state.page().focusModelSection, parent),
      state_(state),
      model_(std::move(model)),
      section_(section) {
  state_.readModelExtents = [](const MarkerRecord& record) -> std::optional<MarkerModelExtents> {
    const auto mesh = meshFromModelText(record.model);
    if (!mesh) return std::nullopt;
    const common::ModelExtents extents = common::measureModelExtents(*mesh);
    return MarkerModelExtents{extents.width, extents.depth, extents.height};
  };
  // Comes before the snapshot below, which reads the model's width and height from the state.
  state_.setModelExtents(state_.readModelExtents(state_.record()));
  const MarkerRecord& record = state_.record();
  // A new marker or one without an id gets no initial placement, and the destructor then has no
  // preview to end.
  if (!state_.page().isNew && record.sid && !record.sid->empty()) {
    initialPlacement_ = currentPlacement(state_);
    previewSid_ = *record.sid;
  }
  // The state keeps the callback and may call it after the card is gone; the guarded pointer is
  // null by then and the call does nothing.
  QPointer<MarkerDimensionsCard> self(this);
  state_.onPlacementChanged = [self] {
    if (!self) return;
    refreshPlacementPreview(markerPlacementPreview(), self->initialPlacement_, self->state_.record().sid,
                            currentPlacement(self->state_));
    self->setSummary(dimensionsCardSummary(self, self->state_.record()));
  };
  setSummary(dimensionsCardSummary(this, record));
}

// The page's state may be gone already (it goes before the page's widgets).
MarkerDimensionsCard::~MarkerDimensionsCard() {
  // The editor closes: an unsaved preview goes (a saved one is kept by its hold).
  if (previewSid_) endMarkerPlacementPreview(*previewSid_, false);
}

}  // namespace orvane::user_data
