/*
 * Builds the two sheet search fields from one shared builder, so that they differ only in hint
 * text and object name. Typed text reaches the caller through the line edit's signal, and the same
 * callback is also handed to the clear button.
 */
#include "planning/alignment/ui/alignment_search_fields.h"

#include "common/widgets/controls/shared_controls.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

void addSearchIcon(QLineEdit* field) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(field).colors();
  field->addAction(platform::ui::materialQIcon("search", colors.dimText, 20), QLineEdit::LeadingPosition);
}

QLineEdit* buildSheetSearchField(const QString& hint, std::function<void(const QString&)> onChanged,
                                 QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(hint);
  addSearchIcon(field);
  // textEdited is emitted for the user's own edits and not for setText, so text set from code does
  // not reach the callback through this connection. The callback may be empty here.
  QObject::connect(field, &QLineEdit::textEdited, field, [onChanged](const QString& text) {
    if (onChanged) onChanged(text);
  });
  common::withClearButtonDecoration(field, true, onChanged);
  return field;
}

}  // namespace

QLineEdit* buildSkyObjectSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                     QWidget* parent) {
  // The hint is looked up through messagesFrom, while the field itself belongs to parent; the two
  // widgets may differ.
  QLineEdit* field =
      buildSheetSearchField(alignText(messagesFrom, "align_sky_object_search_hint"), std::move(onChanged), parent);
  field->setObjectName(QStringLiteral("skyObjectSearchField"));
  return field;
}

QLineEdit* buildAlignTargetSearchField(const QWidget* messagesFrom, std::function<void(const QString&)> onChanged,
                                       QWidget* parent) {
  QLineEdit* field =
      buildSheetSearchField(alignText(messagesFrom, "align_target_search_hint"), std::move(onChanged), parent);
  field->setObjectName(QStringLiteral("alignTargetSearchField"));
  return field;
}

}  // namespace orvane::planning
