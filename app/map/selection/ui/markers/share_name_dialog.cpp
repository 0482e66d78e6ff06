/*
 * Asks for the name of a file to share and turns the reply into a usable name. askShareName() is
 * the whole path: showShareNameDialog() shows a ShareNameDialog and reads the JSON value it was
 * closed with, then shareNameFromAnswer() trims that text or puts the default in its place.
 * Cancelling stays distinct from an empty entry all the way, as no value against an empty string.
 */
#include "map/selection/ui/markers/share_name_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "base/text_trim.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

// A single title "  Camp " gives "Camp"; a single blank title, no titles at all, or two and more
// give "markers".
std::string multiMarkerShareName(const std::vector<std::string>& titles) {
  if (titles.size() == 1) {
    const std::string_view title = base::trimmedText(titles.front());
    if (!title.empty()) return std::string(title);
  }
  return "markers";
}

ShareNameDialog::ShareNameDialog(const std::string& defaultName, const std::string& extension,
                                 const QWidget* messagesFrom, QWidget* parent)
    : QWidget(parent) {
  const QWidget* texts = messagesFrom != nullptr ? messagesFrom : parent;
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  field_ = new QLineEdit(QString::fromStdString(defaultName));
  field_->setObjectName("share_name_field");
  field_->setMinimumWidth(240);
  row->addWidget(field_, 1);
  auto* suffix = new QLabel(QString::fromStdString(extension));
  suffix->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::of(texts).colors().dimText.name()));
  row->addWidget(suffix);
  // Shared by the Share button and the Return key, so both close with the same value. The text
  // goes out as typed; trimming is left to shareNameFromAnswer().
  const auto answer = [this] { common::closeSheetOrPop(this, field_->text().toStdString()); };
  frame_ = new MarkerDialogFrame(common::viewMessage(texts, "text_name"), line,
                                 {{.label = common::viewMessage(texts, "action_cancel"), .objectName = "share_cancel"},
                                  {.label = common::viewMessage(texts, "label_ar_share"),
                                   .look = MarkerDialogAction::Look::filled,
                                   .onPressed = answer,
                                   .objectName = "share_confirm"}},
                                 400, this);
  connect(field_, &QLineEdit::returnPressed, this, answer);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame_);
}

QCoro::Task<std::optional<std::string>> showShareNameDialog(const QWidget* context, std::string defaultName,
                                                            std::string extension) {
  common::PageBuilder builder = [context, defaultName, extension]() -> QWidget* {
    return new ShareNameDialog(defaultName, extension, context);
  };
  const nlohmann::json answer = co_await common::showAdaptiveDialog(std::move(builder), context);
  // Only a JSON string counts as an entered name, an empty one included; any other value means
  // that the dialog was left without an answer.
  if (!answer.is_string()) co_return std::nullopt;
  co_return answer.get<std::string>();
}

std::optional<std::string> shareNameFromAnswer(const std::optional<std::string>& answer,
                                               const std::string& defaultName) {
  // With the default "markers", "  tour " gives "tour" and "   " gives "markers", while no answer
  // stays no answer.
  if (!answer) return std::nullopt;
  const std::string_view trimmed = base::trimmedText(*answer);
  return trimmed.empty() ? defaultName : std::string(trimmed);
}

QCoro::Task<std::optional<std::string>> askShareName(const QWidget* context, std::string defaultName,
                                                     std::string extension) {
  // The default name is copied here, not moved, because it is needed again below once the dialog
  // has closed.
  const std::optional<std::string> answer = co_await showShareNameDialog(context, defaultName, std::move(extension));
  co_return shareNameFromAnswer(answer, defaultName);
}

}  // namespace orvane::map
