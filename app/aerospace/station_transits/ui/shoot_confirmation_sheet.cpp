/*
 * Asks a yes-or-no question on a sheet and hands the answer back to the awaiting caller. Each
 * button removes the sheet's route with a JSON boolean as its result; showShootConfirmation() is
 * suspended on the sheet until that result arrives and turns it into a plain bool.
 */
#include "aerospace/station_transits/ui/shoot_confirmation_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

void closeWith(QWidget* sheet, bool confirmed) {
  platform::ui::Route* route = platform::ui::Route::of(sheet);
  // A sheet without a route, or whose route is no longer active, is left alone, so a late click
  // does not remove a route a second time.
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nlohmann::json(confirmed));
}

}  // namespace

QCoro::Task<bool> showShootConfirmation(const QWidget* context, QString cancelLabel, QString headline,
                                        std::vector<ShootConfirmationLine> lines, QString confirmLabel,
                                        QString title) {
  // The builder captures by value, so it holds its own copies of the texts and lines.
  const nlohmann::json answer = co_await common::showAdaptiveSheet(context, [=]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName("shootConfirmationSheet");
    const auto& colours = platform::ui::Theme::of(sheet).colors();
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(6);
    column->addWidget(common::themedLabel(title, sheet, 1.15, 700, colours.text));
    column->addSpacing(6);
    auto* head = common::themedLabel(headline, sheet, 1.4, 600, colours.text);
    head->setObjectName("shootConfirmationHeadline");
    column->addWidget(head);
    for (const ShootConfirmationLine& line : lines) {
      auto* text = common::themedLabel(line.text, sheet, 0.95, 400, line.colour.value_or(colours.text));
      text->setObjectName("shootConfirmationLine");
      column->addWidget(text);
    }
    column->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(cancelLabel, sheet);
    cancel->setObjectName("shootConfirmationCancel");
    // With the sheet as the connection's context object, the handler cannot run once the sheet is
    // destroyed.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { closeWith(sheet, false); });
    buttons->addWidget(cancel);
    auto* confirm = common::accentButton(confirmLabel, sheet);
    confirm->setObjectName("shootConfirmationConfirm");
    QObject::connect(confirm, &QPushButton::clicked, sheet, [sheet] { closeWith(sheet, true); });
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return sheet;
  });
  // The type is checked first because get<bool>() throws on a JSON value that is not a boolean. A
  // result of another type, such as null, therefore counts as no.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace orvane::aerospace
