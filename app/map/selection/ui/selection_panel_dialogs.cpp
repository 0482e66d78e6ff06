/*
 * Opens two dialogs for a point, the choice of a coordinate format and the comparison of
 * elevations. Both hand a builder to showDetached(), which runs the dialog in a detached coroutine
 * so that the caller does not wait for it to close; the builder makes its frame with dialogCard()
 * and fills it. The format chooser stores the choice in the shared display settings, and the
 * comparison shows a busy bar until loadCandidates() adds its rows.
 */
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "common/format/coordinate_formatters.h"
#include "common/format/length_formatters.h"
#include "common/settings/display_settings.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "map/selection/ports.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_text_styles.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The chooser's order, which differs from the declaration order.
constexpr std::pair<common::CoordinateFormat, const char*> kFormatOptions[] = {
    {common::CoordinateFormat::decimalPlain, "settings_coordinate_ddplain"},
    {common::CoordinateFormat::decimal, "settings_coordinate_decimal"},
    {common::CoordinateFormat::dms, "settings_coordinate_dms"},
    {common::CoordinateFormat::ddm, "settings_coordinate_ddm"},
    {common::CoordinateFormat::mgrs, "settings_coordinate_mgrs"},
    {common::CoordinateFormat::utm, "settings_coordinate_utm"},
    {common::CoordinateFormat::plusCode, "settings_coordinate_pluscode"},
};

// Returns a card without a parent, which the builders pass on to the dialog, and sets `body` to
// the card's layout. The style selects the card by its object name so that the labels inside do
// not take on the border.
QFrame* dialogCard(QWidget* context, const QString& title, QVBoxLayout*& body) {
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("selection_dialog"));
  const auto& colors = Theme::of(context).colors();
  card->setStyleSheet(QStringLiteral("#selection_dialog { background: %1; border: 1px solid %2; border-radius: 14px; }")
                          .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  card->setMinimumWidth(320);
  body = new QVBoxLayout(card);
  body->setContentsMargins(18, 16, 18, 14);
  body->setSpacing(8);
  auto* heading = new QLabel(title, card);
  heading->setFont(Theme::of(context).font(1.15, 700));
  body->addWidget(heading);
  return card;
}

// The coroutine lambda captures nothing and takes its state as parameters: these are copied into
// the coroutine frame, whereas captures would die with the temporary lambda at the end of the
// statement. A context already gone ends it quietly, and of the exceptions only std::logic_error
// is handled here.
void showDetached(QWidget* context, common::PageBuilder builder) {
  platform::runDetached([](QPointer<QWidget> context, common::PageBuilder builder) -> QCoro::Task<> {
    if (!context) co_return;
    try {
      co_await common::showAdaptiveDialog(std::move(builder), context);
    } catch (const std::logic_error& error) {
      // Shown outside a navigator (no home page): nothing can open.
      platform::logLine(std::string("[home-map] selection dialog not shown: ") + error.what());
    }
  }(QPointer<QWidget>(context), std::move(builder)));
}

QCoro::Task<> loadCandidates(QPointer<QWidget> content, QProgressBar* progress, QVBoxLayout* rows,
                             common::GeoPoint point) {
  std::vector<PointElevationReading> readings;
  if (const auto& candidates = selectionPanelServicesPort.get().elevationCandidatesAt) {
    readings = co_await candidates(point);
  }
  // `progress` and `rows` belong to the card, so after the wait they may be touched only if the
  // card still exists.
  if (!content) co_return;
  progress->hide();
  for (const PointElevationReading& reading : readings) {
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QString::fromStdString(reading.label)), 1);
    auto* value = new QLabel(reading.elevation ? QString::fromStdString(common::formatHeightPrecise(*reading.elevation))
                                               : QStringLiteral("--"));
    value->setFont(withTabularFigures(value->font()));
    row->addWidget(value);
    // Adding the row to a layout of the card gives the labels created above their parent.
    rows->addLayout(row);
  }
  // Reached when the sources return nothing and also when there is no candidate service.
  if (readings.empty()) rows->addWidget(new QLabel(selectionText(content, "hmap_no_elevation_data")));
}

}  // namespace

void showCoordinateFormatChooser(QWidget* context, common::GeoPoint point) {
  QPointer<QWidget> owner(context);
  showDetached(context, [owner, point]() -> QWidget* {
    QVBoxLayout* body = nullptr;
    QFrame* card = dialogCard(owner, selectionText(owner, "settings_coordinate_format"), body);
    const common::CoordinateFormat current = common::DisplaySettings::instance().coordinateFormat();
    for (const auto& [format, key] : kFormatOptions) {
      auto* option = new QRadioButton(selectionText(owner, key) + QStringLiteral("\n") +
                                          QString::fromStdString(common::formatCoordinatesAs(
                                              format, 6, point.latitude, point.longitude)),
                                      card);
      option->setChecked(format == current);
      const common::CoordinateFormat chosen = format;
      // clicked, unlike toggled, is not emitted by the setChecked() above or when another button
      // is unchecked automatically, so only the option the user picks is stored. Picking the
      // current format again still closes the dialog.
      QObject::connect(option, &QRadioButton::clicked, card, [card, chosen] {
        common::DisplaySettings::instance().setCoordinateFormat(chosen);
        common::closeSheetOrPop(card);
      });
      body->addWidget(option);
    }
    return card;
  });
}

void showElevationComparison(QWidget* context, common::GeoPoint point) {
  QPointer<QWidget> owner(context);
  showDetached(context, [owner, point]() -> QWidget* {
    QVBoxLayout* body = nullptr;
    QFrame* card = dialogCard(owner, selectionText(owner, "hmap_elevation_comparison"), body);
    body->addWidget(new QLabel(
        QString::fromStdString(common::formatCoordinatePair(point.latitude, point.longitude, 6)), card));
    auto* progress = new QProgressBar(card);
    // A minimum and maximum of 0 turn the bar into a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setMaximumHeight(3);
    progress->setTextVisible(false);
    body->addWidget(progress);
    auto* rows = new QVBoxLayout();
    body->addLayout(rows);
    auto* close = new QPushButton(selectionText(owner, "action_close"), card);
    QObject::connect(close, &QPushButton::clicked, card, [card] { common::closeSheetOrPop(card); });
    body->addWidget(close, 0, Qt::AlignRight);
    // Comes last because a QCoro task starts running at once: without a candidate service
    // loadCandidates() finishes inside this call and needs the bar and the rows in place.
    platform::runDetached(loadCandidates(QPointer<QWidget>(card), progress, rows, point));
    return card;
  });
}

}  // namespace orvane::map
