#include "weather/forecast/ui/forecast_model_picker.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

void styleLabel(QLabel* label, const QFont& font, const QColor& colour) {
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

ForecastModelPicker::ForecastModelPicker(std::optional<std::string> selected, std::function<void()> onModelChanged,
                                         QWidget* parent)
    : QWidget(parent), onModelChanged_(std::move(onModelChanged)) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent ? parent : this));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 14, 20, 8);
  layout->setSpacing(8);

  auto* title = new QLabel(qs(texts.textForecastModel()), this);
  layout->addWidget(title);

  auto* hint = new QLabel(qs(texts.weatherModelHint()), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  const auto style = [this, title, hint] {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    styleLabel(title, theme.font(1.15, 700), theme.colors().text);
    styleLabel(hint, theme.font(0.85), theme.colors().dimText);
  };
  style();
  platform::ui::Theme::repaintOnChange(this, style);

  std::vector<common::ChoiceRow> rows;
  std::optional<int> selectedRow;
  const auto& table = forecastModelTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ForecastModelRow& row = table[i];
    // The run-time line of a named model needs the model-metadata reader,
    // which this build does not have: the line stays empty.
    rows.push_back({QString(), qs(forecastModelLabel(texts, row.id)),
                    row.id ? QString() : qs(texts.weatherModelBestSub())});
    if (row.id == selected) selectedRow = static_cast<int>(i);
  }
  list_ = new common::ChoiceListView(std::move(rows), selectedRow, [this](int row) { choose(row); }, this);
  layout->addWidget(list_, 1);
}

void ForecastModelPicker::choose(int row) {
  const auto& table = forecastModelTable();
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return;
  platform::runDetached(chooseWeatherModelRow(this, table[static_cast<std::size_t>(row)].id, onModelChanged_));
}

QCoro::Task<> openForecastModelPicker(const QWidget* context, std::function<void()> onModelChanged) {
  const std::optional<std::string> selected = weatherModelChoice().value();
  const QWidget* window = context->window();
  const int maxHeight = static_cast<int>(window->height() * 0.7);
  co_await common::showAppModalSheet(
      [selected, onModelChanged = std::move(onModelChanged), maxHeight]() -> QWidget* {
        auto* picker = new ForecastModelPicker(selected, onModelChanged);
        picker->setMaximumHeight(maxHeight);
        return common::wrapWithCornerCloseButton(picker, false, 13);
      },
      context, {.scrollControlled = true});
}

}  // namespace orvane::weather
