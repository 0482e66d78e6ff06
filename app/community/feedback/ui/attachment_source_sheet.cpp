/*
 * Builds a sheet of three tiles and turns the tapped one into an enum value. A tile pops the
 * navigator with a short action string; it comes back to the waiting coroutine as JSON and is
 * compared there. The strings in the tile table and in those comparisons must therefore stay the
 * same.
 */
#include "community/feedback/ui/attachment_source_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "common/widgets/sheets/result_sheet.h"
#include "community/feedback/ui/message_actions.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"

namespace orvane::community {

QWidget* attachmentSourceSheet(const FeedbackFormConfig& config) {
  auto* sheet = new QWidget;
  sheet->setObjectName("feedback-attachment-source");
  sheet->setAutoFillBackground(true);
  QPalette palette = sheet->palette();
  if (config.colors.surface.isValid()) palette.setColor(QPalette::Window, config.colors.surface);
  sheet->setPalette(palette);
  auto* row = new QHBoxLayout(sheet);
  row->setContentsMargins(16, 16, 16, 20);
  row->setSpacing(12);
  QPointer<QWidget> shown(sheet);
  // The callback keeps the bare pointer to the action string, which works because the table below
  // holds string literals. The QPointer turns null if the sheet is deleted first, and the click is
  // then ignored.
  const auto answer = [shown](const char* action) {
    return [shown, action] {
      if (!shown) return;
      if (auto* navigator = platform::ui::Navigator::of(shown)) navigator->pop(action);
    };
  };
  const struct {
    const char* icon;
    QString label;
    const char* action;
    const char* id;
  } tiles[] = {{"photo_library", config.texts.addImage, "image", "feedback-attach-image"},
               {"description", config.texts.addFile, "file", "feedback-attach-file"},
               {"map", config.plan.label, "plan", "feedback-attach-plan"}};
  for (const auto& tile : tiles) {
    // The cast is unchecked, so sheetActionTile has to return a QToolButton.
    auto* button = static_cast<QToolButton*>(sheetActionTile(config, QString(), tile.label, answer(tile.action), tile.id));
    // The icon drawn above the label, larger than the label's text.
    button->setText(tile.label);
    button->setIcon(platform::ui::materialQIcon(tile.icon, config.colors.text.isValid() ? config.colors.text : QColor("#222"), 28));
    button->setIconSize(QSize(28, 28));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    row->addWidget(button, 1);
  }
  return sheet;
}

// The config is taken by value so that the coroutine owns a copy while it is suspended.
QCoro::Task<std::optional<ChatAttachmentAction>> chooseAttachmentSource(const QWidget* context,
                                                                        FeedbackFormConfig config) {
  const nlohmann::json chosen =
      co_await common::showResultSheetJson(context, [config] { return attachmentSourceSheet(config); });
  // Asking a JSON value of another type for a string would throw, so such an answer counts as no
  // choice.
  if (!chosen.is_string()) co_return std::nullopt;
  const std::string action = chosen.get<std::string>();
  if (action == "image") co_return ChatAttachmentAction::image;
  if (action == "file") co_return ChatAttachmentAction::file;
  if (action == "plan") co_return ChatAttachmentAction::plan;
  co_return std::nullopt;
}

}  // namespace orvane::community
