/*
 * Builds two modal pages, a yes-or-no question and a one-line text entry, and turns what the user
 * does with them into a coroutine result. Each ask function hands a page builder to the adaptive
 * dialog and suspends until its route ends. The buttons end that route themselves, passing a JSON
 * value along: a boolean from the question, a string or null from the text entry. The ask
 * functions check the JSON type before reading it, so a route that ends without such a value still
 * gives a defined answer. Both pages share one frame, which sets the surface colour, margins and
 * texts.
 */
#include "map/selection/ui/sheet_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

constexpr int kDialogWidth = 380;

// Closes the dialog that `view` stands in with `result`.
void closeWith(QWidget* view, nlohmann::json result) {
  // The route is looked up at the time of the click. Once it is no longer active, a second click
  // or a Return key press after the first answer does nothing, so a dialog is answered at most
  // once.
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QLabel* label(const QString& text, QWidget* parent, double scale, int weight, const QColor& colour) {
  auto* view = new QLabel(text, parent);
  view->setWordWrap(true);
  QFont font = Theme::of(parent).font(scale);
  font.setWeight(static_cast<QFont::Weight>(weight));
  view->setFont(font);
  QPalette palette = view->palette();
  palette.setColor(QPalette::WindowText, colour);
  view->setPalette(palette);
  return view;
}

// Without a fill the button is flat and keeps the style's own text colour; with one, a style sheet
// draws a rounded block.
QPushButton* button(const QString& text, QWidget* parent, std::optional<QColor> fill) {
  auto* view = new QPushButton(text, parent);
  view->setCursor(Qt::PointingHandCursor);
  view->setFlat(!fill);
  if (fill) {
    // The ink follows the HSL lightness of the fill: a light blue #90CAF9 is about 0.77 and gets
    // black text, a darker #1976D2 about 0.46 and gets white.
    const QColor ink = fill->lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
    view->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                       "padding:8px 16px;font-weight:600;}")
                            .arg(fill->name(QColor::HexArgb), ink.name()));
  }
  return view;
}

// The page frame of both dialogs: title, optional body and a button row.
QWidget* dialogPage(const QString& title, const QString& body, QVBoxLayout*& column) {
  const auto& colours = Theme::application().colors();
  auto* page = new QWidget();
  page->setMinimumWidth(kDialogWidth);
  // A plain child widget does not paint its Window colour by itself; without this the surface
  // colour set below would not show.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colours.surface);
  page->setPalette(palette);
  column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  column->addWidget(label(title, page, 1.2, 700, colours.text));
  if (!body.isEmpty()) column->addWidget(label(body, page, 1.0, 400, colours.dimText));
  return page;
}

QWidget* confirmPage(const SheetConfirmDialog& dialog) {
  QVBoxLayout* column = nullptr;
  QWidget* page = dialogPage(dialog.title, dialog.body, column);
  page->setObjectName(QStringLiteral("sheetConfirmDialog"));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* cancel = button(dialog.cancelLabel, page, std::nullopt);
  cancel->setObjectName(QStringLiteral("cancel"));
  QPushButton* confirm =
      button(dialog.confirmLabel, page, dialog.confirmColour.value_or(Theme::application().colors().accent));
  confirm->setObjectName(QStringLiteral("confirm"));
  QObject::connect(cancel, &QPushButton::clicked, page, [page] { closeWith(page, false); });
  QObject::connect(confirm, &QPushButton::clicked, page, [page] { closeWith(page, true); });
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addSpacing(8);
  column->addLayout(buttons);
  return page;
}

QWidget* textPage(const SheetTextEntry& entry) {
  QVBoxLayout* column = nullptr;
  QWidget* page = dialogPage(entry.title, {}, column);
  page->setObjectName(QStringLiteral("sheetTextEntry"));
  auto* field = new QLineEdit(entry.preset, page);
  field->setObjectName(QStringLiteral("field"));
  field->setPlaceholderText(entry.hint);
  // With the preset selected, the first key typed replaces it.
  field->selectAll();
  column->addWidget(field);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  QPushButton* cancel = button(entry.cancelLabel, page, std::nullopt);
  cancel->setObjectName(QStringLiteral("cancel"));
  QPushButton* save = button(entry.saveLabel, page, Theme::application().colors().accent);
  save->setObjectName(QStringLiteral("save"));
  // Shared by the save button and the Return key, so both send the same string; an empty field
  // sends an empty string, which still counts as saved.
  const auto submit = [page, field] { closeWith(page, field->text().toStdString()); };
  // A null pointer becomes JSON null, which is not a string, and so askSheetText can tell
  // cancelling from saving an empty text.
  QObject::connect(cancel, &QPushButton::clicked, page, [page] { closeWith(page, nullptr); });
  QObject::connect(save, &QPushButton::clicked, page, submit);
  QObject::connect(field, &QLineEdit::returnPressed, page, submit);
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  // The page is not on screen yet; Qt remembers the field as the child to focus when its window
  // becomes active.
  field->setFocus();
  return page;
}

}  // namespace

QCoro::Task<bool> askSheetConfirmation(QWidget* context, SheetConfirmDialog dialog) {
  auto shown = common::showAdaptiveDialog([dialog] { return confirmPage(dialog); }, context);
  const nlohmann::json result = co_await std::move(shown);
  // The type test has to come first, because get<bool> throws on a JSON value that is not a
  // boolean.
  co_return result.is_boolean() && result.get<bool>();
}

QCoro::Task<std::optional<std::string>> askSheetText(QWidget* context, SheetTextEntry entry) {
  auto shown = common::showAdaptiveDialog([entry] { return textPage(entry); }, context);
  const nlohmann::json result = co_await std::move(shown);
  if (!result.is_string()) co_return std::nullopt;
  co_return result.get<std::string>();
}

}  // namespace orvane::map
