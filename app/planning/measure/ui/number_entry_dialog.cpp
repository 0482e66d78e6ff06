/*
 * Builds a small form for one number and runs it as an awaitable sheet. The field reports each
 * change to a shared value holder, and Done reads that holder and closes the enclosing route with
 * its number as JSON. Cancel closes the same route with JSON null. The waiting coroutine turns a
 * numeric answer into a double and anything else into no value, so callers see only an optional.
 */
#include "planning/measure/ui/number_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/sheets/result_sheet.h"
#include "planning/measure/core/number_entry_value.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The route is looked up at click time, because the page is not yet inside one while it is being
// built. The active check makes a second click on a route that is already closing do nothing.
void closeRoute(QWidget* view, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

}  // namespace

QWidget* buildNumberEntryContent(const NumberEntryDialog& dialog, const QWidget* context) {
  const auto& theme = platform::ui::Theme::of(context);
  auto* page = new QWidget();
  page->setObjectName("numberEntryDialog");
  // The selector names the page's object name, so the background and the rounded corners do not
  // spread to the labels and buttons inside. Renaming the object loses the style.
  page->setStyleSheet(QStringLiteral("QWidget#numberEntryDialog{background:%1;border-radius:20px;}")
                          .arg(theme.colors().surface.name()));
  // Shared by the field's callback and the Done handler, which both outlive this function. It
  // starts from initialValue itself, not from the two-decimal text shown in the field.
  auto value = std::make_shared<NumberEntryValue>(dialog.initialValue);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(20, 20, 20, 12);
  column->setSpacing(0);
  auto* title = new QLabel(dialog.title, page);
  title->setFont(theme.font(1.15, 700));
  column->addWidget(title);
  auto* help = new QLabel(dialog.helpText, page);
  help->setWordWrap(true);
  help->setFont(theme.font(0.85));
  QPalette palette = help->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  help->setPalette(palette);
  column->addWidget(help);
  column->addSpacing(14);
  common::BoundNumberFieldParams params{
      .label = dialog.title,
      .unit = dialog.unit,
      .initialText = QString::fromStdString(formatNumberTwoDecimals(dialog.initialValue)),
      .onChanged = [value](std::optional<double> v) { value->report(v); },
      .step = dialog.step,
  };
  // An empty list leaves the preset parameters at their defaults, so a caller without presets need
  // not supply presetLabel.
  if (!dialog.presets.empty()) {
    params.presets = dialog.presets;
    params.presetLabel = dialog.presetLabel;
    params.presetCurrent = dialog.initialValue;
  }
  auto* field = new common::BoundNumberField(std::move(params), page);
  field->setObjectName("numberEntryField");
  column->addWidget(field);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), page);
  cancel->setObjectName("cancel");
  cancel->setFlat(true);
  auto* done = new QPushButton(common::viewMessage(context, "action_done"), page);
  done->setObjectName("done");
  done->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;padding:8px 16px;}")
                          .arg(theme.colors().accent.name(), theme.colors().accentInk.name()));
  // A JSON null is the mark for no answer. With the page as the context object, the connection
  // ends when the page is destroyed.
  QObject::connect(cancel, &QPushButton::clicked, page, [page] { closeRoute(page, nullptr); });
  QObject::connect(done, &QPushButton::clicked, page, [page, value] { closeRoute(page, value->current()); });
  row->addWidget(cancel);
  row->addWidget(done);
  column->addSpacing(12);
  column->addLayout(row);
  return page;
}

QCoro::Task<std::optional<double>> showNumberEntryDialog(QWidget* context, QString helpText,
                                                         std::function<QString(double)> presetLabel,
                                                         std::vector<double> presets, QString title, QString unit,
                                                         double initialValue, double step) {
  NumberEntryDialog dialog{.title = std::move(title),
                           .unit = std::move(unit),
                           .initialValue = initialValue,
                           .step = step,
                           .helpText = std::move(helpText),
                           .presets = std::move(presets),
                           .presetLabel = std::move(presetLabel)};
  // The builder holds its own copy of the dialog data but only a pointer to context, so context
  // must still exist when the content is built.
  QCoro::Task<nlohmann::json> shown =
      common::showAdaptiveSheet(context, [dialog, context] { return buildNumberEntryContent(dialog, context); });
  const nlohmann::json answer = co_await std::move(shown);
  // Covers Cancel's null as well as any other result that is not a number.
  if (!answer.is_number()) co_return std::nullopt;
  co_return answer.get<double>();
}

}  // namespace orvane::planning
