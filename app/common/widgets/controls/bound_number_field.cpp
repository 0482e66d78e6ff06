#include "common/widgets/controls/bound_number_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <limits>

#include "common/format/value_formatters.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;


QString compactNumber(double value) { return QString::fromStdString(formatNumberCompact(value)); }

}  // namespace

BoundNumberField::BoundNumberField(BoundNumberFieldParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(params_.label, this);
  column->addWidget(label_);

  NumberFieldParams field;
  field.fieldBuilder = [this](const NumberFieldInputContext& context) {
    auto* input = new DecoratedInput(context.controller, context.focusNode,
                                     context.decorate({.hint = params_.hint, .suffixText = params_.unit}));
    input->setInputFilters(numericInputFilters(params_.allowNegative));
    input->setOnChanged([this](const QString& text) { reportText(text); });
    input->setTapAction(context.onTap);
    input->lockUnless(context.active);
    return input;
  };
  // The field's own changes: scrubbed or cleared.
  field.onTextChanged = [this](const QString& text) { reportText(text); };
  field.inputFormatters = numericInputFilters(params_.allowNegative);
  field.initialText = params_.initialText;
  field.min = params_.allowNegative ? -std::numeric_limits<double>::infinity() : 0.0;
  field.step = params_.step;
  field_ = new NumberField(std::move(field), this);

  if (params_.presets.empty()) {
    column->addWidget(field_);
  } else {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(field_, 1);
    presetButton_ = new PresetListButton([this] { openPresets(); }, this);
    row->addWidget(presetButton_, 0, Qt::AlignVCenter);
    column->addLayout(row);
  }
  applyLook();
  Theme::repaintOnChange(this, [this] { applyLook(); });
}

void BoundNumberField::applyLook() {
  const Theme& theme = Theme::of(this);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  label_->setPalette(palette);
  label_->setFont(theme.font(0.85, 500));
}

void BoundNumberField::reportText(const QString& text) {
  if (!params_.onChanged) return;
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  params_.onChanged(ok ? std::optional<double>(value) : std::nullopt);
}

void BoundNumberField::openPresets() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const double current = params_.presetCurrent.value_or(params_.presets.front());
  ChoiceText<double> text{.labelOf = params_.presetLabel ? params_.presetLabel : compactNumber};
  ChoiceSheetStyle style;
  // Long lists open half-height so the page stays in view; short ones fit whole.
  style.heightFactor = params_.presets.size() > 10 ? 0.5 : 0.9;
  // The sheet reports through the choice; nothing waits for it to close.
  QPointer<BoundNumberField> self(this);
  auto shown = showChoiceSheet<double>(
      this, current, std::move(text),
      [self](double preset) {
        if (self) self->choosePreset(preset);
      },
      params_.label, params_.presets, std::move(style));
}

void BoundNumberField::choosePreset(double preset) {
  field_->controller().setText(compactNumber(preset));
  if (params_.onChanged) params_.onChanged(preset);
}

}  // namespace orvane::common::widgets
