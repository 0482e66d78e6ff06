/*
 * Builds the card of select-all choices and runs it as a dialog that can be awaited. A tap passes
 * its scope to the callback given at construction; showMarkerSelectionMenu uses that callback to
 * close the dialog with the scope as an integer. The integer travels back as the dialog's JSON
 * answer and is turned into a scope again after a type and range check, so a dismissed dialog ends
 * as no choice.
 */
#include "map/selection/ui/markers/marker_selection_menu.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

MarkerSelectionMenu::MarkerSelectionMenu(std::function<void(MarkerSelectionScope)> onChosen,
                                         const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent) {
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  const auto& colors = Theme::of(texts).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(4);
  auto* heading = new QLabel(common::viewMessage(texts, "text_select_all"), this);
  QFont headingFont = Theme::of(texts).font(1.0, 700);
  headingFont.setPixelSize(16);
  heading->setFont(headingFont);
  column->addWidget(heading);
  struct Entry {
    MarkerSelectionScope scope;
    const char* key;
    const char* icon;
  };
  // The order here is the order on screen and differs from the enum's: visible is shown first
  // although its value is 2.
  const Entry entries[] = {{MarkerSelectionScope::visible, "marker_bulk_select_visible", "select_all"},
                           {MarkerSelectionScope::category, "marker_bulk_select_category", "category"},
                           {MarkerSelectionScope::icon, "marker_bulk_select_icon", "place"}};
  for (const Entry& entry : entries) {
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(common::viewMessage(texts, entry.key));
    button->setIcon(platform::ui::materialQIcon(entry.icon, colors.accent, 22));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(44);
    // The callback is copied into the button's handler, so it lives as long as the connection; an
    // empty one makes the tap do nothing.
    connect(button, &QToolButton::clicked, this, [onChosen, scope = entry.scope] {
      if (onChosen) onChosen(scope);
    });
    column->addWidget(button);
    // Stored by enum value, not by position on screen, so entry() can look a button up directly:
    // the first button made, visible, lands in entries_[2].
    entries_[static_cast<int>(entry.scope)] = button;
  }
}

QAbstractButton* MarkerSelectionMenu::entry(MarkerSelectionScope scope) const {
  return entries_[static_cast<int>(scope)];
}

void MarkerSelectionMenu::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // A 1 px line is drawn centred on its path, so the rectangle is moved in by half a pixel. For a
  // widget 200 wide the path runs from 0.5 to 199.5 and the border fills whole pixels inside the
  // widget instead of being cut at the edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

QCoro::Task<std::optional<MarkerSelectionScope>> showMarkerSelectionMenu(const QWidget* context) {
  common::PageBuilder builder = [context]() -> QWidget* {
    // The menu closes itself with the chosen scope; it is known once built.
    auto self = std::make_shared<QWidget*>(nullptr);
    // The handler is made before the menu it has to close, so it reads the pointer from a shared
    // cell that is filled right after construction.
    auto* menu = new MarkerSelectionMenu(
        [self](MarkerSelectionScope scope) { common::closeSheetOrPop(*self, static_cast<int>(scope)); }, context);
    *self = menu;
    return menu;
  };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // An answer that is not an integer carries no choice, which is how a dialog closed without a tap
  // ends up as none.
  if (!answer.is_number_integer()) co_return std::nullopt;
  const int scope = answer.get<int>();
  // The bounds match the enum's values, icon 0 to visible 2, and must grow with it: a fourth scope
  // would arrive as 3 and be taken for a dismissal.
  if (scope < 0 || scope > 2) co_return std::nullopt;
  co_return static_cast<MarkerSelectionScope>(scope);
}

}  // namespace orvane::map
