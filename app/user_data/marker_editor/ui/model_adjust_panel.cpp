/*
 * Builds the caption, size row, rotation row and actions row once, in the constructor, and hands
 * each row the part of Params it needs. The mesh is measured at that moment, so the size fields
 * start from those extents and nothing here updates them later. A user's change goes from a row to
 * the caller's callback without passing through the panel, which keeps only pointers to its child
 * rows.
 */
#include "user_data/marker_editor/ui/model_adjust_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/models/core/model_script_port.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"
#include "user_data/marker_editor/ui/model_adjust_actions.h"
#include "user_data/marker_editor/ui/model_rotation_row.h"
#include "user_data/marker_editor/ui/model_size_row.h"

namespace orvane::user_data {

ModelAdjustPanel::ModelAdjustPanel(Params params, QWidget* parent) : QWidget(parent) {
  setObjectName("modelAdjustPanel");
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const auto& colors = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 12);
  column->setSpacing(10);
  auto* caption = new QLabel(QString::fromStdString(texts.meModelAdjustTitle()), this);
  QFont small = caption->font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  small.setBold(true);
  caption->setFont(small);
  caption->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  column->addWidget(caption);

  // A null mesh gives default extents, so the size row is still built and the layout stays the
  // same.
  const common::ModelExtents extents = params.mesh ? common::measureModelExtents(*params.mesh) : common::ModelExtents{};
  size_ = new ModelSizeRow({.currentWidth = extents.width,
                            .currentHeight = extents.height,
                            .imperial = params.imperial,
                            .resize = params.setSize},
                           this);
  column->addWidget(size_);
  // With no marker the rotation starts at 0.
  rotation_ = new ModelRotationRow(params.marker ? params.marker->modelRotate : 0, params.rotationText,
                                   params.setRotation, this);
  column->addWidget(rotation_);
  // With no marker the model counts as not imported.
  actions_ = new ModelAdjustActions({.mesh = params.mesh,
                                     .imported = params.marker && params.marker->modelImported,
                                     .recentre = params.recentre,
                                     .swapAxes = params.swapAxes},
                                    this);
  column->addWidget(actions_);
}

}  // namespace orvane::user_data
