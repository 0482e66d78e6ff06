/*
 * Opens a modal sheet that lists the model animation products and passes the tapped one to the
 * player once the sheet has closed. The build lambda creates the widgets; a tap on a row stores
 * its product in the shared slot `chosen` and closes the sheet, after which the coroutine resumes
 * and reads the slot.
 */
#include "weather/space_weather/ui/model_source_picker.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/check_option_row.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/animation_player.h"
#include "weather/space_weather/animation_product_label.h"

namespace orvane::weather {
namespace {

constexpr common::DraggableSheetExtent kSheetExtent{.initial = 0.48, .min = 0.32, .max = 0.86};

}  // namespace

QCoro::Task<> showModelSourcePicker(QWidget* context, std::weak_ptr<AnimationPlayer> player) {
  const auto current = player.lock();
  // A player that is already gone ends the task before a sheet is opened.
  if (!current) co_return;
  const std::string selectedId = current->product().id;
  // The build lambda runs later, so it holds the context through a QPointer, which turns null if
  // the widget is destroyed.
  const QPointer<QWidget> from(context);
  // The chosen row, applied once the sheet has closed.
  auto chosen = std::make_shared<std::optional<AnimationProduct>>();
  auto build = [from, selectedId, chosen]() -> QWidget* {
    auto* sheet = new common::DraggableSheet(nullptr, kSheetExtent, {});
    sheet->setObjectName(QStringLiteral("modelSourceSheet"));
    // The sheet is created without a parent, so the context's localization scope is handed to it
    // explicitly, before the rows are made.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(from)) {
      common::LocalizationScope::provide(sheet, scope->cards(), scope->viviz());
    }
    const QPointer<common::DraggableSheet> self(sheet);
    // Shared by the rows and the sheet's own close callback. The QPointer makes a call after the
    // sheet's destruction do nothing.
    const auto close = [self] {
      if (self) common::closeSheetOrPop(self);
    };
    sheet->setOnClosed(close);
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    auto* title = common::themedLabel(common::viewMessage(from, "sw_model_source_title"), column, 1.15, 700);
    title->setContentsMargins(20, 8, 20, 8);
    layout->addWidget(title);
    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, and with the horizontal bar off the rows scroll
    // vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const AnimationProduct& product : modelAnimationProducts()) {
      // The callback captures the product by value, since it runs long after the loop's reference
      // has ended. It stores the choice before closing, because the coroutine reads the slot once
      // the sheet is closed.
      auto* row = new common::CheckOptionRow(QString::fromStdString(productLabel(product, from)),
                                             product.id == selectedId,
                                             [close, chosen, product] {
                                               *chosen = product;
                                               close();
                                             },
                                             list);
      row->setObjectName(QString::fromStdString("modelSource_" + product.id));
      rows->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    sheet->layout()->addWidget(column);
    return sheet;
  };
  co_await common::showAppModalSheet(std::move(build), context,
                                     {.enableDrag = false,
                                      .showDragHandle = true,
                                      .background = platform::ui::Theme::of(context).colors().background,
                                      .scrollControlled = true});
  // Closing the sheet without a tap leaves the slot empty and the player unchanged. A tap on the
  // row already checked does fill it, so that product is selected again. The double dereference
  // goes through the shared pointer, then the optional.
  if (!*chosen) co_return;
  if (const auto target = player.lock()) target->selectAnimationProduct(**chosen);
}

}  // namespace orvane::weather
