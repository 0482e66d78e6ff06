#include "common/widgets/sheets/action_sheet.h"

#include <QVBoxLayout>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/action_tile_strip.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_title_block.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

QWidget* ActionSheet::row(std::size_t index) const { return strip_->tiles().at(index); }
std::size_t ActionSheet::rowCount() const { return strip_->tiles().size(); }

ActionSheet::ActionSheet(QString title, QString subtitle, std::vector<ActionSheetEntry> entries,
                         const ActionSheetSection& section, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 20);
  column->setSpacing(0);
  column->addWidget(new SheetTitleBlock(std::move(title), std::move(subtitle), this));
  column->addSpacing(14);
  strip_ = new ActionTileStrip(std::move(entries), [this](const std::string& value) { closeSheetOrPop(this, value); },
                               this);
  column->addWidget(strip_);
  if (section) {
    column->addSpacing(14);
    section_ = section(this, [this](std::string value) { closeSheetOrPop(this, std::move(value)); });
    if (section_) column->addWidget(section_);
  }
}

QCoro::Task<std::optional<std::string>> showActionSheet(const QWidget* context, QString title, QString subtitle,
                                                        std::vector<ActionSheetEntry> entries,
                                                        ActionSheetSection section) {
  AppModalSheetOptions options;
  options.scrollControlled = true;
  options.background = platform::ui::Theme::of(context).colors().surface;
  // Built under the context, so that a section finds the context's texts;
  // the sheet's route takes it over.
  QWidget* parent = const_cast<QWidget*>(context);
  auto showing = showAppModalSheet(
      [title, subtitle, entries = std::move(entries), section = std::move(section), parent] {
        return new ActionSheet(title, subtitle, entries, section, parent);
      },
      context, std::move(options));
  const nlohmann::json result = co_await std::move(showing);
  if (!result.is_string()) co_return std::nullopt;
  co_return result.get<std::string>();
}

}  // namespace orvane::common::widgets
