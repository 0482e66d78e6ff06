/*
 * Builds the account sheet's modal dialogs and turns the way they close into a typed answer. The
 * show functions pass a builder to the adaptive dialog, which yields a JSON value; the builder
 * fills a DialogPanel whose buttons close it with true, false or no value. After the await, an
 * answer that is no boolean is read as a refusal or as no choice, depending on the dialog. The
 * builders capture `context` as a plain pointer where they look up texts, so it must be alive when
 * they run.
 */
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/theme.h"
#include "user_data/account_page/core/delete_confirmation.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using platform::ui::Theme;

// The least width of a panel; the constructor allows 120 more, so panels are 380 to 500 wide. Less
// the side margins of 22, wrapped text gets 336 to 456.
constexpr int kDialogWidth = 380;

// The label is made without a parent and belongs to the panel or box once added to its layout.
// `themed` only supplies the theme, so it may be a widget that is not the label's later parent.
// `size` and `weight` go to the theme's font, where 1.0 is the size of body text in these dialogs.
QLabel* textLabel(const QString& text, const QWidget* themed, double size = 1.0, bool secondary = false,
                  int weight = 400) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(Theme::of(themed).font(size, weight));
  QPalette palette = label->palette();
  const auto& colors = Theme::of(themed).colors();
  palette.setColor(QPalette::WindowText, secondary ? colors.dimText : colors.text);
  label->setPalette(palette);
  return label;
}

// An accent button is filled and has its own disabled look; the other kind is bare text in the
// accent colour. The bare style sets no disabled colour, so a caller that disables such a button
// supplies its own style sheet, as the delete dialog does.
QPushButton* dialogButton(const QString& text, bool accent, const QWidget* themed) {
  auto* button = new QPushButton(text);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(36);
  const auto& colors = Theme::of(themed).colors();
  if (accent) {
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 10px;"
                                         " padding: 6px 14px; font-weight: 600; }"
                                         "QPushButton:disabled { background: %3; color: %4; }")
                              .arg(colors.accent.name(), colors.accentInk.name(), colors.surfaceAlt.name(),
                                   colors.dimText.name()));
  } else {
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; }")
                              .arg(colors.accent.name()));
  }
  return button;
}

// The panel every dialog of the sheet shows: title, content, buttons at the
// bottom right.
class DialogPanel : public QWidget {
 public:
  // Sets up an empty panel. Title and content appear in the order they are added, while buttons
  // collect in a row of their own until finish() places it underneath.
  DialogPanel() {
    setObjectName(QStringLiteral("accountDialog"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Theme::of(this).colors().surface);
    setPalette(background);
    setMinimumWidth(kDialogWidth);
    setMaximumWidth(kDialogWidth + 120);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(22, 20, 22, 14);
    layout_->setSpacing(12);
    // This row has no parent yet; it joins the panel in finish(), which a builder therefore has to
    // call once, after the last content.
    buttons_ = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right
    // edge.
    buttons_->addStretch(1);
  }

  void setTitle(const QString& title) { layout_->addWidget(textLabel(title, this, 1.2, false, 600)); }
  void addContent(QWidget* content) { layout_->addWidget(content); }
  void addContent(QLayout* content) { layout_->addLayout(content); }
  // Buttons stand from left to right in the order of the calls, so the main action is added last.
  // The returned pointer lets the caller restyle or disable the button; the panel owns it.
  QPushButton* addButton(const QString& text, bool accent, std::function<void()> onTap) {
    QPushButton* button = dialogButton(text, accent, this);
    // The panel is the connection's context object: when it is destroyed the connection ends, so
    // `onTap` may capture the panel as a plain pointer.
    QObject::connect(button, &QPushButton::clicked, this, std::move(onTap));
    buttons_->addWidget(button);
    return button;
  }
  void finish() { layout_->addLayout(buttons_); }

 private:
  QVBoxLayout* layout_;
  QHBoxLayout* buttons_;
};

// A label and its value in a bordered box (the confirmation of the sign-up).
QWidget* labelledValueBox(const QString& label, const QString& value, const QWidget* themed) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("labelledValueBox"));
  const auto& colors = Theme::of(themed).colors();
  // The selector names the box itself. Without it the border would also be applied to the two
  // labels inside, since a style sheet passes down to child widgets.
  box->setStyleSheet(QStringLiteral("#labelledValueBox { border: 1px solid %1; border-radius: 10px; }")
                         .arg(colors.border.name()));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(2);
  column->addWidget(textLabel(label, themed, 0.85, true));
  QLabel* shown = textLabel(value, themed, 1.0, false, 600);
  // Lets the user select the value with the mouse, for example to copy it.
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(shown);
  return box;
}

