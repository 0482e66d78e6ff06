/*
 * Shows a sheet with two flat buttons and runs the action behind the one clicked. EquipmentSheet
 * itself only calls the actions it was given; closing is added by showEquipmentSheet, which wraps
 * each action so that the sheet's route is removed first. The sheet is built and awaited in a
 * detached coroutine, so the caller returns without waiting for a choice.
 */
#include "camera/ui/equipment_sheet.h"

#include <QPointer>
#include <memory>
#include <QPushButton>
#include <QVBoxLayout>

#include "camera/ui/capture_run_summary_sheet.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

EquipmentSheet::EquipmentSheet(std::function<void()> onMount, std::function<void()> onFocusers, QWidget* parent,
                               const QObject* textContext)
    : QWidget(parent) {
  setObjectName(QStringLiteral("equipmentSheet"));
  const l10n::cards::Messages texts(
      *common::appLocalizationsOf(textContext ? textContext : static_cast<const QObject*>(this)));
  const QColor ink = platform::ui::Theme::of(this).colors().text;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 12, 8, 16);
  // The action is moved into the click connection and so outlives this constructor, while the
  // by-reference captures are used only during the calls below. An empty action makes a click do
  // nothing.
  const auto entry = [&](const std::string& label, const char* icon, const char* name, std::function<void()> action) {
    auto* button = new QPushButton(platform::ui::materialQIcon(icon, ink), QString::fromStdString(label), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setIconSize({24, 24});
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 12px 16px;"));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
    column->addWidget(button);
  };
  entry(texts.textMount(), "settings_input_antenna", "mountEntry", std::move(onMount));
  entry(texts.focuserListTitle(), "center_focus_strong", "focusersEntry", std::move(onFocusers));
}

void showEquipmentSheet(QWidget* context, std::function<void()> onMount, std::function<void()> onFocusers) {
  // Page and actions are passed as parameters so that the coroutine frame owns them; captures
  // would end with the temporary lambda.
  platform::runDetached([](QPointer<QWidget> context, std::function<void()> onMount,
                           std::function<void()> onFocusers) -> QCoro::Task<> {
    if (!context) co_return;
    // The actions are captured by copy and copied again into the wrappers, so the builder keeps
    // its own.
    co_await common::showAdaptiveSheet(context, [onMount, onFocusers, context]() -> QWidget* {
      // Each entry closes the sheet before its page opens.
      auto self = std::make_shared<QPointer<QWidget>>();
      // The wrapped actions are needed to construct the sheet they close, so they share a pointer
      // that is filled in only after construction. It is a QPointer, so a sheet already destroyed
      // is skipped and the action still runs.
      const auto closeThen = [self](std::function<void()> action) {
        return [self, action] {
          if (*self) closeSheetRoute(*self);
          if (action) action();
        };
      };
      auto* sheet = new EquipmentSheet(closeThen(onMount), closeThen(onFocusers), nullptr, context.data());
      *self = sheet;
      return sheet;
    });
  }(QPointer(context), std::move(onMount), std::move(onFocusers)));
}

}  // namespace orvane::camera
