/*
 * Builds the dialog that names the failed attachments and asks whether to send anyway. The widget
 * makes no decision itself: either button pops the surrounding navigator with a bool, and whoever
 * opened the dialog acts on that result.
 */
#include "community/feedback/ui/upload_failed_dialog.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "community/feedback/feedback_requests.h"
#include "community/feedback/ui/message_actions.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"

namespace orvane::community {

QWidget* uploadFailedDialog(const FeedbackFormConfig& config, const FeedbackAttachmentUploadException& failure) {
  const FeedbackFormTexts& t = config.texts;
  auto* dialog = new QWidget;
  dialog->setObjectName("feedback-upload-failed");
  dialog->setAutoFillBackground(true);
  dialog->setMinimumWidth(320);
  auto* column = new QVBoxLayout(dialog);
  QWidget* badge =
      dialogBadgeIcon(config.colors.bad.isValid() ? config.colors.bad : QColor("#d33"), platform::ui::materialIcon("cloud_off"));
  // The icon is a glyph of the Material Icons font, so the family is appended to the badge's
  // existing style instead of replacing it.
  badge->setStyleSheet(badge->styleSheet() + " font-family: 'Material Icons';");
  column->addWidget(badge, 0, Qt::AlignHCenter);
  auto* title = new QLabel(t.uploadFailedTitle);
  title->setStyleSheet("font-weight: bold;");
  column->addWidget(title, 0, Qt::AlignHCenter);
  QStringList names;
  // Two failures give the list "a.png", "b.txt", with the quotation marks included.
  for (const auto& failed : failure.failures()) names << "\"" + QString::fromStdString(failed.attachment->name) + "\"";
  // Wraps a copy of the failure as an exception pointer, the form in which feedbackFailureText
  // takes its error.
  const QString reason = feedbackFailureText(t, std::make_exception_ptr(failure));
  // Without a body text function only the names are shown and the reason is left out.
  auto* body = new QLabel(t.uploadFailedBody ? t.uploadFailedBody(names.join(", "), reason) : names.join(", "));
  body->setObjectName("feedback-upload-failed-body");
  body->setWordWrap(true);
  body->setAlignment(Qt::AlignCenter);
  column->addWidget(body);
  auto* anyway = new DialogActionButton(config, t.sendAnyway, true);
  anyway->setObjectName("feedback-send-anyway");
  auto* cancel = new DialogActionButton(config, t.cancel, false);
  column->addWidget(anyway);
  column->addWidget(cancel);
  // The navigator is looked up at the click, since the dialog has no parent yet while it is being
  // built.
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] {
    if (auto* navigator = platform::ui::Navigator::of(dialog)) navigator->pop(false);
  });
  QObject::connect(anyway, &QPushButton::clicked, dialog, [dialog] {
    if (auto* navigator = platform::ui::Navigator::of(dialog)) navigator->pop(true);
  });
  return dialog;
}

}  // namespace orvane::community