// Opens `builder`'s panel; the task answers its result. Callers keep the
// task in a local before awaiting it, so that the builder and its captures
// are never temporaries of the co_await expression.
QCoro::Task<json> openPanel(const QWidget* context, std::function<QWidget*()> builder) {
  // A plain function, not a coroutine: it hands on the task it gets. It leaves the third argument
  // at its default, unlike showAccountDeleteDialog.
  return common::showAdaptiveDialog(std::move(builder), context);
}

}  // namespace

QCoro::Task<bool> showSignUpConfirmDialog(const QWidget* context, QString username, QString email) {
  // The texts are captured by copy, so the builder does not depend on this coroutine's parameters.
  std::function<QWidget*()> builder = [context, username, email] {
    auto* panel = new DialogPanel;
    panel->setTitle(common::viewMessage(context, "account_register_confirm_title"));
    panel->addContent(textLabel(common::viewMessage(context, "account_register_confirm_hint"), panel, 1.0, true));
    panel->addContent(labelledValueBox(common::viewMessage(context, "account_username_label"), username, panel));
    panel->addContent(labelledValueBox(common::viewMessage(context, "text_email"), email, panel));
    panel->addButton(common::viewMessage(context, "account_register_edit_action"), false,
                     [panel] { common::closeSheetOrPop(panel, false); });
    panel->addButton(common::viewMessage(context, "account_register_confirm_action"), true,
                     [panel] { common::closeSheetOrPop(panel, true); });
    panel->finish();
    return panel;
  };
  QCoro::Task<json> shown = openPanel(context, std::move(builder));
  const json answer = co_await std::move(shown);
  // The type is tested first because get<bool>() throws on any other JSON type. Closing without a
  // boolean therefore counts as not confirmed.
  co_return answer.is_boolean() && answer.get<bool>();
}

// Has three outcomes: true for a full sync, false for changes only, none for no choice.
QCoro::Task<std::optional<bool>> showSyncChoiceDialog(const QWidget* context) {
  std::function<QWidget*()> builder = [context] {
    auto* panel = new DialogPanel;
    panel->setTitle(common::viewMessage(context, "account_sync_now"));
    panel->addContent(textLabel(common::viewMessage(context, "account_sync_choice_body"), panel, 1.0, true));
    // Cancel closes without a value. Passing false, as the other dialogs' cancel buttons do, would
    // be read here as the choice to sync changes.
    panel->addButton(common::viewMessage(context, "action_cancel"), false, [panel] { common::closeSheetOrPop(panel); });
    panel->addButton(common::viewMessage(context, "account_sync_changes_action"), false,
                     [panel] { common::closeSheetOrPop(panel, false); });
    panel->addButton(common::viewMessage(context, "account_sync_full_action"), true,
                     [panel] { common::closeSheetOrPop(panel, true); });
    panel->finish();
    return panel;
  };
  QCoro::Task<json> shown = openPanel(context, std::move(builder));
  const json answer = co_await std::move(shown);
  // Keeps "no choice" apart from false, so the caller must test the optional itself before the
  // value in it.
  if (!answer.is_boolean()) co_return std::nullopt;
  co_return answer.get<bool>();
}

QCoro::Task<bool> showMarkerResetDialog(const QWidget* context) {
  std::function<QWidget*()> builder = [context] {
    auto* panel = new DialogPanel;
    panel->setTitle(common::viewMessage(context, "account_sync_reset_title"));
    panel->addContent(textLabel(common::viewMessage(context, "account_sync_reset_body"), panel, 1.0, true));
    panel->addButton(common::viewMessage(context, "action_cancel"), false,
                     [panel] { common::closeSheetOrPop(panel, false); });
    // Added as a bare button, not an accent one, so that the destructive choice does not look like
    // the recommended one.
    QPushButton* reset = panel->addButton(common::viewMessage(context, "action_reset"), false,
                                          [panel] { common::closeSheetOrPop(panel, true); });
    // Replaces the style sheet set by dialogButton: the padding stays the same, and the colour and
    // weight change.
    reset->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; font-weight: 600; }")
                             .arg(Theme::of(panel).colors().statusBad.name()));
    panel->finish();
    return panel;
  };
  QCoro::Task<json> shown = openPanel(context, std::move(builder));
  const json answer = co_await std::move(shown);
  co_return answer.is_boolean() && answer.get<bool>();
}

