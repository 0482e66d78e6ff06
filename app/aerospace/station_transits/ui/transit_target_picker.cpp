#include "aerospace/station_transits/ui/transit_target_picker.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/station_transits/core/station_transit_settings.h"
#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

TransitTargetPicker::TransitTargetPicker(std::vector<TransitTarget> initialTargets, QWidget* parent)
    : QWidget(parent), chosenTargets_(initialTargets.begin(), initialTargets.end()) {
  setObjectName(QStringLiteral("transitTargetPicker"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = body_ = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 18, 20, 16);
  column->setSpacing(4);
  auto* title = new QLabel(QString::fromStdString(texts.mountGotoTarget()), body);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(theme.font(1.15, 700));
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  title->setPalette(palette);
  column->addWidget(title);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(0);
  column->addLayout(rows_);
  done_ = new QPushButton(QString::fromStdString(texts.actionDone()), body);
  done_->setObjectName(QStringLiteral("done"));
  column->addSpacing(8);
  column->addWidget(done_);
  scroll->setWidget(body);
  outer->addWidget(scroll);
  QObject::connect(done_, &QPushButton::clicked, this, [this] {
    common::closeSheetOrPop(this, transitTargetNames(result()));
  });
  rebuildRows();
  // At most 0.8 of the window's height; the rows scroll when longer.
  if (const QWidget* top = parent != nullptr ? parent->window() : nullptr; top != nullptr && top->height() > 0) {
    setMaximumHeight(static_cast<int>(0.8 * top->height()));
  }
}

QSize TransitTargetPicker::sizeHint() const {
  const QSize content = body_->sizeHint();
  return {content.width(), std::min(content.height(), maximumHeight())};
}

void TransitTargetPicker::setTargetChosen(TransitTarget target, bool chosen) {
  if (chosen) {
    chosenTargets_.insert(target);
  } else if (chosenTargets_.size() > 1) {
    chosenTargets_.erase(target);
  }
  rebuildRows();
}

std::vector<TransitTarget> TransitTargetPicker::result() const {
  return inTargetOrder({chosenTargets_.begin(), chosenTargets_.end()});
}

void TransitTargetPicker::rebuildRows() {
  // The tapped row may still be handling its tap: rows go later.
  if (rowsView_ != nullptr) {
    rows_->removeWidget(rowsView_);
    rowsView_->hide();
    rowsView_->deleteLater();
  }
  rowsView_ = new QWidget(this);
  auto* column = new QVBoxLayout(rowsView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_->addWidget(rowsView_);
  const common::FormatContext format = common::formatContextOf(this);
  for (TransitTarget target : kAllTransitTargets) {
    const bool ticked = chosenTargets_.contains(target);
    const bool lastOne = ticked && chosenTargets_.size() == 1;
    auto onChanged = lastOne ? std::function<void(bool)>{}
                             : std::function<void(bool)>([this, target](bool on) { setTargetChosen(target, on); });
    auto* row = new common::CheckboxTile(
        {.value = ticked,
         .onChanged = std::move(onChanged),
         .title = QString::fromStdString(common::localizedBodyName(format, transitTargetLabel(target))),
         .controlSide = common::ControlSide::leading},
        rowsView_);
    row->setObjectName(QString::fromUtf8(transitTargetName(target).data(),
                                         static_cast<int>(transitTargetName(target).size())));
    column->addWidget(row);
  }
}

QCoro::Task<std::optional<std::vector<TransitTarget>>> pickTransitTargets(const QWidget* context,
                                                                          std::vector<TransitTarget> current) {
  const nlohmann::json result = co_await common::presentBottomSheet(
      [context, current = std::move(current)]() -> QWidget* {
        return new TransitTargetPicker(current, context != nullptr ? context->window() : nullptr);
      },
      context);
  if (!result.is_array()) co_return std::nullopt;
  std::vector<std::string> names;
  for (const auto& name : result) {
    if (name.is_string()) names.push_back(name.get<std::string>());
  }
  co_return transitTargetsNamed(names);
}

}  // namespace orvane::aerospace
