/*
 * Shows a reminder's heads-up leads as chips and lets the user add or remove them. Both edits
 * change the reminder's lead list, not the chips; the list then notifies the editor, whose rebuild
 * makes the chips anew. Adding goes through a modal sheet awaited in a detached coroutine, so the
 * editor may be gone by the time a pick arrives.
 */
#include "user_data/reminders/ui/heads_up_editor.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "user_data/reminders/reminder_texts.h"

namespace orvane::user_data {
namespace {

QWidget* leadChip(const QString& text, std::function<void()> onClose) {
  auto* chip = new QWidget;
  chip->setObjectName("headsUpChip");
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(12, 4, 4, 4);
  row->addWidget(new QLabel(text));
  auto* close = new QToolButton;
  close->setText(platform::ui::materialIcon("close"));
  close->setFont(platform::ui::materialIconFont(14));
  close->setAutoRaise(true);
  // With the chip as context, the connection ends when the chip is destroyed.
  QObject::connect(close, &QToolButton::clicked, chip, std::move(onClose));
  row->addWidget(close);
  chip->setStyleSheet("#headsUpChip { border: 1px solid palette(mid); border-radius: 14px; }");
  return chip;
}

}  // namespace

double headsUpSheetSize() {
  const double stored = platform::Preferences::instance().getDouble(kHeadsUpSheetSizeKey).value_or(0.5);
  return std::clamp(stored, 0.5, 0.9);
}

HeadsUpEditor::HeadsUpEditor(std::shared_ptr<Reminder> reminder, QWidget* parent)
    : QWidget(parent), reminder_(std::move(reminder)) {
  // Passing this installs the layout on the editor, which has to happen before rebuild asks for
  // layout().
  new common::WrapLayout(this, 10, 10);
  listening_ = reminder_->durations.addListener([this] { rebuild(); });
  rebuild();
}

void HeadsUpEditor::rebuild() {
  QLayout* wrap = layout();
  while (QLayoutItem* item = wrap->takeAt(0)) {
    // A close button's click removes a lead and so can lead here while that button is still
    // emitting its signal; deleting its chip at once would destroy the sender. The layout item has
    // no such tie and, once taken, must be deleted by hand.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const ReminderTexts texts = reminderTextsOf(this);
  for (const std::int64_t lead : reminder_->durations.leads()) {
    // The callback holds its own reference to the reminder and the lead's value, so it needs
    // nothing from the editor.
    wrap->addWidget(leadChip(QString::fromStdString(leadText(texts, lead)),
                             [reminder = reminder_, lead] { reminder->durations.removeLead(lead); }));
  }
  auto* add = new QPushButton(platform::ui::materialIcon("add") + " " +
                              common::viewMessage(this, "action_add_heads_up"));
  add->setObjectName("addHeadsUp");
  connect(add, &QPushButton::clicked, this, [this] { openHeadsUpSheet(); });
  wrap->addWidget(add);
}

void HeadsUpEditor::openHeadsUpSheet() {
  const double size = headsUpSheetSize();
  const QPointer<HeadsUpEditor> self(this);
  const ReminderTexts texts = reminderTextsOf(this);
  const QString title = common::viewMessage(this, "action_add_heads_up");
  // A window 800 high at the fraction 0.5 gives a sheet of 400.
  const int height = window() != nullptr ? static_cast<int>(window()->height() * size) : 400;
  // This lambda captures nothing on purpose of lifetime: coroutine parameters are copied into the
  // coroutine's frame, while captures would vanish with the lambda object when this method
  // returns.
  auto showing = [](QPointer<HeadsUpEditor> editor, ReminderTexts texts, QString title, double size,
                    int height) -> QCoro::Task<> {
    common::AppModalSheetOptions options;
    options.scrollControlled = true;
    options.minHeight = height;
    options.maxHeight = height;
    const nlohmann::json picked = co_await common::showAppModalSheet(
        [texts, title] {
          auto* sheet = new QWidget;
          sheet->setObjectName("headsUpSheet");
          auto* column = new QVBoxLayout(sheet);
          auto* heading = new QLabel(title);
          QFont bold = heading->font();
          bold.setBold(true);
          heading->setFont(bold);
          column->addWidget(heading);
          for (const std::int64_t choice : kHeadsUpChoices) {
            auto* row = new QPushButton(QString::fromStdString(leadText(texts, choice)));
            row->setFlat(true);
            row->setProperty("lead", qlonglong(choice));
            QObject::connect(row, &QPushButton::clicked, sheet, [sheet, choice] {
              // The popped number is what the awaiting coroutine receives as the pick.
              if (auto* navigator = platform::ui::Navigator::of(sheet)) navigator->pop(choice);
            });
            column->addWidget(row);
          }
          column->addStretch();
          return sheet;
        },
        editor, std::move(options));
    // The sheet keeps the height it opened with.
    platform::Preferences::instance().setDouble(kHeadsUpSheetSizeKey, size);
    // The editor may have been destroyed during the wait, and a result that is not an integer
    // means no choice was made.
    if (editor.isNull() || !picked.is_number_integer()) co_return;
    editor->reminder_->durations.addLead(picked.get<std::int64_t>());
  };
  platform::runDetached(showing(self, texts, title, size, height));
}

}  // namespace orvane::user_data
