#include "user_data/marker_editor/ui/elevation_sources_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/elevation_sources.h"
#include "platform/ui/navigator.h"

namespace orvane::user_data {

ElevationSourcesSheet::ElevationSourcesSheet(const std::vector<common::ElevationReading>& readings, bool loading,
                                             std::optional<common::ElevationSource> current, QWidget* parent)
    : QWidget(parent) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 16);
  auto* title = new QLabel(QString::fromStdString(texts.hmselElevationSources()), this);
  title->setStyleSheet("font-weight: 600; font-size: 16px;");
  column->addWidget(title);
  if (loading) column->addWidget(new QLabel("…", this));
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const common::ElevationReading& reading = readings[i];
    char height[32] = "—";
    if (reading.height) std::snprintf(height, sizeof height, "%.2f m", *reading.height);
    const QString mark = current && *current == reading.source ? "✓ " : "   ";
    auto* row = new QPushButton(
        mark + QString::fromStdString(map::elevationSourceLabel(reading, texts.textElevation())) + "   " + height, this);
    row->setFlat(true);
    row->setStyleSheet("text-align: left; padding: 8px;");
    connect(row, &QPushButton::clicked, this, [this, i] {
      if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(static_cast<int>(i));
    });
    column->addWidget(row);
  }
}

QCoro::Task<std::optional<common::ElevationReading>> showElevationSourcesSheet(
    const QWidget* context, std::vector<common::ElevationReading> readings, bool loading,
    std::optional<common::ElevationSource> current) {
  const nlohmann::json picked = co_await common::showAppBottomSheet(
      context, [readings, loading, current] { return new ElevationSourcesSheet(readings, loading, current); });
  if (!picked.is_number_integer()) co_return std::nullopt;
  const auto index = picked.get<std::size_t>();
  if (index >= readings.size()) co_return std::nullopt;
  co_return readings[index];
}

}  // namespace orvane::user_data
