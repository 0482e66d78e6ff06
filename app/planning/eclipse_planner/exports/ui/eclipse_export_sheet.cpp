/*
 * Shows the sheet on which the user picks a kind of export, and the dialog that confirms a
 * schedule export by its shot count and size. Neither widget starts an export: each closes itself
 * with an answer, and the coroutine that opened it reads that answer. The chosen kind travels
 * through the sheet as its name and is turned back into the enum before the caller's start
 * function runs. Closing without a choice therefore starts nothing.
 */
#include "planning/eclipse_planner/exports/ui/eclipse_export_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/ui/supported_apps_strip.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// The strings are plain pointers, so they must outlive each copy of the entry; the literals in
// kEntries do. Title and subtitle are message keys, not text to display.
struct EntryTexts {
  EclipseExportKind kind;
  const char* icon;
  const char* title;
  const char* subtitle;
};

// The order here is the order of the tiles. eclipseExportKindNamed searches the same table, so a
// kind missing from it has no tile and its name cannot be turned back into a kind.
constexpr std::array<EntryTexts, 4> kEntries = {{
    {EclipseExportKind::image, "image", "eclipse_exposure_export_png", "eclipse_exposure_export_png_sub"},
    {EclipseExportKind::readableCsv, "table_rows", "eclipse_exposure_export_csv", "eclipse_exposure_export_csv_sub"},
    {EclipseExportKind::rawExposurePlan, "exposure", "eclipse_exposure_export_raw", "eclipse_exposure_export_raw_sub"},
    {EclipseExportKind::schedule, "event", "eclipse_exposure_export_schedule",
     "eclipse_exposure_export_schedule_sub"},
}};

// A list tile: the icon, the title in the text colour and the subtitle at
// 0.72 of the base size, icon and subtitle in the secondary colour.
class ExportEntryTile : public QWidget {
 public:
  ExportEntryTile(const EntryTexts& entry, const QObject* texts, QWidget* parent) : QWidget(parent), entry_(entry) {
    // data() is read as a C string, which needs a terminating null; the names from
    // eclipseExportKindName are literals and have one.
    setObjectName(QString::fromUtf8(eclipseExportKindName(entry.kind).data()) + QStringLiteral("ExportEntry"));
    setCursor(Qt::PointingHandCursor);
    // Fonts and colours are taken from the theme once, while the tile is built.
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    auto* icon = new QLabel(this);
    // Made for the screen's pixel ratio, so the icon stays sharp in its fixed 24-unit box.
    icon->setPixmap(platform::ui::materialIconPixmap(entry.icon, theme.colors().dimText, 24, devicePixelRatioF()));
    icon->setFixedSize(24, 24);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    auto* title = new QLabel(common::viewMessage(texts, entry.title), this);
    title->setObjectName(QStringLiteral("exportEntryTitle"));
    title->setFont(theme.font(1.0, 500));
    title->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().text.name()));
    auto* subtitle = new QLabel(common::viewMessage(texts, entry.subtitle), this);
    subtitle->setObjectName(QStringLiteral("exportEntrySubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setFont(theme.font(0.72));
    subtitle->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
    column->addWidget(title);
    column->addWidget(subtitle);
    // The stretch gives the text column all the width the icon leaves, in which the subtitle can
    // wrap.
    row->addLayout(column, 1);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acting on release lets the user change their mind: dragging off the tile before letting go
    // chooses nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The sheet's answer is the kind's name, which showEclipseExportSheet looks up again.
    common::closeSheetOrPop(this, std::string(eclipseExportKindName(entry_.kind)));
  }

 private:
  EntryTexts entry_;
};

}  // namespace

// These names are both the sheet's answers and part of the tiles' object names. They must stay
// distinct, or the lookup by name would return the first match.
std::string_view eclipseExportKindName(EclipseExportKind kind) {
  switch (kind) {
    case EclipseExportKind::image: return "image";
    case EclipseExportKind::readableCsv: return "readableCsv";
    case EclipseExportKind::rawExposurePlan: return "rawExposurePlan";
    case EclipseExportKind::schedule: return "schedule";
  }
  // Reached only by a value outside the enum, since each listed kind returns above.
  return "image";
}

