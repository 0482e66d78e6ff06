/*
 * Builds the body of a marker's dimensions section from its record and lets the user edit that
 * record in place. The whole body is thrown away and made again by rebuild(), so the child
 * pointers hold until the next rebuild; the turnable model preview is the one widget carried over.
 * Edits take two paths: typed lengths go through lengthTyped(), which leaves the fields standing,
 * while clearing a field, model operations and base changes go through changed(), which reports
 * and then rebuilds. The state object reaches the section through hooks, and its rebuild requests
 * are gathered into one per event loop turn.
 */
#include "user_data/marker_editor/ui/marker_dimensions_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/models/core/model_script_port.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/core/length_input.h"
#include "user_data/marker_editor/core/marker_field_texts.h"
#include "user_data/marker_editor/marker_dimensions_state.h"
#include "user_data/marker_editor/marker_model_attachment.h"
#include "user_data/marker_editor/ui/decimal_field.h"
#include "user_data/marker_editor/ui/dimension_diagram.h"
#include "user_data/marker_editor/ui/elevation_sources_sheet.h"
#include "user_data/marker_editor/ui/height_reference_card.h"
#include "user_data/marker_editor/ui/model_adjust_panel.h"
#include "user_data/marker_editor/ui/model_card.h"
#include "user_data/marker_editor/ui/model_size_row.h"
#include "user_data/markers/core/marker_icon_groups.h"
#include "user_data/model_builder/ui/model_orbit_preview.h"

namespace orvane::user_data {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

bool hasModelText(const MarkerRecord& record) {
  // Text made of white space alone counts as no model, so a record holding just a space and a line
  // break still gets the height and width fields.
  return record.model && record.model->find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

// A length for the size line: "Not set" when missing or not finite.
QString sizeText(const l10n::viviz::Messages& texts, std::optional<double> metres) {
  // Zero passes as a length here and is formatted, whereas the card summary shows a zero height as
  // "Not set".
  if (!metres || !std::isfinite(*metres)) return text(texts.hmselNotSet());
  return text(common::formatHeight(*metres));
}

DiagramLabels diagramLabels(const l10n::viviz::Messages& texts) {
  // The labels are matched by position, so their order has to follow the fields of DiagramLabels.
  return {text(texts.meDiagramSeaLevel()),        text(texts.textHeight()),
          text(texts.meDiagramObjectHeight()),    text(texts.meDiagramElevation()),
          text(texts.meDiagramBottomElevation()), text(texts.meDiagramBottomHeight()),
          text(texts.meDiagramBottomHeightZero()), text(texts.meDiagramCameraHeight()),
          text(texts.meDiagramCameraElevation()), text(texts.meFieldAreaDiameter()),
          text(texts.meDiagramOrigin())};
}

// The body's layout has a spacing of 0, so the distance between its parts comes from these fixed
// spacers and can differ from part to part.
QWidget* gap(int pixels, QWidget* parent) {
  auto* spacer = new QWidget(parent);
  spacer->setFixedHeight(pixels);
  return spacer;
}

}  // namespace

// Worked out from the icon at each call and stored nowhere, so a new icon changes the choice of
// parts at the next rebuild.
bool isCameraSpotMarker(const MarkerRecord& record) { return isCameraIcon(record.icon); }

std::string dimensionsCardIcon(const MarkerRecord& record) {
  return isCameraSpotMarker(record) ? "height" : "straighten";
}

QString dimensionsCardTitle(const QWidget* context, const MarkerRecord& record) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(context));
  return text(isCameraSpotMarker(record) ? texts.meCardCameraPosition() : texts.meCardDimensions());
}

// A camera spot is summed up by its bottom height and an object by its height. Both treat a
// missing value and 0 alike, as "Not set".
QString dimensionsCardSummary(const QWidget* context, const MarkerRecord& record) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(context));
  if (isCameraSpotMarker(record)) {
    if (!record.bottomHeight || *record.bottomHeight == 0) return text(texts.hmselNotSet());
    // The plus sign marks a height counted from the ground; one counted from sea level goes
    // without it.
    return (record.fromSeaLevel ? "" : "+") + text(common::formatHeightPrecise(*record.bottomHeight));
  }
  if (!record.height || *record.height == 0) return text(texts.hmselNotSet());
  return text(texts.meDimTall(common::formatHeight(*record.height)));
}

