/*
 * Turns an edit of the height or width field into a ModelSizeRequest and passes it to the resize
 * callback. The request is worked out from the typed value, the link state and the extents given
 * at construction. Those extents do not change during the row's life, so a resized model needs a
 * new row to be measured against.
 */
#include "user_data/marker_editor/ui/model_size_row.h"

#include <QHBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "user_data/marker_editor/core/marker_field_texts.h"
#include "user_data/marker_editor/ui/decimal_field.h"
#include "user_data/marker_editor/ui/link_toggle_button.h"

namespace orvane::user_data {

ModelSizeRow::ModelSizeRow(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // Each field's handler holds its own copy of this lambda. An edit that yields no request stops
  // here, as does any edit when no resize callback was given.
  const auto request = [this](std::optional<ModelSizeRequest> size) {
    if (size && params_.resize) params_.resize(*size);
  };
  height_ = new DecimalField({.label = QString::fromStdString(texts.textHeight()),
                              .text = QString::fromStdString(formatLengthInput(params_.currentHeight, params_.imperial)),
                              .onChanged =
                                  [this, request](std::optional<double> value) {
                                    // linked_ is read when the edit arrives, not when the field is
                                    // built, so the latest state of the link applies.
                                    request(modelSizeForHeight(value, linked_, params_.currentWidth, params_.currentHeight));
                                  },
                              .emphasised = true,
                              .deferred = true,
                              .imperial = params_.imperial},
                             this);
  // Toggling only affects later edits; it does not resize anything itself. The handler reads link_
  // when clicked, by which time the assignment is done.
  link_ = new LinkToggleButton(linked_, [this] {
    linked_ = !linked_;
    link_->setLinked(linked_);
  }, this);
  width_ = new DecimalField({.label = QString::fromStdString(texts.textWidth()),
                             .text = QString::fromStdString(formatLengthInput(params_.currentWidth, params_.imperial)),
                             .onChanged =
                                 [this, request](std::optional<double> value) {
                                   request(modelSizeForWidth(value, linked_, params_.currentWidth, params_.currentHeight));
                                 },
                             .deferred = true,
                             .imperial = params_.imperial},
                            this);
  row->addWidget(height_, 1);
  row->addWidget(link_, 0, Qt::AlignBottom);
  row->addWidget(width_, 1);
}

}  // namespace orvane::user_data
