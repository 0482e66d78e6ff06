/*
 * Shows a modal sheet on which the user picks where an import goes: a new folder, the active plan
 * or one of the stored folders. The constructor builds the frame with a spinner and starts load(),
 * which asks the two sources one after the other and then has showChoices() fill the list. A click
 * closes the route with the choice as JSON, and showPlanImportDestination() reads that answer back
 * into a PlanImportChoice. An answer that does not parse gives no choice, which the importers
 * treat as a dismissal.
 */
#include "user_data/plans/ui/plan_import_destination_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// A button that takes the size of the row laid out inside it.
class ChoiceButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // The row is laid out inside the button, so its size is taken from that layout. One must be
  // installed before a size is asked for; choiceRow() does so right after creating the button.
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

// These names travel in the route's answer and must match the ones kindOf() accepts.
const char* kindName(ShotParentKind kind) {
  switch (kind) {
    case ShotParentKind::active:
      return "active";
    case ShotParentKind::existing:
      return "existing";
    case ShotParentKind::newPlan:
      return "newPlan";
  }
  return "active";
}

// An unknown name gives nothing rather than a default, so a malformed answer cannot pick a
// destination.
std::optional<ShotParentKind> kindOf(const std::string& name) {
  if (name == "active") return ShotParentKind::active;
  if (name == "existing") return ShotParentKind::existing;
  if (name == "newPlan") return ShotParentKind::newPlan;
  return std::nullopt;
}

// Rethrows to get at the text. The pointer must not be null, which the callers make sure of by
// testing it first.
std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// The port is looked up when the sheet loads, not when the sources are made. The lambdas capture
// nothing, so their coroutines do not depend on the closure staying alive.
PlanImportDestinationSources planImportDestinationSources() {
  PlanImportDestinationSources sources;
  sources.activePlan = []() -> QCoro::Task<std::optional<ActivePlan>> {
    const auto read = planRecordsPort.get().readActivePlan;
    if (!read) co_return std::nullopt;
    co_return co_await read();
  };
  sources.planFolders = [] { return listPlanFolders(); };
  return sources;
}

nlohmann::json planImportChoiceJson(const PlanImportChoice& choice) {
  nlohmann::json json = {{"kind", kindName(choice.destination.kind)},
                         {"sid", choice.destination.sid},
                         {"importMarkers", choice.importMarkers}};
  // Left out when there is none, as for the active plan; reading the answer back then leaves the
  // title unset again.
  if (choice.destination.title) json["title"] = *choice.destination.title;
  return json;
}

// Strict about the kind, lenient about the rest: a sid or title of another type is ignored, and
// the choice keeps its default.
std::optional<PlanImportChoice> readPlanImportChoice(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto kind = answer.find("kind");
  if (kind == answer.end() || !kind->is_string()) return std::nullopt;
  const std::optional<ShotParentKind> parsed = kindOf(kind->get<std::string>());
  if (!parsed) return std::nullopt;
  PlanImportChoice choice;
  choice.destination.kind = *parsed;
  if (const auto sid = answer.find("sid"); sid != answer.end() && sid->is_string()) {
    choice.destination.sid = sid->get<std::string>();
  }
  if (const auto title = answer.find("title"); title != answer.end() && title->is_string()) {
    choice.destination.title = title->get<std::string>();
  }
  const auto markers = answer.find("importMarkers");
  // Only a real JSON true brings the markers along; a missing field, a number or a string counts
  // as no.
  choice.importMarkers = markers != answer.end() && markers->is_boolean() && markers->get<bool>();
  return choice;
}