MarkerDimensionsSection::MarkerDimensionsSection(MarkerRecord& record, MarkerModelAttachment& model,
                                                 std::function<void()> onDimensionsChanged, QWidget* parent,
                                                 MarkerModelCardHooks modelHooks)
    : QWidget(parent),
      record_(record),
      model_(model),
      onDimensionsChanged_(std::move(onDimensionsChanged)),
      modelHooks_(std::move(modelHooks)) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  // The hooks hold this guarded pointer instead of a plain one. It turns null when the section is
  // destroyed, so a hook called later does nothing.
  QPointer<MarkerDimensionsSection> self(this);
  state_ = std::make_unique<MarkerDimensionsState>(
      record_,
      MarkerDimensionsState::Hooks{
          // Several state changes in one turn rebuild once.
          .rebuild =
              [self] {
                // Of three requests in one turn, the first sets the flag and starts the timer and
                // the other two return here.
                if (!self || self->rebuildQueued_) return;
                self->rebuildQueued_ = true;
                QTimer::singleShot(0, self, [self] {
                  if (!self) return;
                  // Cleared before the rebuild, so that a request made while rebuilding queues
                  // another one instead of being dropped.
                  self->rebuildQueued_ = false;
                  self->rebuild();
                });
              },
          .dimensionsChanged = [self] { if (self) self->changed(); },
          .showGroundRequired =
              [self] {
                if (!self) return;
                const l10n::viviz::Messages texts(*common::appMessagesOf(self));
                common::showSnackMessage(self, text(texts.peGroundRequiredForBaseChange()));
              },
          .showSourcesSheet = [self](const MarkerDimensionsState& state)
              -> QCoro::Task<std::optional<common::ElevationReading>> {
            // Without a section there is nothing to show the sheet over, so the answer is an empty
            // reading.
            if (!self) co_return std::nullopt;
            co_return co_await showElevationSourcesSheet(self, state.readings(), state.loading(), state.groundSource());
          },
          .imperial = [] { return common::usesImperialUnits(); }});
  rebuild();
}

// Defined here and not in the header, where MarkerDimensionsState is only declared: the unique_ptr
// needs the complete type to delete it.
MarkerDimensionsSection::~MarkerDimensionsSection() = default;

// The row belongs to the adjust panel, so this is null while that panel is closed.
ModelSizeRow* MarkerDimensionsSection::modelSizeRow() const { return adjustPanel_ ? adjustPanel_->sizeRow() : nullptr; }

// The owner is told before the rebuild, so anything it adjusts in the record in response already
// shows in the new body. This runs at once, unlike the queued rebuild of the state's hook.
void MarkerDimensionsSection::changed() {
  if (onDimensionsChanged_) onDimensionsChanged_();
  rebuild();
}

DimensionDiagramInput MarkerDimensionsSection::diagramInput() const {
  // A mesh counts only while the record names a model; one still held by the attachment is ignored
  // otherwise. The pointer borrows the attachment's mesh, so the input does not own it.
  const common::MeshModel* mesh = hasModelText(record_) && model_.modelMesh() ? &*model_.modelMesh() : nullptr;
  return {.height = record_.height,
          .bottomHeight = record_.bottomHeight,
          .width = record_.width,
          .fromSeaLevel = record_.fromSeaLevel,
          .cameraSpot = isCameraSpotMarker(record_),
          .mesh = mesh,
          .showOrigin = mesh != nullptr && !record_.modelSkipOrigin,
          .modelRotate = record_.modelRotate};
}

// Does not rebuild, because that would replace the field the user is typing in and lose its focus
// and cursor. Only the diagram is fed the new numbers.
void MarkerDimensionsSection::lengthTyped() {
  if (diagram_) diagram_->setInput(diagramInput());
  if (onDimensionsChanged_) onDimensionsChanged_();
}

