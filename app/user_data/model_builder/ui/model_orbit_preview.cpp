/*
 * Draws a model text as a 3D view that the pointer turns and zooms. setModel reads the text into a
 * mesh and derives from it the triangles, the highlight mask and, for a fitted view, the reference
 * size; paintEvent hands these and the camera to a ModelPreviewPainter and then adds the mesh's
 * line segments itself. Drags, wheel turns and pinches change the camera and ask for a repaint
 * without reading the mesh again. The gesture hint and the chip of the selected step share the
 * bottom strip, where layoutFooter places both and lets the hint give way to the chip.
 */
#include "user_data/model_builder/ui/model_orbit_preview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "common/models/core/model_box_diagonal.h"
#include "common/models/core/model_script_port.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/core/model_preview_projection.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/model_preview_painter.h"
#include "user_data/model_builder/ui/native_pinch_step.h"
#include "user_data/model_builder/ui/preview_mesh.h"

namespace orvane::user_data {
namespace {

// The strip at the bottom kept free for the gesture hint and the step chip.
constexpr double kHintStrip = 26;

}  // namespace

ModelOrbitPreview::ModelOrbitPreview(QWidget* parent, bool fitToModel) : QWidget(parent), fitToModel_(fitToModel) {
  setObjectName("modelOrbitPreview");
  hint_ = new QLabel(this);
  hint_->setObjectName("modelOrbitHint");
  hint_->setAlignment(Qt::AlignCenter);
  QFont small = hint_->font();
  small.setPointSizeF(7.5);  // 9.5 logical pixels
  hint_->setFont(small);
  chip_ = new QWidget(this);
  chip_->setObjectName("selectedStepChip");
  auto* row = new QHBoxLayout(chip_);
  row->setContentsMargins(10, 2, 4, 2);
  chipName_ = new QLabel(chip_);
  QFont bold = chipName_->font();
  bold.setPointSizeF(8.5);
  bold.setWeight(QFont::DemiBold);
  chipName_->setFont(bold);
  chipClear_ = new QToolButton(chip_);
  chipClear_->setObjectName("selectedStepChipClear");
  chipClear_->setAutoRaise(true);
  // Looked up at each click, because setSelection replaces the callback while this connection
  // stays; an empty one is skipped.
  connect(chipClear_, &QToolButton::clicked, this, [this] {
    if (clear_) clear_();
  });
  row->addWidget(chipName_);
  row->addWidget(chipClear_);
  chip_->hide();
  // Comes last, since it writes to the hint, the chip and the clear button made above.
  retranslate();
}

void ModelOrbitPreview::setModel(const std::string& text, std::optional<LineRange> range) {
  // A non-empty text that gave neither faces nor face lines counts as changed, so passing the same
  // text again gives it another try.
  const bool textChanged = text != text_ || (mesh_.faces.empty() && !text.empty() && faceLines_.empty());
  if (textChanged) {
    const std::size_t faces = mesh_.faces.size();
    text_ = text;
    mesh_ = readPreviewMeshWithLines(text_, faceLines_);
    // A new object for each mesh, not a change in place: the painter compares meshes by pointer
    // and its feature-edge mask is kept per mesh.
    triangles_ = std::make_shared<const PreviewTriangles>(previewTrianglesOf(mesh_));
    // A resize keeps the faces and so the size first read, which makes the
    // drawing follow it; another model is measured anew.
    if (!modelSize_ || faces != mesh_.faces.size()) measureModel();
  }
  // A new text needs a new mask even for the same range, because the painter ignores a mask whose
  // length differs from the mesh's face count. This must therefore follow the reading above.
  if (textChanged || range != range_) {
    range_ = range;
    // Computed here, not on every paint.
    mask_ = faceHighlightMask(faceLines_, mesh_.faces.size(), range_);
    // Shared, so that each paint passes a pointer and not a copy of the bytes; null paints all
    // faces in their normal colours.
    selection_ = mask_ ? std::make_shared<const std::vector<std::uint8_t>>(*mask_) : nullptr;
  }
  update();
}

// Takes the current mesh's diagonal as the reference for the drawing scale. Without fitToModel_
// the size stays empty, and with it the referenceDiagonal given to the projection.
void ModelOrbitPreview::measureModel() {
  modelSize_.reset();
  if (fitToModel_) modelSize_ = common::modelBoxDiagonal(mesh_.vertices);
}

void ModelOrbitPreview::setSelection(std::optional<std::string> name, std::function<void()> clear) {
  clear_ = std::move(clear);
  chip_->setVisible(name.has_value());
  hint_->setVisible(!name.has_value() && !common::isMeshEmpty(mesh_));
  if (name) chipName_->setText(qs(*name));
  layoutFooter();
}

// Sets the texts and also the theme colours of the footer. Without a localization scope above the
// widget there is nothing to look up, so it returns; changeEvent calls it again when the widget
// gets a parent.
void ModelOrbitPreview::retranslate() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  const auto messages = common::appMessagesOf(this);
  hint_->setText(qs(l10n::viviz::Messages(*messages).mbOrbitHint()));
  const auto& colors = platform::ui::Theme::of(this).colors();
  hint_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  chip_->setStyleSheet(QStringLiteral("#selectedStepChip{background:%1;border:1px solid %2;border-radius:12px;}")
                           .arg(colors.surfaceAlt.name(), colors.accentBorder.name(QColor::HexArgb)));
  chipClear_->setIcon(platform::ui::materialQIcon("close", colors.text, 14));
  layoutFooter();
}