// Builds the sheet from top to bottom and ends by starting the load. Without a context the sheet
// itself serves as one for texts and theme.
PlanImportDestinationSheet::PlanImportDestinationSheet(const QWidget* context, std::string proposedTitle,
                                                       int markerCount, int planCount,
                                                       PlanImportDestinationSources sources, QWidget* parent)
    : QWidget(parent),
      proposedTitle_(std::move(proposedTitle)),
      markerCount_(markerCount),
      sources_(std::move(sources)),
      context_(context ? context : this) {
  setObjectName("planImportDestinationSheet");
  const Theme& theme = Theme::of(view());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 20, 0, 16);
  column->setSpacing(0);

  // Any count below 1 means a single plan; a folder's title names how many plans it holds.
  const QString title = planCount < 1
                            ? common::viewMessage(view(), "efi_plan_import_title")
                            : common::viewMessage(view(), "efi_folder_import_title",
                                                  {{"count", static_cast<std::int64_t>(planCount)}});
  QLabel* heading = common::themedLabel(title, this, 1.0, 600);
  heading->setObjectName("planImportTitle");
  QFont headingFont = theme.font(1.0, 600);
  headingFont.setPixelSize(18);
  heading->setFont(headingFont);
  heading->setAlignment(Qt::AlignHCenter);
  heading->setContentsMargins(20, 0, 20, 12);
  column->addWidget(heading);

  // With no usable markers there is nothing to switch, so the row is left out and choiceFor()
  // answers no for them.
  if (markerCount_ > 0) {
    auto* row = new QWidget(this);
    row->setObjectName("planImportMarkersRow");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(20, 4, 20, 8);
    line->setSpacing(12);
    // Starts switched on. A change is just remembered; it takes effect when a destination is
    // clicked.
    auto* toggle = new common::CompactSwitch(true, [this](bool on) { setImportMarkers(on); }, row);
    toggle->setObjectName("planImportMarkersSwitch");
    line->addWidget(toggle);
    line->addWidget(common::themedLabel(
                        common::viewMessage(view(), "efi_plan_import_markers",
                                            {{"count", static_cast<std::int64_t>(markerCount_)}}),
                        row),
                    1);
    column->addWidget(row);
  }

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1;").arg(theme.colors().border.name(QColor::HexArgb)));
  column->addWidget(divider);

  progress_ = new QWidget(this);
  progress_->setObjectName("planImportLoading");
  auto* progressColumn = new QVBoxLayout(progress_);
  progressColumn->setContentsMargins(0, 40, 0, 40);
  progressColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, progress_), 0, Qt::AlignHCenter);
  column->addWidget(progress_);

  auto* scroller = new QScrollArea(this);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows stand on the sheet's own surface.
  scroller->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
  auto* list = new QWidget(scroller);
  list->setObjectName("planImportChoices");
  list->setAttribute(Qt::WA_TranslucentBackground);
  choices_ = new QVBoxLayout(list);
  choices_->setContentsMargins(0, 8, 0, 0);
  choices_->setSpacing(0);
  scroller->setWidget(list);
  // The viewport is a widget of its own with its own background, so making the scroll area
  // transparent is not enough.
  scroller->viewport()->setAutoFillBackground(false);
  scroller->viewport()->setStyleSheet(QStringLiteral("background:transparent;"));
  // The list stays hidden behind the spinner until showChoices() has filled it.
  scroller->hide();
  scroller_ = scroller;
  column->addWidget(scroller, 1);

  // Has to stay last: a QCoro task runs at once up to its first suspension, and with sources that
  // answer immediately it could reach showChoices(), which uses the widgets set above.
  platform::runDetached(load());
}

void PlanImportDestinationSheet::setImportMarkers(bool on) { importMarkers_ = on; }

PlanImportChoice PlanImportDestinationSheet::choiceFor(PlanImportDestination destination) const {
  // The marker count is tested along with the switch, so a document without markers never asks for
  // their import, whatever the switch state holds.
  return {.destination = std::move(destination), .importMarkers = markerCount_ >= 1 && importMarkers_};
}

// Neither source can stop the sheet from opening: one that is unset or throws leaves its part
// empty, and the new folder is still offered. After each wait the sheet may be gone, so members
// are used again only once `self` has been tested.
QCoro::Task<> PlanImportDestinationSheet::load() {
  QPointer<PlanImportDestinationSheet> self(this);
  std::optional<ActivePlan> active;
  std::vector<PlanFolderEntry> folders;
  std::exception_ptr failure;
  try {
    if (sources_.activePlan) active = co_await sources_.activePlan();
  } catch (...) {
    failure = std::current_exception();
  }
  // Logged before the test of `self`, so a failure is recorded even when the sheet was closed
  // meanwhile; only local values are used here.
  if (failure) platform::logLine("[plan import] the active plan could not be read: " + errorText(failure));
  if (!self) co_return;
  // Cleared for the second source; otherwise the first failure would be logged again as one of the
  // folder listing.
  failure = nullptr;
  try {
    if (sources_.planFolders) folders = co_await sources_.planFolders();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) platform::logLine("[plan import] the plan folders could not be listed: " + errorText(failure));
  if (!self) co_return;
  showChoices(std::move(active), std::move(folders));
}

