/*
 * Provides the controls for editing a block: a number field for one parameter and a bottom sheet
 * for choosing among a command's forms. The field takes its limits and step from
 * blockParameterRange and reports edits through the callback it is given. In the sheet, a clicked
 * row pops its index through the Navigator, and chooseBlockForm, which waits for the sheet, hands
 * that index to its caller without changing the step.
 */
#include "user_data/model_builder/ui/block_parameter_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {

// The range is worked out from the starting value and the model's extent as well as from the
// parameter and unit, and before the body runs, because the field's settings are read from it.
BlockParameterSlider::BlockParameterSlider(const BlockParameter& parameter, ModelBuilderUnit unit, double value,
                                           double modelExtent, std::function<void(double)> onChanged,
                                           QWidget* parent)
    : QWidget(parent), range_(blockParameterRange(parameter, unit, value, modelExtent)) {
  const auto viviz = common::appMessagesOf(parent);
  const auto cards = common::appLocalizationsOf(parent);
  common::NumberFieldParams params;
  // The translated label needs both message sources; if either is absent, the parameter's raw name
  // is shown.
  params.label = qs(viviz && cards ? parameterLabel(parameter, *viviz, *cards) : parameter.name);
  // Other parameters, such as counts and angles, show no unit code.
  if (isLengthParameter(parameter)) params.unit = qs(std::string(modelBuilderUnitCode(unit)));
  params.value = value;
  params.min = range_.lower;
  params.max = range_.upper;
  params.step = range_.step;
  // The span of a drag is set apart from the limits, so it need not equal upper minus lower.
  params.scrubRange = range_.dragSpan;
  params.strictRange = range_.bounded;
  params.clearable = false;
  // Copied into a local because the formatter is kept by the field and may run after the parameter
  // reference is gone.
  const bool integer = parameter.integer;
  params.formatter = [integer](double shown) {
    // A count of 7.6 shows as 8; other values are shown as the script writes them, 2.50 as 2.5.
    return integer ? QString::number(std::llround(shown)) : qs(formatModelNumber(shown));
  };
  params.onChanged = std::move(onChanged);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 10);
  // The settings are moved into the field, so everything must be filled in before this.
  field_ = new common::NumberField(std::move(params), this);
  column->addWidget(field_);
}

BlockFormChooser::BlockFormChooser(const std::vector<QString>& formLabels, int currentForm, QWidget* parent)
    : QWidget(parent) {
  setObjectName("blockFormChooser");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 18);
  column->setSpacing(8);
  for (std::size_t index = 0; index < formLabels.size(); ++index) {
    // An index outside the list simply leaves every row unmarked.
    const bool current = static_cast<int>(index) == currentForm;
    auto* row = new QPushButton(this);
    row->setObjectName("blockFormRow");
    row->setProperty("formIndex", static_cast<int>(index));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(44);
    // The tinted colours are written with HexArgb because the plain name() leaves out the alpha
    // and would give a solid accent.
    row->setStyleSheet(QStringLiteral("QPushButton#blockFormRow{background:%1;border:1px solid %2;border-radius:10px;}")
                           .arg(current ? withAlpha(colors.accent, 0.14).name(QColor::HexArgb) : colors.surfaceAlt.name(),
                                current ? withAlpha(colors.accent, 0.5).name(QColor::HexArgb) : colors.border.name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(10);
    auto* radio = new QLabel(row);
    radio->setPixmap(platform::ui::materialQIcon(current ? "radio_button_checked" : "radio_button_unchecked",
                                                 current ? colors.accent : colors.dimText, 20)
                         .pixmap(20));
    // The radio icon and the label let clicks through to the button beneath them.
    radio->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(radio);
    auto* label = new QLabel(formLabels[index], row);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colors.text.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    const int chosen = static_cast<int>(index);
    connect(row, &QPushButton::clicked, this, [this, chosen] {
      // Popping closes the sheet with the row's index as its answer; without a navigator the click
      // does nothing.
      if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(chosen);
    });
    column->addWidget(row);
  }
}

QCoro::Task<std::optional<int>> chooseBlockForm(const QWidget* context, const BuilderStep& step) {
  std::vector<QString> labels;
  const auto viviz = common::appMessagesOf(context);
  const auto cards = common::appLocalizationsOf(context);
  // The step needs a kind, and the context must supply both message sources.
  for (const BlockForm& form : step.kind->forms) labels.push_back(qs(formLabel(form, *viviz, *cards)));
  // The labels and the index are copied before the wait, so nothing after it reads the step or the
  // context, which may have changed by then.
  const int current = step.formIndex;
  const nlohmann::json answer = co_await common::showAppBottomSheet(
      context, [labels, current]() -> QWidget* { return new BlockFormChooser(labels, current); });
  // A sheet closed without an integer answer gives none; the first form answers 0, which is still
  // an integer and so counts as a choice.
  if (!answer.is_number_integer()) co_return std::nullopt;
  co_return answer.get<int>();
}

}  // namespace orvane::user_data