void MarkerDimensionsSection::rebuild() {
  // The state is brought up to date before any widget is made, since the reference card is built
  // on it and the model card asks it whether the details are open.
  state_->onInputsChanged();
  if (orbit_) {
    // Taken out of the old body before it goes.
    orbit_->hide();
    orbit_->setParent(this);
  }
  if (content_) {
    // Hidden at once: it is deleted only when the loop comes back.
    column_->removeWidget(content_);
    content_->hide();
    // Many rebuilds start in a callback of a widget inside this body, such as the clear action of
    // a field. Deleting at once would destroy that widget while its own code is still running.
    content_->deleteLater();
  }
  // The old widgets still exist until the loop comes back but no longer count. Parts that the new
  // body leaves out stay null, which is how the accessors report them.
  heightField_ = widthField_ = areaField_ = nullptr;
  modelSizeLine_ = nullptr;
  modelCard_ = nullptr;
  adjustPanel_ = nullptr;

  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  const bool camera = isCameraSpotMarker(record_);
  const bool withModel = hasModelText(record_);
  // Read once per rebuild, so that the text put into a field and the unit the field works in
  // agree.
  const bool imperial = common::usesImperialUnits();
  content_ = new QWidget(this);
  auto* body = new QVBoxLayout(content_);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  // 1. The framed side view.
  auto* frame = new QWidget(content_);
  frame->setObjectName("dimensionsFrame");
  frame->setAttribute(Qt::WA_StyledBackground);
  // The selector names this one widget, which keeps the border and background off the widgets
  // inside the frame.
  frame->setStyleSheet(QString("#dimensionsFrame { border: 1px solid %1; border-radius: 10px; background: %2; }")
                           .arg(colors.border.name(), colors.surface.name()));
  frame->setFixedHeight(168);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(6, 6, 6, 6);
  // Stays null when the model preview takes the frame, which lengthTyped() checks for.
  diagram_ = nullptr;
  if (!camera && withModel) {
    // The model itself, turnable, drawn at the size it was first read with so
    // that a resize shows; kept across rebuilds with its angles and that size.
    if (!orbit_) orbit_ = new ModelOrbitPreview(this, true);
    orbit_->setModel(*record_.model, std::nullopt);
    // The layout makes the frame the preview's parent, so it would be deleted with the old body if
    // the next rebuild did not first move it back to the section.
    frameLayout->addWidget(orbit_);
    // The preview was explicitly hidden when it was taken out of the old body, and such a widget
    // does not reappear with its parent.
    orbit_->show();
  } else {
    // The preview was moved to the section above, so it does not go with the old body and has to
    // be deleted separately. A later model then gets a new preview without the old angles.
    if (orbit_) orbit_->deleteLater();
    orbit_ = nullptr;
    diagram_ = new DimensionDiagram(diagramInput(), diagramLabels(texts), frame);
    frameLayout->addWidget(diagram_);
  }
  body->addWidget(frame);
  body->addWidget(gap(14, content_));

  // 2. An object's size.
  if (!camera) {
    if (withModel) {
      // The depth measured on the mesh wins over the recorded one, which fills in while no mesh is
      // there. Width and height come from the record in both cases.
      std::optional<double> depth = record_.depth;
      if (model_.modelMesh()) depth = common::measureModelExtents(*model_.modelMesh()).depth;
      modelSizeLine_ = new QLabel(text(texts.peModelSizeValue(sizeText(texts, record_.width).toStdString(),
                                                              sizeText(texts, depth).toStdString(),
                                                              sizeText(texts, record_.height).toStdString())),
                                  content_);
      modelSizeLine_->setWordWrap(true);
      body->addWidget(modelSizeLine_);
    } else {
      // Without a model both lengths can be typed. An empty value from a field is stored as it is
      // and leaves that length unset.
      auto* row = new QHBoxLayout();
      row->setSpacing(12);
      heightField_ = new DecimalField(
          {.label = text(texts.textHeight()),
           .text = QString::fromStdString(formatLengthInput(record_.height, imperial)),
           .onChanged = [this](std::optional<double> metres) { record_.height = metres; lengthTyped(); },
           .emphasised = true,
           .onClear = [this] { record_.height.reset(); changed(); },
           .imperial = imperial},
          content_);
      widthField_ = new DecimalField(
          {.label = text(texts.textWidth()),
           .text = QString::fromStdString(formatLengthInput(record_.width, imperial)),
           .onChanged = [this](std::optional<double> metres) { record_.width = metres; lengthTyped(); },
           .onClear = [this] { record_.width.reset(); changed(); },
           .imperial = imperial},
          content_);
      // Equal stretch factors give the two fields equal shares of the row.
      row->addWidget(heightField_, 1);
      row->addWidget(widthField_, 1);
      body->addLayout(row);
    }
    body->addWidget(gap(16, content_));
  }

  // 3. The base position.
  reference_ = new HeightReferenceCard(*state_, camera, content_);
  body->addWidget(reference_);

  // 4. A camera spot's area.
  if (camera) {
    body->addWidget(gap(14, content_));
    // The area's diameter is kept in the record's width, the same value an object's width field
    // edits. With a model the field is read only and gets no clear action.
    DecimalField::Params area{.label = text(texts.meFieldAreaDiameter()),
                              .text = QString::fromStdString(formatLengthInput(record_.width, imperial)),
                              .onChanged = [this](std::optional<double> metres) { record_.width = metres; lengthTyped(); },
                              .readOnly = withModel,
                              .imperial = imperial};
    if (!withModel) area.onClear = [this] { record_.width.reset(); changed(); };
    areaField_ = new DecimalField(std::move(area), content_);
    body->addWidget(areaField_);
  }

  // 5. The 3D model card, with the adjust panel while it is open.
  if (!camera || withModel) {
    body->addWidget(gap(6, content_));
    const common::MeshModel* mesh = model_.modelMesh() ? &*model_.modelMesh() : nullptr;
    // The panel needs a model text, a loaded mesh and open details. It is made before the card
    // because the card takes it as a parameter, null when closed.
    if (withModel && mesh && state_->modelDetailsOpen()) {
      adjustPanel_ = new ModelAdjustPanel(
          {.mesh = mesh,
           .marker = &record_,
           .rotationText = modelHooks_.rotationText,
           .imperial = imperial,
           .setSize =
               [this](ModelSizeRequest size) {
                 // This and the next two operations work on the attachment and then call
                 // changed(), so the panel and the size line are built anew from the result.
                 model_.scaleModel(size.width, size.height);
                 changed();
               },
           .recentre =
               [this](bool centre, bool bottom) {
                 model_.recentreModel(centre, bottom);
                 changed();
               },
           .swapAxes =
               [this] {
                 model_.swapImportedModelAxes();
                 changed();
               },
           .setRotation =
               [this](double degrees) {
                 // Rotation is left to the editor page: nothing here reports a change or rebuilds,
                 // and without the hook the call does nothing.
                 if (modelHooks_.setRotation) modelHooks_.setRotation(degrees);
               }},
          content_);
    }
    // A missing loading hook counts as not loading. The flag is read while building, so a change
    // of it shows only after another rebuild. Without a mesh the card gets an empty adjust action.
    modelCard_ = new ModelCard({.marker = &record_,
                                .mesh = mesh,
                                .adjustOpen = state_->modelDetailsOpen(),
                                .loading = modelHooks_.loading && modelHooks_.loading(),
                                .openModelSource = modelHooks_.openModelSource,
                                .remove =
                                    [this] {
                                      // The open flag lives in the state and not in the panel, so
                                      // it would outlast the model and open the panel for the next
                                      // one.
                                      state_->closeModelDetails();
                                      model_.removeModel();
                                      changed();
                                    },
                                .adjust = mesh ? std::function<void()>([this] { state_->toggleModelDetails(); })
                                               : std::function<void()>(),
                                .adjustPanel = adjustPanel_},
                               content_);
    body->addWidget(modelCard_);
  }
  column_->addWidget(content_);
  // A child made under a parent that is already visible starts hidden. Showing it here puts the
  // new body up in the same call that hid the old one.
  content_->show();
  // The card around the section sizes its body from this hint.
  updateGeometry();
}

}  // namespace orvane::user_data
