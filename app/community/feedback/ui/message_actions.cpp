/*
 * Builds the sheet and dialogs for acting on a message, and runs the whole exchange from the
 * choice to the backend request. The widgets make no requests themselves: each closes by popping a
 * JSON value through the navigator, and runMessageAction awaits that value and reads its type to
 * tell an answer from a dismissal. After every wait it checks that the view it started from still
 * exists before touching it. The owner hears of a change only once the request has succeeded.
 */
#include "community/feedback/ui/message_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/text_trim.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/sheets/result_sheet.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/feedback_requests.h"
#include "platform/ui/navigator.h"

namespace orvane::community {
namespace {

QString trimmedText(const std::string& text) { return QString::fromStdString(std::string(base::trimmedText(text))); }

// Closes the route around the given widget and hands the result to whoever awaits it. Without a
// navigator nothing happens.
void popWith(QWidget* inside, nlohmann::json result) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(inside)) navigator->pop(std::move(result));
}

// The frame is made without a parent, so the caller passes its ownership on. An invalid surface
// colour keeps the palette's own window colour.
QWidget* dialogFrame(const FeedbackFormConfig& config, const char* id) {
  auto* frame = new QWidget;
  frame->setObjectName(id);
  frame->setAutoFillBackground(true);
  QPalette palette = frame->palette();
  if (config.colors.surface.isValid()) palette.setColor(QPalette::Window, config.colors.surface);
  frame->setPalette(palette);
  frame->setMinimumWidth(320);
  return frame;
}

// The opening message is addressed by the post's id alone, so it yields no message id; any other
// message yields its own.
std::optional<std::string> addressedMessageId(const ChatTimelineMessage& message) {
  if (message.opening) return std::nullopt;
  return message.messageId;
}

// Must be called from inside a catch block, because the text is made from the exception being
// handled at that moment.
void showFailure(const QPointer<const QWidget>& view, const FeedbackFormConfig& config) {
  if (view && config.showMessage) config.showMessage(view, feedbackFailureText(config.texts, std::current_exception()));
}

}  // namespace

// Each colour that is not set in the configuration falls back to a fixed one. Only the primary
// style has a separate disabled look, a lighter accent.
DialogActionButton::DialogActionButton(const FeedbackFormConfig& config, const QString& label, bool primary,
                                       QWidget* parent)
    : QPushButton(label, parent) {
  setMinimumHeight(40);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QColor accent = config.colors.accent.isValid() ? config.colors.accent : QColor("#2f7bf6");
  const QColor ink = config.colors.accentInk.isValid() ? config.colors.accentInk : QColor(Qt::white);
  setStyleSheet(primary ? QString("QPushButton { background: %1; color: %2; border: none; border-radius: 10px; }"
                                  "QPushButton:disabled { background: %3; }")
                              .arg(accent.name(), ink.name(), accent.lighter(160).name())
                        : QString("QPushButton { background: transparent; border: 1px solid %1; border-radius: 10px; }")
                              .arg(config.colors.border.isValid() ? config.colors.border.name() : QString("#888")));
}

// The background uses the colour at alpha 40 of 255 while the symbol keeps it at full strength.
// The radius of 26 is half the side of 52, which makes the badge a circle.
QWidget* dialogBadgeIcon(const QColor& colour, const QString& symbol) {
  auto* badge = new QLabel(symbol);
  badge->setFixedSize(52, 52);
  badge->setAlignment(Qt::AlignCenter);
  QColor tint = colour;
  tint.setAlpha(40);
  badge->setStyleSheet(QString("background: rgba(%1,%2,%3,%4); color: %5; border-radius: 26px; font-size: 22px;")
                           .arg(tint.red())
                           .arg(tint.green())
                           .arg(tint.blue())
                           .arg(tint.alpha())
                           .arg(colour.name()));
  return badge;
}