// Answers true only through the delete button, which needs the confirmation word in the field. Two
// handlers work on that field: one capitalises what is typed, the other enables the button to
// match.
QCoro::Task<bool> showAccountDeleteDialog(const QWidget* context) {
  std::function<QWidget*()> builder = [context] {
    auto* panel = new DialogPanel;
    const auto& colors = Theme::of(panel).colors();
    // Added as content instead of through setTitle() to get the heavier weight of 800; the size of
    // 1.2 is the same.
    panel->addContent(textLabel(common::viewMessage(context, "account_delete_title"), panel, 1.2, false, 800));
    panel->addContent(textLabel(common::viewMessage(context, "account_delete_body"), panel, 1.0, true));
    auto* word = new QLineEdit;
    word->setObjectName(QStringLiteral("deleteConfirmation"));
    word->setPlaceholderText(common::viewMessage(context, "account_delete_hint"));
    // What is typed is capitalised, as the word is in capitals; a text set
    // otherwise stays as it is.
    QObject::connect(word, &QLineEdit::textEdited, word, [word](const QString& text) {
      const QString capitals = text.toUpper();
      if (capitals == text) return;
      // setText() moves the cursor to the end. Restoring the position lets the user go on typing
      // in the middle of the word.
      const int cursor = word->cursorPosition();
      word->setText(capitals);
      word->setCursorPosition(cursor);
    });
    word->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    word->setClearButtonEnabled(true);
    word->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 6px 8px;"
                                       " background: transparent; color: %2; }"
                                       "QLineEdit:focus { border-color: %3; }")
                            .arg(colors.border.name(), colors.text.name(), colors.statusBad.name()));
    panel->addContent(word);
    panel->addButton(common::viewMessage(context, "action_cancel"), false,
                     [panel] { common::closeSheetOrPop(panel, false); });
    // The text is tested again at the click. If it does not match, the dialog stays open and
    // nothing is answered.
    QPushButton* remove = panel->addButton(common::viewMessage(context, "account_delete_action"), false, [panel, word] {
      if (deleteConfirmationMatches(word->text().toStdString())) common::closeSheetOrPop(panel, true);
    });
    remove->setObjectName(QStringLiteral("deleteAccountConfirm"));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; font-weight: 700; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(colors.statusBad.name(), colors.dimText.name()));
    // The field starts empty and textChanged reports changes only, so the starting state has to be
    // set here.
    remove->setEnabled(false);
    // The field's own text, not the signal's: a change made while typing
    // reports the typed text after the capitalised one.
    QObject::connect(word, &QLineEdit::textChanged, remove, [remove, word] {
      remove->setEnabled(deleteConfirmationMatches(word->text().toStdString()));
    });
    panel->finish();
    // Runs once control is back in the event loop, after the builder has returned the panel. With
    // the field as the timer's context, the call is dropped if the field is gone by then.
    QTimer::singleShot(0, word, [word] { word->setFocus(); });
    return panel;
  };
  // Only the buttons answer: a tap beside the dialog leaves it open.
  QCoro::Task<json> shown = common::showAdaptiveDialog(std::move(builder), context, false);
  const json answer = co_await std::move(shown);
  // Anything but a true from the delete button counts as not confirmed.
  co_return answer.is_boolean() && answer.get<bool>();
}

// Takes `detail` by value, because the dialog and its copy button use it after the caller's
// statement has ended. The task completes when the dialog closes and answers nothing.
QCoro::Task<> showSyncFailureDialog(const QWidget* context, QString detail) {
  std::function<QWidget*()> builder = [detail] {
    auto* panel = new DialogPanel;
    // These words are fixed in every language.
    panel->setTitle(QStringLiteral("Why sync failed"));
    QLabel* text = textLabel(detail, panel, 0.95);
    // Selectable, so that a part of the detail can be copied as well as the whole through the
    // button.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panel->addContent(text);
    // QPointer turns null when the panel is destroyed, which lets the copy handler check it before
    // closing.
    QPointer<DialogPanel> guard(panel);
    panel->addButton(QStringLiteral("Copy"), false, [guard, detail] {
      // The clipboard gets the captured text, not the label's, so copying does not depend on the
      // panel still being there.
      QApplication::clipboard()->setText(detail);
      if (guard) common::closeSheetOrPop(guard);
    });
    panel->addButton(QStringLiteral("Close"), true, [panel] { common::closeSheetOrPop(panel); });
    panel->finish();
    return panel;
  };
  QCoro::Task<json> shown = openPanel(context, std::move(builder));
  // Both buttons close without a value, so there is no answer to read.
  co_await std::move(shown);
}

}  // namespace orvane::user_data
