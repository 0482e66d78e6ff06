#include "user_data/model_builder/ui/builder_step_sheet.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/core/model_builder_state.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {
namespace {

struct Bounds {
  double minimum, maximum;
};

// The control's bounds: counts within their range, angles within the
// catalogue's, lengths that cannot be negative from their minimum up to a
// million, offsets and moves within a million either way.
Bounds boundsOf(const BlockParameter& parameter, ModelBuilderUnit unit) {
  if (parameter.integer) return {parameterMinimum(parameter, unit), parameterMaximum(parameter, unit)};
  if (isDegreeParameter(parameter)) return {parameter.minimum, parameter.maximum};
  if (parameter.minimum >= 0) return {parameterMinimum(parameter, unit), 1000000};
  return {-1000000, 1000000};
}

}  // namespace

BuilderStepSheet::BuilderStepSheet(BuilderStep& step, double modelMaxExtent, std::function<void()> onChanged,
                                   std::function<void(QWidget*)> onDelete, QWidget* parent)
    : QWidget(parent), step_(step), extent_(modelMaxExtent), onChanged_(std::move(onChanged)),
      onDelete_(std::move(onDelete)) {
  setObjectName("builderStepSheet");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 8, 16, 16);
}

void BuilderStepSheet::changeEvent(QEvent* event) {
  // Built once the sheet stands below the localization scope.
  if ((event->type() == QEvent::ParentChange && line_ == nullptr) || event->type() == QEvent::LanguageChange) {
    rebuild();
  }
  QWidget::changeEvent(event);
}

void BuilderStepSheet::showEvent(QShowEvent* event) {
  if (line_ == nullptr) rebuild();
  QWidget::showEvent(event);
}

void BuilderStepSheet::changeStepValue(std::size_t index, double value) {
  if (!user_data::changeStepValue(step_, index, value)) return;
  if (line_ != nullptr) line_->setText(qs(formatStepLine(step_)));
  if (onChanged_) onChanged_();
}

void BuilderStepSheet::changeStepForm(int formIndex) {
  user_data::changeStepForm(step_, formIndex);
  rebuild();
  if (onChanged_) onChanged_();
}

void BuilderStepSheet::rebuild() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  while (auto* item = column_->takeAt(0)) {
    if (auto* widget = item->widget()) widget->deleteLater();
    if (auto* layout = item->layout()) {
      while (auto* inner = layout->takeAt(0)) {
        if (inner->widget()) inner->widget()->deleteLater();
        delete inner;
      }
    }
    delete item;
  }
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto viviz = common::appMessagesOf(this);
  const auto cards = common::appLocalizationsOf(this);
  const l10n::viviz::Messages texts(*viviz);

  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon(step_.kind->icon, colors.text, 20).pixmap(20));
  row->addWidget(icon);
  row->addSpacing(10);
  auto* name = new QLabel(qs(blockDisplayName(*step_.kind, *viviz)), this);
  QFont bold = name->font();
  bold.setPixelSize(17);
  bold.setWeight(QFont::Bold);
  name->setFont(bold);
  row->addWidget(name, 1);
  auto* remove = new QToolButton(this);
  remove->setObjectName("builderStepDelete");
  remove->setIcon(platform::ui::materialQIcon("delete_outline", colors.statusBad, 22));
  remove->setToolTip(qs(texts.mbDeleteBlock()));
  remove->setAutoRaise(true);
  connect(remove, &QToolButton::clicked, this, [this] {
    if (onDelete_) onDelete_(this);
  });
  row->addWidget(remove);
  column_->addLayout(row);
  column_->addSpacing(8);

  if (step_.kind->forms.size() >= 2) {
    auto* chooser = new QComboBox(this);
    chooser->setObjectName("stepFormChooser");
    for (const BlockForm& form : step_.kind->forms) chooser->addItem(qs(formLabel(form, *viviz, *cards)));
    chooser->setCurrentIndex(step_.formIndex);
    connect(chooser, &QComboBox::activated, this, [this](int index) {
      if (index != step_.formIndex) QMetaObject::invokeMethod(this, [this, index] { changeStepForm(index); },
                                                              Qt::QueuedConnection);
    });
    column_->addWidget(chooser);
  }
  column_->addSpacing(10);

  const auto& parameters = step_.form().parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const BlockParameter& parameter = parameters[i];
    auto* parameterRow = new QHBoxLayout;
    auto* label = new QLabel(qs(parameterLabel(parameter, *viviz, *cards)), this);
    parameterRow->addWidget(label, 1);
    auto* value = new QDoubleSpinBox(this);
    value->setObjectName(QStringLiteral("stepValue:%1:%2").arg(step_.formIndex).arg(i));
    const Bounds bounds = boundsOf(parameter, step_.unit);
    value->setDecimals(parameter.integer ? 0 : 3);
    value->setRange(bounds.minimum, bounds.maximum);
    // A step of a fiftieth of the model's size (or of 20 m) for lengths.
    const double span = extent_ > 0 ? extent_ / 3 : (step_.unit == ModelBuilderUnit::foot ? 65 : 20);
    value->setSingleStep(parameter.integer ? 1 : isDegreeParameter(parameter) ? 5 : std::max(0.01, span / 50));
    if (isLengthParameter(parameter)) value->setSuffix(" " + qs(std::string(modelBuilderUnitCode(step_.unit))));
    if (isDegreeParameter(parameter)) value->setSuffix(QStringLiteral("°"));
    value->setValue(step_.values[i]);
    connect(value, &QDoubleSpinBox::valueChanged, this, [this, i](double x) { changeStepValue(i, x); });
    parameterRow->addWidget(value);
    column_->addLayout(parameterRow);
  }
  column_->addSpacing(12);
  line_ = new QLabel(qs(formatStepLine(step_)), this);
  line_->setObjectName("builderStepLine");
  line_->setFont(modelTextFont(13));
  line_->setContentsMargins(12, 10, 12, 10);
  line_->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;color:%2;")
                           .arg(colors.surfaceAlt.name(), colors.text.name()));
  column_->addWidget(line_);
}

}  // namespace orvane::user_data