QWidget* sheetActionTile(const FeedbackFormConfig& config, const QString& symbol, const QString& label,
                         std::function<void()> onTap, const char* id) {
  auto* tile = new QToolButton;
  if (id) tile->setObjectName(id);
  tile->setText(symbol + "\n" + label);
  tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tile->setMinimumHeight(72);
  tile->setStyleSheet(QString("QToolButton { border: none; border-radius: 12px; background: %1; }")
                          .arg(config.colors.surfaceAlt.isValid() ? config.colors.surfaceAlt.name() : QString("#eee")));
  // The callback is tested here before the next line moves it into the connection.
  tile->setEnabled(static_cast<bool>(onTap));
  if (onTap) QObject::connect(tile, &QToolButton::clicked, tile, std::move(onTap));
  return tile;
}

QWidget* messageActionsSheet(const FeedbackFormConfig& config, bool hasText,
                             std::function<void(ChatMessageAction)> onSelect) {
  auto* sheet = dialogFrame(config, "feedback-message-actions");
  auto* row = new QHBoxLayout(sheet);
  const FeedbackFormTexts& t = config.texts;
  // Binds an action to its own copy of the callback, giving each tile a handler that takes no
  // arguments.
  const auto select = [onSelect](ChatMessageAction action) { return [onSelect, action] { onSelect(action); }; };
  if (hasText) row->addWidget(sheetActionTile(config, "\u2750", t.copy, select(ChatMessageAction::copy), "feedback-message-copy"));
  row->addWidget(sheetActionTile(config, "\u270E", t.edit, select(ChatMessageAction::edit), "feedback-message-edit"));
  row->addWidget(
      sheetActionTile(config, "\u2716", t.deleteAction, select(ChatMessageAction::deleteMessage), "feedback-message-delete"));
  return sheet;
}

// Only pops the answer; the deletion itself is left to the caller, which must take anything but
// true as a refusal.
QWidget* deleteMessageDialog(const FeedbackFormConfig& config, bool alsoPublicPost) {
  const FeedbackFormTexts& t = config.texts;
  auto* dialog = dialogFrame(config, "feedback-message-delete-dialog");
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(dialogBadgeIcon(config.colors.bad.isValid() ? config.colors.bad : QColor("#d33"), "\u2716"), 0,
                    Qt::AlignHCenter);
  auto* title = new QLabel(t.deleteTitle);
  title->setObjectName("feedback-message-delete-title");
  title->setStyleSheet("font-weight: bold;");
  column->addWidget(title, 0, Qt::AlignHCenter);
  auto* body = new QLabel(alsoPublicPost ? t.deleteBody + " " + t.deletePublicBody : t.deleteBody);
  body->setObjectName("feedback-message-delete-body");
  body->setWordWrap(true);
  body->setAlignment(Qt::AlignCenter);
  column->addWidget(body);
  auto* confirm = new DialogActionButton(config, t.deleteAction, true);
  confirm->setObjectName("feedback-message-delete-confirm");
  auto* cancel = new DialogActionButton(config, t.cancel, false);
  cancel->setObjectName("feedback-message-delete-cancel");
  column->addWidget(confirm);
  column->addWidget(cancel);
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { popWith(dialog, true); });
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { popWith(dialog, false); });
  return dialog;
}

QWidget* editMessageDialog(const FeedbackFormConfig& config, const QString& initialText, bool hasAttachments) {
  const FeedbackFormTexts& t = config.texts;
  auto* dialog = dialogFrame(config, "feedback-message-edit-dialog");
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(t.editTitle);
  title->setStyleSheet("font-weight: bold; font-size: 16px;");
  column->addWidget(title);
  auto* field = new QPlainTextEdit(initialText);
  field->setObjectName("feedback-message-edit-field");
  // The field is between two and eight lines high, plus 12 pixels: with a line spacing of 16 that
  // is 44 to 140.
  const int line = field->fontMetrics().lineSpacing();
  field->setMinimumHeight(2 * line + 12);
  field->setMaximumHeight(8 * line + 12);
  column->addWidget(field);
  auto* save = new DialogActionButton(config, t.save, true);
  save->setObjectName("feedback-message-edit-save");
  auto* cancel = new DialogActionButton(config, t.cancel, false);
  column->addWidget(save);
  column->addWidget(cancel);
  const auto update = [field, save, hasAttachments] {
    save->setEnabled(hasAttachments || !field->toPlainText().trimmed().isEmpty());
  };
  // Sets the state for the initial text, which was in the field before the signal below is
  // connected.
  update();
  QObject::connect(field, &QPlainTextEdit::textChanged, save, update);
  QObject::connect(save, &QPushButton::clicked, dialog,
                   [dialog, field] { popWith(dialog, field->toPlainText().trimmed().toStdString()); });
  // Cancel pops a JSON null rather than an empty string, since an empty string is a valid save for
  // a message with attachments.
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { popWith(dialog, nullptr); });
  field->setFocus();
  return dialog;
}

