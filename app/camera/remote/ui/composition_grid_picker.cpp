/*
 * Offers the framing guides on a wheel, with the shared framingGuide() setting holding the chosen
 * value. A pick on the wheel is written to that setting, and a change of the setting runs build()
 * again, which passes the current value and labels back to the wheel. The picker therefore keeps
 * no selection of its own beside the wheel.
 */
#include "camera/remote/ui/composition_grid_picker.h"

#include <QVBoxLayout>
#include <algorithm>

#include "camera/remote/preview_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

using common::CompositionGridMode;

// The order here is the order handed to the wheel. `grids` is not offered, although
// compositionGridLabel() has a text for it.
const std::vector<CompositionGridMode>& framingGuideChoices() {
  static const std::vector<CompositionGridMode> choices = {
      CompositionGridMode::none,          CompositionGridMode::oneByOne,
      CompositionGridMode::second,        CompositionGridMode::third,
      CompositionGridMode::fourth,        CompositionGridMode::sixth,
      CompositionGridMode::goldenRatio,   CompositionGridMode::diagonal,
      CompositionGridMode::triangle,      CompositionGridMode::reverseTriangle,
      CompositionGridMode::thirdDiagonal, CompositionGridMode::fourthDiagonal,
      CompositionGridMode::fourBySix,
  };
  return choices;
}

std::string compositionGridLabel(const l10n::cards::Messages& texts, CompositionGridMode mode) {
  switch (mode) {
    case CompositionGridMode::none:
      return texts.textOff();
    case CompositionGridMode::second:
      return "2x2";
    case CompositionGridMode::third:
      return "3x3";
    case CompositionGridMode::fourth:
      return "4x4";
    case CompositionGridMode::sixth:
      return "6x6";
    case CompositionGridMode::goldenRatio:
      return texts.arComposeGoldenRatio();
    case CompositionGridMode::diagonal:
      return texts.arComposeDiagonal();
    case CompositionGridMode::triangle:
      return texts.arComposeTriangle();
    case CompositionGridMode::reverseTriangle:
      return texts.arComposeReverseTriangle();
    case CompositionGridMode::thirdDiagonal:
      return texts.arCompose3x3Diagonal();
    case CompositionGridMode::fourthDiagonal:
      return texts.arCompose4x4Diagonal();
    case CompositionGridMode::fourBySix:
      return "4x6";
    case CompositionGridMode::grids:
      return texts.arComposeGrids();
    case CompositionGridMode::oneByOne:
      return "1x1";
  }
  // Reached only by a value that matches no case, since each case returns.
  return "1x1";
}

CompositionGridPicker::CompositionGridPicker(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  guideListening_ = framingGuide().addListener([this] { build(); });
  // Runs after the layout is installed, because the first build() adds the wheel to layout().
  build();
}

void CompositionGridPicker::build() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  common::ValuePickerParams<CompositionGridMode> params;
  params.label = QString::fromStdString(texts.ridizuFramingGuides());
  params.values = framingGuideChoices();
  params.value = framingGuide().value();
  std::vector<QString> labels;
  for (CompositionGridMode mode : params.values)
    labels.push_back(QString::fromStdString(compositionGridLabel(texts, mode)));
  // Labels and values are copied into the callback, as both are locals of this call, and are
  // matched by index: `third` is found at index 3, which gives "3x3". A mode outside the list,
  // such as `grids`, gets an empty text.
  params.labelOf = [labels, values = params.values](const CompositionGridMode& mode) {
    const auto found = std::ranges::find(values, mode);
    return found == values.end() ? QString() : labels[static_cast<std::size_t>(found - values.begin())];
  };
  params.onChanged = [](const CompositionGridMode& mode) { framingGuide().setValue(mode); };
  params.customStep = 0.1;
  params.showTitle = true;
  // A null `picker_` fails the cast as well, so a call without a wheel goes on to create one.
  if (auto* picker = dynamic_cast<common::ValuePicker<CompositionGridMode>*>(picker_)) {
    // The wheel stays: the change may come from its own settling.
    picker->setParams(std::move(params));
    return;
  }
  picker_ = new common::ValuePicker<CompositionGridMode>(std::move(params), this);
  picker_->setObjectName(QStringLiteral("ridizu_wheel_framing"));
  layout()->addWidget(picker_);
}

}  // namespace orvane::camera
