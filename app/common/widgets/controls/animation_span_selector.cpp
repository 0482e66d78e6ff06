#include "common/widgets/controls/animation_span_selector.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <vector>

#include "common/context/animation_span.h"
#include "common/format/view_format_context.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"

namespace orvane::common::inline widgets {

AnimationSpanSelector::AnimationSpanSelector(QWidget* parent)
    : QWidget(parent),
      // Made with its label, so that the first showing does not ease in from an empty pill.
      pill_(new DropdownPill({.label = QString::fromStdString(animationSpanLabel(
                                  animationSpan().value(), formatContextOf(parent).localeName)),
                              .onTap = [this] { openPicker(); },
                              .leadingIcon = std::string("history_rounded")},
                             this)) {
  setObjectName(QStringLiteral("animationSpanSelector"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(pill_);
  spanListener_ = animationSpan().addListener([this] { refreshLabel(); });
  refreshLabel();
}

void AnimationSpanSelector::openPicker() {
  const std::string locale = formatContextOf(this).localeName;
  const auto& choices = animationSpanChoices();
  ChoiceText<base::Duration> text{.labelOf = [locale](const base::Duration& span) {
    return QString::fromStdString(animationSpanLabel(span, locale));
  }};
  platform::runDetached(showChoiceSheet<base::Duration>(
      this, animationSpan().value(), std::move(text),
      [](const base::Duration& span) { animationSpan().setValue(span); }, QString(),
      std::vector<base::Duration>(choices.begin(), choices.end())));
}

void AnimationSpanSelector::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) refreshLabel();
  QWidget::changeEvent(event);
}

void AnimationSpanSelector::refreshLabel() {
  pill_->setLabel(QString::fromStdString(animationSpanLabel(animationSpan().value(), formatContextOf(this).localeName)));
}

}  // namespace orvane::common::widgets