void copyMessageText(const QWidget* context, const FeedbackFormConfig& config, const ChatTimelineMessage& message) {
  QApplication::clipboard()->setText(trimmedText(message.text));
  if (context && config.showMessage) config.showMessage(context, config.texts.copied);
}

void copyPublicLink(const QWidget* context, const FeedbackFormConfig& config, const std::string& link) {
  QApplication::clipboard()->setText(QString::fromStdString(link));
  if (context && config.showMessage) config.showMessage(context, config.texts.linkCopied);
}

// Everything but the context is taken by value, so it lives in the coroutine's frame across the
// waits. The context is followed through a guarded pointer instead.
QCoro::Task<> runMessageAction(const QWidget* context, ConversationMessageActions actions, FeedbackFormConfig config,
                               ChatTimelineMessage message) {
  QPointer<const QWidget> view(context);
  const bool hasText = !trimmedText(message.text).isEmpty();
  const nlohmann::json chosen = co_await common::showResultSheetJson(context, [config, hasText]() -> QWidget* {
    // The callback has to name the sheet it closes, but the sheet exists only after
    // messageActionsSheet returns. The shared holder bridges this: it is filled right afterwards,
    // and its pointer turns null if the sheet is destroyed.
    auto shown = std::make_shared<QPointer<QWidget>>();
    QWidget* sheet = messageActionsSheet(config, hasText, [shown](ChatMessageAction action) {
      if (*shown) popWith(*shown, static_cast<int>(action));
    });
    *shown = sheet;
    return sheet;
  });
  // The sheet pops the action as an integer, so any other result means that nothing was chosen.
  if (!view || !chosen.is_number_integer()) co_return;
  const auto action = static_cast<ChatMessageAction>(chosen.get<int>());
  if (action == ChatMessageAction::copy) {
    copyMessageText(view, config, message);
    co_return;
  }
  if (action == ChatMessageAction::deleteMessage) {
    // Only deleting the opening message of a public post needs the extra warning; a reply in the
    // same post gets the plain text.
    const bool alsoPublic = message.opening && actions.isPublic;
    const nlohmann::json answer =
        co_await common::showAdaptiveDialog([config, alsoPublic] { return deleteMessageDialog(config, alsoPublic); }, view);
    if (!view || !answer.is_boolean() || !answer.get<bool>()) co_return;
    try {
      co_await deleteFeedbackMessage(actions.ideaId, addressedMessageId(message));
    } catch (const std::exception&) {
      showFailure(view, config);
      co_return;
    }
    // Passes true for the opening message, so the owner can tell that the post itself went and not
    // just one reply.
    if (view && actions.onChanged) actions.onChanged(message.opening);
    co_return;
  }
  // Copy and delete have returned by now, which leaves edit.
  const QString current = trimmedText(message.text);
  const bool hasAttachments = !message.attachments.empty();
  const nlohmann::json edited = co_await common::showAdaptiveDialog(
      [config, current, hasAttachments] { return editMessageDialog(config, current, hasAttachments); }, view);
  // Both sides are trimmed, so changing "hi" to "hi " counts as no change and sends no request.
  if (!view || !edited.is_string() || QString::fromStdString(edited.get<std::string>()) == current) co_return;
  try {
    co_await editFeedbackMessage(actions.ideaId, addressedMessageId(message), edited.get<std::string>());
  } catch (const std::exception&) {
    showFailure(view, config);
    co_return;
  }
  // An edit removes nothing, so this is false even for the opening message.
  if (view && actions.onChanged) actions.onChanged(false);
}

}  // namespace orvane::community
