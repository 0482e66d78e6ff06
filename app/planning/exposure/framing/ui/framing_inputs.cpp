/*
 * Stacks the framing inputs into one column and opens the subject list. Values flow in from the
 * state once, when the column is built, and flow out only through the handlers; nothing here
 * writes to the state or refreshes the controls, so the page must rebuild the column to show
 * another subject.
 */
#include "planning/exposure/framing/ui/framing_inputs.h"

#include <QVBoxLayout>

#include "common/widgets/sheets/choice_sheet.h"
#include "planning/exposure/framing/ui/composition_margin_slider.h"
#include "planning/exposure/framing/ui/framing_subject_row.h"
#include "planning/exposure/framing/ui/log_distance_slider.h"
#include "platform/core/async.h"

namespace orvane::planning {

QWidget* buildFramingInputs(const FocalLengthPageState& state, FramingInputHandlers h,
                            const QString& focusDistanceLabel, QWidget* parent) {
  auto* inputs = new QWidget(parent);
  inputs->setObjectName(QStringLiteral("framingInputs"));
  auto* column = new QVBoxLayout(inputs);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new FramingSubjectRow(state.subject(), h.onSubjectTap));
  column->addSpacing(10);
  // Makes the slider keys differ by subject: index 2 gives "w2" and "h2". The distance key stays
  // "dist", as the distance is not tied to a subject.
  const QString index = QString::number(state.subjectIndex);
  column->addWidget(new LogDistanceSlider(
      {QStringLiteral("w") + index, QStringLiteral("Width"), state.subjectWidth, h.onWidthChanged, h.onWidthEnd, 0.01,
       5000}));
  column->addSpacing(2);
  column->addWidget(new LogDistanceSlider({QStringLiteral("h") + index, QStringLiteral("Height"), state.subjectHeight,
                                           h.onHeightChanged, h.onHeightEnd, 0.01, 5000}));
  column->addSpacing(2);
  column->addWidget(new LogDistanceSlider({QStringLiteral("dist"), focusDistanceLabel, state.subjectDistance,
                                           h.onDistanceChanged, h.onDistanceEnd, 0.5, 50000}));
  column->addSpacing(12);
  column->addWidget(new CompositionMarginSlider(state.margin, h.onMarginChanged));
  return inputs;
}

void chooseFocalSubject(const QWidget* context, int current, std::function<void(int)> onPick) {
  std::vector<int> indices;
  // The choices are the positions in framingSubjects(), so a picked value can be used as the
  // subject index directly and labelOf stays within the table.
  for (int i = 0; i < kFramingSubjectCount; ++i) indices.push_back(i);
  common::ChoiceText<int> text{
      .labelOf = [](const int& i) { return QString::fromUtf8(framingSubjects()[static_cast<std::size_t>(i)].name); }};
  // Started detached: this function does not wait for the sheet, and the pick arrives later
  // through onPick.
  platform::runDetached(common::showChoiceSheet<int>(context, current, std::move(text), std::move(onPick),
                                                     QStringLiteral("Subject"), std::move(indices)));
}

}  // namespace orvane::planning
