#include "aerospace/aircraft/ui/aircraft_catalogue_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "aerospace/aircraft/ui/aircraft_source_texts.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

AircraftCataloguePicker::AircraftCataloguePicker(const QWidget* context,
                                                 user_data::AircraftSourceCatalogueHolder& catalogue, QWidget* parent)
    : QWidget(parent), context_(context), catalogue_(catalogue) {
  setObjectName(QStringLiteral("aircraftCataloguePicker"));
  setMinimumWidth(440);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(common::viewMessage(context_, "airplane_catalog_pick_title"), this);
  title->setObjectName(QStringLiteral("cataloguePickerTitle"));
  title->setFont(theme.font(1.2, 700));
  column->addWidget(title);
  auto* note = new QLabel(common::viewMessage(context_, "airplane_catalog_pick_body"), this);
  note->setWordWrap(true);
  note->setFont(theme.font(0.85));
  column->addWidget(note);
  rows_ = new QVBoxLayout();
  rows_->setSpacing(6);
  column->addLayout(rows_);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context_, "action_cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { finish(nullptr); });
  actions->addWidget(cancel);
  column->addLayout(actions);
  listener_ = catalogue_.addListener([this] { rebuildRows(); });
  rebuildRows();
}

void AircraftCataloguePicker::rebuildRows() {
  common::clearLayout(rows_);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context_).colors();
  for (const user_data::AircraftSourceCatalogEntry& entry : catalogue_.entries().value()) {
    const std::string description = catalogueEntryDescriptionInAppLanguage(context_, entry);
    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("catalogueEntry_") + QString::fromStdString(entry.sourceId));
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    auto* texts = new QVBoxLayout(row);
    texts->setContentsMargins(12, 8, 12, 8);
    auto* name = new QLabel(QString::fromStdString(entry.name), row);
    name->setFont(platform::ui::Theme::of(context_).font(1.0, 600));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    if (!description.empty()) {
      auto* detail = new QLabel(QString::fromStdString(description), row);
      detail->setWordWrap(true);
      detail->setFont(platform::ui::Theme::of(context_).font(0.85));
      QPalette palette = detail->palette();
      palette.setColor(QPalette::WindowText, colors.dimText);
      detail->setPalette(palette);
      detail->setAttribute(Qt::WA_TransparentForMouseEvents);
      texts->addWidget(detail);
    }
    row->setMinimumHeight(texts->sizeHint().height());
    const nlohmann::json chosen = user_data::catalogEntryToJson(entry);
    connect(row, &QPushButton::clicked, this, [this, chosen] { finish(chosen); });
    rows_->addWidget(row);
  }
}

void AircraftCataloguePicker::finish(nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

QCoro::Task<std::optional<user_data::AircraftSourceCatalogEntry>> pickAircraftSourceFromCatalogue(
    QWidget* context, user_data::AircraftSourceCatalogueHolder& catalogue) {
  const nlohmann::json answer = co_await common::showAdaptiveSheet(
      context, [asking = QPointer<QWidget>(context), &catalogue]() -> QWidget* {
        return new AircraftCataloguePicker(asking, catalogue);
      },
      false);
  co_return user_data::catalogEntryFromJson(answer);
}

}  // namespace orvane::aerospace
