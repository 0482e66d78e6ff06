/*
 * Builds the part that update dialogs share: it colours the page from the theme found through
 * `context`, then stacks title and message in a column that is returned for further rows.
 */
#include "home/update_check/update_dialog_column.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/theme.h"

namespace orvane::home {

QVBoxLayout* buildUpdateDialogColumn(QWidget* page, const QWidget* context, const QString& title,
                                     const QString& message, const QString& messageName) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  // A child widget does not normally paint its Window colour, so the surface set below needs this
  // to show.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colors.surface);
  palette.setColor(QPalette::WindowText, colors.text);
  page->setPalette(palette);
  // Constructing the layout on the page installs it, so the page must not have a layout yet.
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(12);
  auto* titleLabel = new QLabel(title, page);
  QFont bold = titleLabel->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  titleLabel->setFont(bold);
  column->addWidget(titleLabel);
  auto* messageLabel = new QLabel(message, page);
  messageLabel->setObjectName(messageName);
  messageLabel->setWordWrap(true);
  column->addWidget(messageLabel);
  return column;
}

}  // namespace orvane::home