// Swaps the spinner for the rows: new folder first, then the current one, then the others in the
// order listed. With a active and a, b and c stored, the rows are new, a, b, c.
void PlanImportDestinationSheet::showChoices(std::optional<ActivePlan> active, std::vector<PlanFolderEntry> folders) {
  loading_ = false;
  progress_->hide();
  // The proposed title goes along as the name for the new folder; there is no sid for it yet.
  choices_->addWidget(choiceRow("add_circle_outline", common::viewMessage(view(), "text_new_folder"), QString(),
                                "planImportNewFolder",
                                {.kind = ShotParentKind::newPlan, .sid = {}, .title = proposedTitle_}));
  if (active) {
    // The kind alone marks the active plan; its sid and title are not sent.
    choices_->addWidget(choiceRow("note", QString::fromStdString(active->title),
                                  common::viewMessage(view(), "text_current_folder"), "planImportCurrentFolder",
                                  {.kind = ShotParentKind::active, .sid = {}, .title = std::nullopt}));
  }
  for (const PlanFolderEntry& folder : folders) {
    // The active plan already has its own row, so it is not repeated among the folders.
    if (active && folder.sid == active->sid) continue;
    choices_->addWidget(choiceRow("note", QString::fromStdString(folder.title), QString(),
                                  QString::fromStdString("planImportFolder_" + folder.sid),
                                  {.kind = ShotParentKind::existing, .sid = folder.sid, .title = folder.title}));
  }
  // Must be added after the last row: it takes up the spare height and keeps the rows together at
  // the top.
  choices_->addStretch(1);
  scroller_->show();
}

// Makes one clickable row. The object name tells the rows apart, and an empty subtitle adds no
// second label.
QWidget* PlanImportDestinationSheet::choiceRow(const char* icon, const QString& title, const QString& subtitle,
                                               const QString& name, PlanImportDestination destination) {
  const platform::ui::ThemeColors& colours = Theme::of(view()).colors();
  auto* button = new ChoiceButton(this);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;padding:0;}"
                                       "QPushButton:hover{background:%1;}")
                            .arg(colours.accentSoft.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(20, 12, 20, 12);
  row->setSpacing(14);
  row->addWidget(common::iconLabel(icon, 24, colours.accent, button), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* heading = common::themedLabel(title, button, 1.0, 500);
  // At most two lines of the title.
  heading->setMaximumHeight(heading->fontMetrics().lineSpacing() * 2 + 2);
  texts->addWidget(heading);
  if (!subtitle.isEmpty()) texts->addWidget(common::themedLabel(subtitle, button, 0.85, 400, colours.dimText));
  row->addLayout(texts, 1);
  // The handler owns its destination and passes a copy to choose(). With the sheet as receiver,
  // the connection ends when the sheet is destroyed.
  connect(button, &QPushButton::clicked, this, [this, destination = std::move(destination)] { choose(destination); });
  return button;
}

void PlanImportDestinationSheet::choose(PlanImportDestination destination) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  // Once the route is no longer active, a further click does nothing, so a quick second click
  // cannot send another answer.
  if (route != nullptr && route->isActive()) {
    route->navigator()->removeRoute(*route, planImportChoiceJson(choiceFor(std::move(destination))));
  }
}

QCoro::Task<std::optional<PlanImportChoice>> showPlanImportDestination(const QWidget* context, int markerCount,
                                                                       std::string documentName, int planCount,
                                                                       PlanImportDestinationSources sources) {
  common::AppModalSheetOptions options;
  options.routeName = "user_data.plan_import_destination";
  options.scrollControlled = true;
  if (const QWidget* window = context ? context->window() : nullptr) {
    // Caps the sheet at 70 percent of the window's height, cut to whole pixels: 755 gives 528.
    // Without a context the option keeps its default.
    options.maxHeight = static_cast<int>(window->height() * 0.7);
  }
  const nlohmann::json answer = co_await common::showAppModalSheet(
      [=] { return new PlanImportDestinationSheet(context, documentName, markerCount, planCount, sources); }, context,
      std::move(options));
  co_return readPlanImportChoice(answer);
}

}  // namespace orvane::user_data
