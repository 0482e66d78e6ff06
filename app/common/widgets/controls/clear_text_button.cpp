/*
 * Puts a clear button in front of whatever trailing element an input decoration already has. Both
 * go into one new row widget, which replaces the decoration's suffix in the returned copy.
 */
#include "common/widgets/controls/clear_text_button.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

InputDecoration withClearTextButton(std::shared_ptr<platform::ui::TextController> controller, InputDecoration base) {
  auto* trailing = new QWidget;
  auto* row = new QHBoxLayout(trailing);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  auto* clear = new QToolButton(trailing);
  clear->setObjectName(QStringLiteral("clearTextButton"));
  clear->setAutoRaise(true);
  clear->setCursor(Qt::PointingHandCursor);
  // Without a focus policy, a click leaves the keyboard focus in the text field.
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setFont(platform::ui::materialIconFont(16));
  clear->setText(platform::ui::materialIcon("close"));
  // The colour is written into the style sheet as text, so it stays as it was when the button was
  // built.
  clear->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;padding:2px;}")
                           .arg(platform::ui::Theme::application().colors().dimText.name(QColor::HexArgb)));
  // The controller outlives the button's input; a weak copy keeps the button
  // from holding it beyond the field.
  QObject::connect(clear, &QToolButton::clicked, clear,
                   [weak = std::weak_ptr<platform::ui::TextController>(controller)] {
                     if (const auto field = weak.lock()) field->clear();
                   });
  row->addWidget(clear);
  // Adding the old suffix to the row also makes it a child of the new trailing widget, which then
  // owns it.
  if (base.suffixIcon != nullptr) row->addWidget(base.suffixIcon);
  base.suffixIcon = trailing;
  return base;
}

}  // namespace orvane::common::widgets