// Compares against the names of the table's kinds, so the two directions cannot drift apart; an
// unknown name gives no value.
std::optional<EclipseExportKind> eclipseExportKindNamed(std::string_view name) {
  for (const EntryTexts& entry : kEntries) {
    if (eclipseExportKindName(entry.kind) == name) return entry.kind;
  }
  return std::nullopt;
}

EclipseExportSheet::EclipseExportSheet(const QObject* texts, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseExportSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  for (const EntryTexts& entry : kEntries) {
    // The automation section goes directly above the raw exposure plan, after the image and
    // readable CSV tiles. Its place follows that entry if the table is reordered.
    if (entry.kind == EclipseExportKind::rawExposurePlan) column->addWidget(new ExportAutomationSection(texts, this));
    column->addWidget(new ExportEntryTile(entry, texts, this));
  }
}

QCoro::Task<> showEclipseExportSheet(const QWidget* page, std::function<void(EclipseExportKind)> start) {
  // The page can be destroyed while the sheet is open, so it is held by a pointer that then turns
  // null.
  const QPointer<const QWidget> view(page);
  common::AppModalSheetOptions options{.shape = platform::ui::CornerRadii::top(20), .scrollControlled = true};
  auto showing = common::showAppModalSheet([view] { return new EclipseExportSheet(view); }, page, std::move(options));
  const nlohmann::json answer = co_await showing;
  // Only a string is a choice; with any other answer, or without the page, start is not called.
  if (!view || !answer.is_string()) co_return;
  // Runs after the sheet has answered, and only for a name the table knows.
  if (const std::optional<EclipseExportKind> kind = eclipseExportKindNamed(answer.get<std::string>())) start(*kind);
}

// Lays out the title, the shot count, the size and the two buttons. It only displays the numbers
// it is given and closes with true for export or false for cancel.
ScheduleExportDialog::ScheduleExportDialog(int shotCount, double megabytes, const QObject* texts, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("scheduleExportDialog"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(0);
  auto* title = new QLabel(common::viewMessage(texts, "eclipse_schedule_dialog_title"), this);
  title->setObjectName(QStringLiteral("scheduleDialogTitle"));
  title->setFont(theme.font(1.15, 700));
  column->addWidget(title);
  column->addSpacing(16);
  auto* count = new QLabel(common::viewMessage(texts, "pano_shots", {{"count", std::int64_t{shotCount}}}), this);
  count->setObjectName(QStringLiteral("scheduleDialogShots"));
  QFont countFont = theme.font(1.0, 600);
  // Sets a fixed pixel size in place of the theme's, keeping the theme font's family and weight.
  countFont.setPixelSize(20);
  count->setFont(countFont);
  column->addWidget(count);
  column->addSpacing(4);
  auto* size = new QLabel(
      common::viewMessage(texts, "eclipse_schedule_dialog_size", {{"size", storageSizeText(megabytes)}}), this);
  size->setObjectName(QStringLiteral("scheduleDialogSize"));
  size->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  column->addWidget(size);
  column->addSpacing(20);
  auto* actions = new QHBoxLayout();
  // The stretch comes before the buttons and pushes them to the right edge.
  actions->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(texts, "action_cancel"), this);
  cancel->setObjectName(QStringLiteral("scheduleDialogCancel"));
  auto* exportButton = new QPushButton(common::viewMessage(texts, "text_export"), this);
  exportButton->setObjectName(QStringLiteral("scheduleDialogExport"));
  // The answers must stay booleans, because scheduleExportDialog waits for a bool result.
  connect(cancel, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this, false); });
  connect(exportButton, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this, true); });
  actions->addWidget(cancel);
  actions->addWidget(exportButton);
  column->addLayout(actions);
}

QCoro::Task<bool> scheduleExportDialog(const QWidget* context, int shotCount, double megabytes) {
  auto showing = common::showResultSheet<bool>(
      context, [shotCount, megabytes, context] { return new ScheduleExportDialog(shotCount, megabytes, context); });
  const std::optional<bool> answer = co_await showing;
  // A dialog closed without either button gives no value, which counts as cancelled.
  co_return answer.value_or(false);
}

}  // namespace orvane::planning
