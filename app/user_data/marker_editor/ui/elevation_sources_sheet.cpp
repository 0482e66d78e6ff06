/*
 * Lets the user pick one elevation source from a bottom sheet. showElevationSourcesSheet opens the
 * sheet and waits; ElevationSourcesSheet puts the readings in order and makes a row for each. A
 * tapped row closes the sheet with only the number of its source, as JSON. The waiting function
 * then finds that number in the same ordered list and returns the full reading, so both sides must
 * order the same readings in the same way.
 */
#include "user_data/marker_editor/ui/elevation_sources_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "geodata/elevation/elevation_sources.h"
#include "l10n/generated/viviz_messages.h"
#include "map/pins/core/elevation_sources.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr double kSheetCornerRadius = 16;
// The sheet is tall enough for every row: the handle, title and margins, then the rows.
constexpr int kSheetChrome = 96;
// One row's minimum of 40 px plus the column's spacing of 2. Five rows give a sheet height of 96 +
// 5 * 42 = 306.
constexpr int kRowHeight = 42;

}  // namespace

// The label colours are fixed here, while the tile colour is read again at each paint.
ElevationSourceRow::ElevationSourceRow(const common::ElevationReading& reading, bool selected,
                                       const QObject* messagesFrom, QWidget* parent)
    : QAbstractButton(parent), reading_(reading), selected_(selected) {
  setObjectName(QStringLiteral("elevationSource_%1").arg(static_cast<int>(reading.source)));
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const auto& colors = Theme::of(parent).colors();
  const QColor ink = reading.height ? colors.text : colors.dimText;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 9, 14, 9);
  setMinimumHeight(kRowHeight - 2);
  title_ = new QLabel(QString::fromStdString(map::elevationReadingLabel(reading, texts.textElevation())), this);
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
  row->addWidget(title_, 1);
  const QString height =
      reading.height ? QString::fromStdString(common::formatHeightPrecise(*reading.height)) : QStringLiteral("—");
  height_ = new QLabel(height, this);
  height_->setFont(Theme::of(parent).font(1.0, 700));
  height_->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
  row->addWidget(height_);
  // Lets a tap on the text reach the row, which is the button.
  for (QLabel* label : {title_, height_}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A source without a height cannot be chosen.
  setEnabled(reading.height.has_value());
  setCursor(reading.height ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ElevationSourceRow::paintEvent(QPaintEvent*) {
  // Only a chosen or hovered row has a tile; being chosen wins over hovering. The labels are child
  // widgets and draw themselves on top.
  if (!selected_ && !underMouse()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(Qt::NoPen);
  painter.setBrush(selected_ ? colors.accentSoft : platform::ui::withAlpha(colors.text, 0.05));
  painter.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 10, 10);
}

ElevationSourcesSheet::ElevationSourcesSheet(const std::vector<common::ElevationReading>& readings, bool loading,
                                             std::optional<common::ElevationSource> current,
                                             const QObject* messagesFrom, QWidget* parent)
    : QWidget(parent) {
  setObjectName("elevationSourcesSheet");
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 12, 8, 16);
  column->setSpacing(2);
  auto* title = new QLabel(QString::fromStdString(texts.hmselElevationSources()), this);
  title->setFont(Theme::of(this).font(1.15, 700));
  title->setContentsMargins(14, 0, 14, 6);
  column->addWidget(title);
  // Without a running lookup `progress_` stays null, so callers of progressBar() must check it.
  if (loading) {
    progress_ = new QProgressBar(this);
    progress_->setObjectName("elevationLoading");
    // An empty range makes Qt show a busy bar with no percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(3);
    column->addWidget(progress_);
  }
  const std::vector<common::ElevationReading> ordered = geodata::orderedElevationProviders(readings);
  for (const common::ElevationReading& reading : ordered) {
    // With no current source, no row is marked as chosen.
    auto* row = new ElevationSourceRow(reading, current && *current == reading.source, messagesFrom, this);
    // Holds its own copy of the reading, as the ordered list is gone by the time of a click. The
    // navigator is looked up on the click because the sheet may have no parent while it is being
    // built.
    connect(row, &QAbstractButton::clicked, this, [this, reading] {
      if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(nlohmann::json{
          {"source", static_cast<int>(reading.source)}});
    });
    column->addWidget(row);
    // The sheet owns the rows as their parent; this list only refers to them.
    rows_.push_back(row);
  }
  // Takes up spare height so that the rows stay together at the top.
  column->addStretch(1);
}

// The readings are taken by value because the coroutine needs them again after the sheet closes.
QCoro::Task<std::optional<common::ElevationReading>> showElevationSourcesSheet(
    const QWidget* context, std::vector<common::ElevationReading> readings, bool loading,
    std::optional<common::ElevationSource> current) {
  // Becomes null if the widget is destroyed, so the builder never gets a dangling pointer.
  QPointer<const QWidget> messagesFrom(context);
  // The height counts the ordered list, not `readings`, because ordering can add rows.
  const nlohmann::json picked = co_await common::showAppModalSheet(
      [readings, loading, current, messagesFrom] {
        return new ElevationSourcesSheet(readings, loading, current, messagesFrom.data());
      },
      context,
      {.minHeight = kSheetChrome + kRowHeight * static_cast<int>(geodata::orderedElevationProviders(readings).size()),
       .shape = platform::ui::CornerRadii::top(kSheetCornerRadius),
       .showDragHandle = true});
  // A sheet closed without a tap ends here. The key is checked before it is read, since reading a
  // missing key of a const JSON object is undefined.
  if (!picked.is_object() || !picked.contains("source") || !picked["source"].is_number_integer()) {
    co_return std::nullopt;
  }
  // The row's reading as the sheet showed it (the ordered list fills in missing sources).
  const auto source = static_cast<common::ElevationSource>(picked["source"].get<int>());
  // Searches the readings passed in at the start, so the result is what the row showed even if
  // newer values exist by now.
  for (const common::ElevationReading& reading : geodata::orderedElevationProviders(readings)) {
    if (reading.source == source && reading.height) co_return reading;
  }
  // Reached when the number matches no listed source with a height.
  co_return std::nullopt;
}

}  // namespace orvane::user_data
