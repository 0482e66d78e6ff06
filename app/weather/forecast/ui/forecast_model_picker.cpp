/*
 * Lists the forecast models in a bottom sheet and passes the chosen one on. openWeatherModelPicker
 * reads the current choice, builds the picker inside the sheet and waits until the sheet closes. A
 * list row and its entry in forecastModelTable() share one index, and the constructor, showEvent
 * and choose all rely on that. Run times come in later from detached tasks started at the first
 * showing, and they change just the subtitles of their rows.
 */
#include "weather/forecast/ui/forecast_model_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/core/model_metadata_sources.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/model_run_loader.h"
#include "weather/forecast/ui/model_freshness_line.h"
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
  // openWeatherModelPicker creates the picker without a parent, in which case the lookup starts
  // from the picker itself.
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent ? parent : this));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 14, 20, 8);
  layout->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  QLabel* icon = common::iconLabel("layers", 20, platform::ui::Theme::of(this).colors().accent, this);
  icon->setObjectName("modelPickerIcon");
  header->addWidget(icon, 0, Qt::AlignVCenter);
  auto* title = new QLabel(qs(texts.textForecastModel()), this);
  title->setObjectName("modelPickerTitle");
  header->addWidget(title, 1);
  layout->addLayout(header);

  auto* hint = new QLabel(qs(texts.weatherModelHint()), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  // The labels hold a fixed font and palette, so the same function sets them now and is registered
  // to run for theme changes.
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
    // No table entry may be skipped here, or the list rows would no longer match the table indexes
    // used by showFreshness and choose.
    rows.push_back({QString(), qs(forecastModelLabel(texts, row.id)),
                    row.id ? QString() : qs(texts.weatherModelBestSub())});
    // An empty `selected` equals the entry without an id, so that row is marked. An id that is not
    // in the table leaves no row marked.
    if (row.id == selected) selectedRow = static_cast<int>(i);
  }
  list_ = new common::ChoiceListView(std::move(rows), selectedRow, [this](int row) { choose(row); }, this);
  layout->addWidget(list_, 1);
}

void ForecastModelPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The run times are read once the sheet is shown, where its messages are
  // found; a model's line stays empty until they are there.
  if (freshnessRequested_) return;
  // Set before the loads start, so hiding and showing the picker again does not repeat them.
  freshnessRequested_ = true;
  const auto& table = forecastModelTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].id) continue;
    const auto source = modelMetadataSources().find(*table[i].id);
    if (source == modelMetadataSources().end()) continue;
    const int row = static_cast<int>(i);
    // A cached run is shown at once, and the load below replaces it when it brings a result.
    showFreshness(row, cachedModelRunInfo(source->second));
    // The values are passed as parameters because a coroutine keeps those in its own frame, while
    // captures would end with this temporary lambda. The picker may be deleted during the wait, so
    // the QPointer is tested after it.
    platform::runDetached([](QPointer<ForecastModelPicker> picker, int row, ModelMetadataSource source) -> QCoro::Task<> {
      const std::optional<ModelRunInfo> info = co_await loadModelRun(std::move(source));
      if (picker) picker->showFreshness(row, info);
    }(QPointer<ForecastModelPicker>(this), row, source->second));
  }
}

void ForecastModelPicker::showFreshness(int row, const std::optional<ModelRunInfo>& info) {
  // An empty result changes nothing, so a load without one does not wipe the text taken from the
  // cache.
  if (info) list_->setSubtitle(row, modelFreshnessText(this, *info, forecastClockNow()));
}

void ForecastModelPicker::choose(int row) {
  const auto& table = forecastModelTable();
  // A row outside the table is ignored: no model is chosen and the callback does not run.
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return;
  platform::runDetached(chooseWeatherModelRow(this, table[static_cast<std::size_t>(row)].id, onModelChanged_));
}

QCoro::Task<> openWeatherModelPicker(const QWidget* context, std::function<void()> onModelChanged) {
  const std::optional<std::string> selected = weatherModelChoice().value();
  const QWidget* window = context->window();
  // Worked out once at opening: a window 800 high limits the picker to 560, and a later resize
  // does not change that.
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
