#include "map/selection/ui/tracks/vehicle_length_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/format/length_formatters.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "map/regions/ui/action_text_button.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/aircraft_length_entry.h"

namespace orvane::map {

VehicleLengthSheet::VehicleLengthSheet(std::optional<double> storedMetres, bool feet, QWidget* parent)
    : QWidget(parent), feet_(feet) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(0);
  auto* title = new QLabel(selectionText(this, "trk_length_title"), this);
  title->setFont(theme.font(1.15, 600));
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  column->addWidget(title);
  column->addSpacing(8);
  auto* body = new QLabel(selectionText(this, "trk_length_body"), this);
  body->setWordWrap(true);
  body->setFont(theme.font(0.85));
  body->setStyleSheet(QStringLiteral("color:%1; line-height:130%;").arg(colors.dimText.name()));
  column->addWidget(body);
  column->addSpacing(12);
  auto* entry = new QHBoxLayout;
  field_ = new QLineEdit(QString::fromStdString(user_data::aircraftLengthFieldText(storedMetres, feet)), this);
  field_->setObjectName(QStringLiteral("vehicleLengthField"));
  field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  entry->addWidget(field_, 1);
  auto* unit = new QLabel(feet ? QStringLiteral("ft") : QStringLiteral("m"), this);
  unit->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  entry->addWidget(unit);
  column->addLayout(entry);
  column->addSpacing(16);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new ActionTextButton(selectionText(this, "action_cancel"), ActionTextButton::Kind::text,
                                 [this] { common::closeSheetOrPop(this); }, this);
  set_ = new ActionTextButton(selectionText(this, "action_set"), ActionTextButton::Kind::filled, [this] {
    common::closeSheetOrPop(this, user_data::aircraftLengthFromField(field_->text().toStdString(), feet_));
  }, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(set_);
  column->addLayout(buttons);
}

QCoro::Task<std::optional<double>> showVehicleLengthSheet(const QWidget* context, std::optional<double> storedMetres) {
  const bool feet = common::usesImperialUnits();
  // Built under the context, so that its texts come from the context's
  // messages; the sheet's route takes it over.
  QWidget* parent = const_cast<QWidget*>(context);
  auto showing = common::showAdaptiveSheet(context, [storedMetres, feet, parent] {
    return new VehicleLengthSheet(storedMetres, feet, parent);
  });
  const nlohmann::json result = co_await std::move(showing);
  if (!result.is_number()) co_return std::nullopt;
  co_return result.get<double>();
}

}  // namespace orvane::map
