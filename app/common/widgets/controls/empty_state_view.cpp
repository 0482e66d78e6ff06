/*
 * Builds a centred column of an icon, a wrapping text and, if an action is given, a button that
 * runs its callback. The whole view is put together in the constructor, which reads the theme's
 * colours and font once.
 */
#include "common/widgets/controls/empty_state_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

EmptyStateView::EmptyStateView(std::string iconName, const QString& text, std::optional<Action> action,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("emptyStateView");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one at the end share the spare height, which keeps the column in
  // the middle.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setObjectName("emptyStateIcon");
  // The device pixel ratio is passed so that the 42-pixel icon can be rendered sharply on dense
  // screens.
  icon->setPixmap(platform::ui::materialIconPixmap(iconName, theme.colors().dimText, 42, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  column->addSpacing(10);
  auto* label = new QLabel(text, this);
  label->setObjectName("emptyStateText");
  label->setFont(theme.font(1.15));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  column->addWidget(label);
  // Without an action button_ stays null, and so does the result of actionButton().
  if (action) {
    column->addSpacing(4);
    button_ = new QPushButton(action->label, this);
    button_->setObjectName("emptyStateAction");
    connect(button_, &QPushButton::clicked, this, [onPressed = action->onPressed] {
      if (onPressed) onPressed();
    });
    column->addWidget(button_, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
}

}  // namespace orvane::common::widgets
