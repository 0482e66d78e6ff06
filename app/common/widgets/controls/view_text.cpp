#include "common/widgets/controls/view_text.h"

#include <QWidget>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

TextStyle captionTextStyle(const QWidget* view) {
  const auto& theme = platform::ui::Theme::of(view);
  return {theme.font(0.85), theme.colors().dimText};
}

QString viewMessage(const QObject* context, std::string_view key, const MessageArguments& arguments) {
  auto text = [&](const AppLocalizations& messages) {
    return arguments.empty() ? messages.message(key) : messages.formatMessage(key, arguments);
  };
  try {
    return QString::fromStdString(text(*appLocalizationsOf(context)));
  } catch (const std::out_of_range&) {
    return QString::fromStdString(text(*appMessagesOf(context)));
  }
}

}  // namespace orvane::common::widgets