void ModelOrbitPreview::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) retranslate();
  QWidget::changeEvent(event);
}

void ModelOrbitPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutFooter();
}

// Centres the chip and keeps 12 pixels free on both sides. In a widget 300 wide the limit is 276:
// a chip of 100 lands at x = 100, one of 400 is cut to 276 and lands at x = 12. The hint takes 16
// pixels plus 4 below it, which fits in kHintStrip.
void ModelOrbitPreview::layoutFooter() {
  const int width = std::max(0, this->width() - 24);
  hint_->setGeometry(12, height() - 4 - 16, width, 16);
  chip_->adjustSize();
  const QSize chip = chip_->sizeHint();
  chip_->setGeometry((this->width() - std::min(chip.width(), width)) / 2, height() - 4 - chip.height(),
                     std::min(chip.width(), width), chip.height());
  hint_->setVisible(!chip_->isVisible() && !common::isMeshEmpty(mesh_));
}

void ModelOrbitPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (common::isMeshEmpty(mesh_)) {
    const auto messages = l10n::viviz::Messages(*common::appMessagesOf(this));
    // A script text that did not read because no interpreter is installed
    // says so, rather than asking for blocks it already has.
    const bool unreadable = !text_.empty() && !common::modelScriptReaderAvailable() && common::looksLikeObjExScript(text_);
    QFont font = painter.font();
    font.setPointSizeF(10);  // 13 logical pixels
    painter.setFont(font);
    painter.setPen(colors.dimText);
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     qs(unreadable ? messages.homeNotAvailable() : messages.mbEmptyOrbit()));
    hint_->hide();
    return;
  }
  ModelPreviewPainter view{.mesh = triangles_,
                           .edgeColour = colors.border,
                           .yaw = camera_.yaw,
                           .pitch = camera_.pitch,
                           .zoom = camera_.zoom,
                           .bottomStrip = kHintStrip,
                           .referenceDiagonal = modelSize_,
                           .scaleBarColour = fitToModel_ ? std::optional<QColor>(colors.dimText) : std::nullopt,
                           .imperial = common::usesImperialUnits(),
                           .selection = selection_,
                           .highlightColour = colors.accent};
  view.paint(painter, size());
  // A mesh may hold lines and no faces; the painter above then draws nothing and the lines below
  // are the whole picture.
  if (mesh_.lines.empty()) return;
  // Line segments (KML outlines) over the faces, in the same projection.
  const PreviewProjection projection =
      projectPreview(PreviewTriangles{mesh_.vertices, {}, 0},
                     {.yaw = camera_.yaw,
                      .pitch = camera_.pitch,
                      .zoom = camera_.zoom,
                      .bottomStrip = kHintStrip,
                      .referenceDiagonal = modelSize_},
                     width(), height());
  // Vertices are flat x, y, z triples, so 12 numbers make 4 points.
  const std::size_t count = mesh_.vertices.size() / 3;
  painter.setPen(QPen(colors.dimText, 1.2));
  const auto at = [&projection](std::size_t i) { return QPointF(projection.screen[i * 2], projection.screen[i * 2 + 1]); };
  for (const auto& line : mesh_.lines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const auto p = static_cast<std::size_t>(line[i - 1]), q = static_cast<std::size_t>(line[i]);
      // A segment with an index outside the vertices is left out while the rest of its line is
      // still drawn. A negative index would turn huge in the cast and fail the same test.
      if (p < count && q < count) painter.drawLine(at(p), at(q));
    }
  }
}

// The first move measures its delta from here; without this a drag would jump by the distance from
// where the last one ended.
void ModelOrbitPreview::mousePressEvent(QMouseEvent* event) {
  lastPointer_ = event->position();
  camera_.zoomAtGestureStart = camera_.zoom;
}

void ModelOrbitPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF delta = event->position() - lastPointer_;
  lastPointer_ = event->position();
  camera_.drag(delta.x(), delta.y());
  update();
}

// Besides resetting the camera, measures the model anew, so a fitted view that had grown or shrunk
// with a resize fills its area again from the current size.
void ModelOrbitPreview::mouseDoubleClickEvent(QMouseEvent*) {
  camera_.reset();
  measureModel();
  update();
}

bool ModelOrbitPreview::event(QEvent* event) {
  const auto pinch = nativePinchStep(event);
  if (!pinch) return QWidget::event(event);
  switch (pinch->phase) {
    case NativePinchStep::Phase::begin: camera_.zoomAtGestureStart = camera_.zoom; break;
    case NativePinchStep::Phase::zoom:
      // The step's factor is turned into the total since the gesture began: with a start zoom of
      // 2, a current zoom of 3 and a step of 1.1 it passes 3 / 2 * 1.1 = 1.65.
      camera_.pinch(camera_.zoom / camera_.zoomAtGestureStart * pinch->factor);
      update();
      break;
    case NativePinchStep::Phase::end: break;
  }
  return true;
}

void ModelOrbitPreview::wheelEvent(QWheelEvent* event) {
  // A wheel turned toward the user scrolls down: a positive delta, zooming out.
  camera_.scroll(-static_cast<double>(event->angleDelta().y()));
  update();
  // Keeps a scrolling parent from moving with the same wheel turn.
  event->accept();
}

}  // namespace orvane::user_data
