/*
 * Shows the exposure table of one eclipse, with an app bar, a run panel and the settings above the
 * rows. The page keeps the widgets while its state object supplies the rows, flags and warnings.
 * Nothing is computed or laid out until the first show, which starts the state, subscribes to
 * changes and builds the fixed frame. After that, a change notice queues a rebuild that throws
 * away the contents of the table area and creates them again from the state; the app bar and run
 * panel survive and are just refreshed. Reminders, export, row expansion and similar features come
 * in through optional hooks, each tested before use.
 */
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "planning/eclipse_planner/ui/auto_shoot_run_panel.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"
#include "planning/eclipse_planner/ui/notice_banners.h"
#include "planning/eclipse_planner/ui/section_label_row.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The table list's text is larger than the page's, for reading at arm's length.
constexpr double kListTextScale = 1.18;

QString message(const QWidget* context, std::string_view key) { return common::viewMessage(context, key); }

// The page's theme with its text size raised by kListTextScale, for the list
// below `body`; the views in it size their text through the theme.
void provideListTheme(QWidget* body, const QWidget* page) {
  // A separate theme object, since changing the page's own would enlarge the app bar too. A base
  // size of 10 becomes 11.8 in the list.
  const auto& theme = platform::ui::Theme::of(page);
  auto scaled = std::make_shared<platform::ui::Theme>();
  scaled->setColors(theme.colors());
  scaled->setFontFamily(theme.fontFamily());
  scaled->setBaseFontSize(theme.baseFontSize() * kListTextScale);
  platform::ui::provideScope(body, std::move(scaled));
}

QLabel* textLabel(QWidget* parent, const QString& text, double factor, bool dim, int weight = 400) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFont(theme.font(factor, weight));
  if (dim) label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  return label;
}

// A plain section caption.
QWidget* sectionLabel(QWidget* parent, std::string icon, const QString& text) {
  // Passing no collapsed state and no handler sets this apart from the settings header in
  // buildTable, which can be folded.
  return new SectionLabelRow(std::move(icon), text, std::nullopt, {}, parent);
}

// The widget inside a holder with the given margins.
QWidget* padded(QWidget* parent, QWidget* child, int left, int top, int right, int bottom) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(left, top, right, bottom);
  // The holder takes over the child and destroys it with itself. The child has already sized its
  // text from the parent it was built under, so wrapping it does not alter its font.
  child->setParent(holder);
  layout->addWidget(child);
  return holder;
}

QToolButton* appBarButton(QWidget* parent, std::string_view icon, const QString& objectName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setIcon(platform::ui::materialQIcon(icon, platform::ui::Theme::of(parent).colors().text, 22));
  button->setAutoRaise(true);
  return button;
}

std::optional<EclipseExposureTableInputs> inputsOf(const planning::EclipseEntry& entry,
                                                   const SelectedEclipseCircumstances& circumstances) {
  // A failed calculation is turned down first, whatever data it carries. After that the family and
  // the matching circumstances must both be there: a solar entry with lunar data alone gives
  // nothing.
  if (circumstances.failed) return std::nullopt;
  if (entry.family == astro::EclipseFamily::solar && circumstances.solar) {
    return EclipseExposureTableInputs{entry, circumstances.solar, std::nullopt};
  }
  if (entry.family == astro::EclipseFamily::lunar && circumstances.lunar) {
    return EclipseExposureTableInputs{entry, std::nullopt, circumstances.lunar};
  }
  return std::nullopt;
}

}  // namespace

EclipseExposureTablePageExtensions& eclipseExposureTablePageExtensions() {
  // One set of hooks shared by all pages, created on the first call. The reference is mutable, so
  // hooks can be filled in at run time.
  static EclipseExposureTablePageExtensions extensions;
  return extensions;
}

void openEclipseExposureTablePage(const QWidget* context, EclipseExposureTableInputs inputs) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context);
  // Checked before the page is created, so no page is left over without a route to hold it.
  if (navigator == nullptr) return;
  auto* page = new EclipseExposureTablePage(std::move(inputs));
  // The push is a task that runs on its own; this function returns without waiting for the page to
  // close.
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{.name = kEclipseExposureTableRoute})));
}

void openEclipseExposureTablePage(const QWidget* context, const planning::EclipseEntry& entry,
                                  const SelectedEclipseCircumstances& circumstances) {
  // Does nothing when the circumstances cannot fill a table.
  if (auto inputs = inputsOf(entry, circumstances)) openEclipseExposureTablePage(context, std::move(*inputs));
}

EclipseExposureTablePage::EclipseExposureTablePage(EclipseExposureTableInputs inputs, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseExposureTablePage"));
  // The messages come from the view tree the page joins; read once shown.
  state_ = std::make_unique<EclipseExposureTableState>(
      std::move(inputs), [this](std::string_view key) { return common::appLocalizationsOf(this)->message(key); });
  // Marked as not shown until showEvent, where the page is part of the view tree and its messages
  // can be looked up.
  state_->setShown(false);
}

EclipseExposureTablePage::~EclipseExposureTablePage() {
  // Dropped first, so that changes made by the closing hook or the state below no longer queue
  // rebuilds of a page being destroyed.
  listeners_.clear();
  // A page that was never shown has not started anything, so the hook is not told of its closing.
  // The state still exists when the hook runs.
  if (started_) {
    if (const auto& closing = eclipseExposureTablePageExtensions().closing) closing(*this);
  }
  state_->setShown(false);
}

void EclipseExposureTablePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends this event again each time the page reappears. A second pass would double the
  // listeners and build a second frame.
  if (started_) return;
  started_ = true;
  state_->setShown(true);
  state_->initExposureTable();
  // Rebuilt on the next loop turn: a change may come from a control inside
  // the part that the rebuild replaces.
  const auto later = [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); };
  // Subscribed after the state has started: what changed during the start is picked up by the
  // direct rebuild below. The queued call is bound to the page and is dropped if the page is
  // destroyed first.
  listeners_.push_back(state_->changed().addListener(later));
  // Apart from this setting and the next, the page does not watch the exposure settings itself;
  // other changes cause a rebuild when the state announces them.
  listeners_.push_back(common::exposureSettings().exposureConfigCollapsed.addListener(later));
  listeners_.push_back(common::exposureSettings().referenceSingle.addListener(later));
  // The list's larger theme is taken from the page's at each build.
  listeners_.push_back(platform::ui::Theme::of(this).addListener(later));
  // Has to come before the rebuild, which returns at once while there is no table area.
  buildFrame();
  rebuild();
  // Runs on a later turn of the event loop, after this show event has returned, and is cancelled
  // if the page goes away. The rebuild is called directly, so it does not depend on a change
  // notice.
  QTimer::singleShot(0, this, [this] {
    state_->onFirstFrame();
    rebuild();
  });
}

void EclipseExposureTablePage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Before the first show there is no text on the page to translate.
  if (event->type() == QEvent::LanguageChange && started_) rebuild();
}

bool EclipseExposureTablePage::settingsCollapsed() const {
  return common::exposureSettings().exposureConfigCollapsed.value();
}

void EclipseExposureTablePage::setRunPanelOpen(bool open) {
  // May be called before the frame exists: the flag is kept, and buildFrame applies it when it
  // creates the panel.
  runPanelOpen_ = open;
  if (runPanel_) runPanel_->setVisible(open);
  refreshAppBar();
}

void EclipseExposureTablePage::buildFrame() {
  const auto& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 6, 0, 6);
  // There may be no back button, in which case the title starts the bar.
  if (QWidget* back = common::buildBackButton(common::appNavigatorOf(this), this)) bar->addWidget(back);
  auto* title = new QLabel(message(this, "text_auto_shoot"), this);
  title->setFont(theme.font(1.15, 700));
  bar->addWidget(title, 1);
  chip_ = appBarButton(this, "photo_camera", QStringLiteral("autoShootChip"));
  chip_->setText(message(this, "text_auto_shoot"));
  chip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  chip_->setCheckable(true);
  // A checkable button flips itself on a click. setRunPanelOpen ends by setting its check mark
  // from the flag, so the two cannot drift apart.
  connect(chip_, &QToolButton::clicked, this, [this] { setRunPanelOpen(!runPanelOpen_); });
  bell_ = appBarButton(this, "notifications", QStringLiteral("eclipseRemindersBell"));
  connect(bell_, &QToolButton::clicked, this, [this] {
    // The hook is looked up at the click, not at build time. The refresh after it corrects the
    // check mark, which the click has flipped whether or not the reminders changed.
    if (const auto& toggle = eclipseExposureTablePageExtensions().toggleReminders) toggle(*this);
    refreshAppBar();
  });
  export_ = appBarButton(this, "share", QStringLiteral("eclipseExportButton"));
  export_->setToolTip(message(this, "text_export"));
  connect(export_, &QToolButton::clicked, this, [this] {
    if (const auto& show = eclipseExposureTablePageExtensions().showExportSheet) show(*this);
  });
  bar->addWidget(chip_);
  bar->addWidget(bell_);
  bar->addWidget(export_);
  bar->addSpacing(4);
  column->addLayout(bar);
  // Created once and outside the table area, so an open panel survives rebuilds. It reaches the
  // state through these callbacks.
  runPanel_ = new AutoShootRunPanel({state_->runController(), [this] { state_->toggleScheduleRun(); },
                                     [this] { return state_->burstWarning(); }},
                                    this);
  runPanel_->setVisible(runPanelOpen_);
  column->addWidget(runPanel_);
  // A lasting holder for the changing part of the page; rebuild empties its layout and fills it
  // again.
  tableArea_ = new QWidget(this);
  tableArea_->setLayout(new QVBoxLayout);
  tableArea_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableArea_, 1);
}

void EclipseExposureTablePage::refreshAppBar() {
  // Covers a call before buildFrame. The three buttons are created together there, so testing one
  // is enough.
  if (!bell_) return;
  const auto& extensions = eclipseExposureTablePageExtensions();
  const bool hasRows = !state_->rows().empty();
  // A rehearsal counts as alerting even when no reminder hook is set.
  const bool alerting = state_->rehearsing() || (extensions.remindersActive && extensions.remindersActive(*this));
  bell_->setToolTip(message(this, alerting ? "auto_shoot_alert_stop_tooltip" : "auto_shoot_alert_start_tooltip"));
  bell_->setCheckable(true);
  bell_->setChecked(alerting);
  // Needs both rows and a hook, so the button is not left clickable with nothing behind it.
  bell_->setEnabled(hasRows && extensions.toggleReminders);
  export_->setEnabled(hasRows && extensions.showExportSheet);
  chip_->setChecked(runPanelOpen_);
}

void EclipseExposureTablePage::rebuild() {
  if (!tableArea_) return;
  refreshAppBar();
  runPanel_->refresh();
  // Read before the old list is deleted. While loading or with an empty table there is no list, so
  // the next table starts at the top.
  const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  // takeAt removes an item from the layout but frees nothing, so widget and item are deleted
  // separately. Stretch items have no widget, and deleting null is harmless. The widgets go at
  // once, so this must not run from within one of their own event handlers.
  while (QLayoutItem* item = tableArea_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // These pointed into the widgets just deleted. The loading and empty branches below return early
  // and rely on the cleared values.
  scroll_ = nullptr;
  message_ = nullptr;
  banner_ = nullptr;
  rowViews_.clear();
  // The cast holds because buildFrame installs a QVBoxLayout; the plain QLayout interface has no
  // stretch.
  auto* area = static_cast<QVBoxLayout*>(tableArea_->layout());
  if (state_->loading()) {
    auto* progress = new QProgressBar(tableArea_);
    // An equal minimum and maximum of 0 makes the bar show activity without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    area->addStretch(1);
    area->addWidget(progress, 0, Qt::AlignCenter);
    area->addStretch(1);
    return;
  }
  // Checked after loading, so the message means that the finished table is empty and not that it
  // is still on its way.
  if (state_->rows().empty()) {
    message_ = textLabel(tableArea_, message(this, "eclipse_exposure_empty"), 1.0, true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setContentsMargins(32, 32, 32, 32);
    area->addWidget(message_, 1);
    return;
  }
  buildTable();
  scroll_->verticalScrollBar()->setValue(scrolled);
}

void EclipseExposureTablePage::buildTable() {
  // Must come before rowKeys() is read below, where the number of keys limits how many rows are
  // built.
  state_->ensureRowKeys(true);
  scroll_ = new QScrollArea(tableArea_);
  scroll_->setObjectName(QStringLiteral("eclipseExposureTableList"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(scroll_);
  body->setObjectName(QStringLiteral("eclipseExposureTableBody"));
  // Set before any child is created, because the views read the theme of their parent as they are
  // built.
  provideListTheme(body, this);
  auto* list = new QVBoxLayout(body);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(4);
  if (const auto warning = state_->horizonWarning()) {
    banner_ = new HorizonNoticeBanner(QString::fromStdString(*warning), body);
    list->addWidget(padded(body, banner_, 16, 8, 16, 4));
  }
  const bool collapsed = settingsCollapsed();
  // A click stores the opposite of the state seen at build time; the listener on that setting then
  // rebuilds the page with the section opened or folded.
  list->addWidget(new SectionLabelRow("tune", message(this, "action_settings"), collapsed,
                                      [collapsed] { common::setConfigCollapsed(!collapsed); }, body));
  if (!collapsed) buildSettings(list);
  list->addWidget(sectionLabel(body, "list", message(this, "eclipse_exposure_reference")));
  // The header goes in once the rows tell whether they have pictures.
  const int headerAt = list->count();
  const auto rows = state_->visibleRows();
  const auto flags = state_->rowChangeFlags(rows);
  const auto& extensions = eclipseExposureTablePageExtensions();
  const bool live = state_->rehearsing() || (extensions.remindersActive && extensions.remindersActive(*this));
  // Without a rehearsal or active reminders no row is marked: -1 matches none of the indices.
  const int current = live ? currentRowIndex(state_->tableClock().millisecondsSinceEpoch(), rows) : -1;
  // The shorter of the two lists sets the limit, so a row without a key is not built.
  const std::size_t count = std::min(rows.size(), state_->rowKeys().size());
  const auto& settings = common::exposureSettings();
  // The row actions rebuild the list the row stands in: after its event.
  const auto later = [this](std::function<void(EclipseExposureTablePage&)> action) {
    // The row stores this inner function, and calling it just queues the action. It holds a
    // guarded pointer to the page, which is tested again when the action runs.
    return [page = QPointer<EclipseExposureTablePage>(this), action = std::move(action)] {
      QMetaObject::invokeMethod(
          page, [page, action] { if (page) action(*page); }, Qt::QueuedConnection);
    };
  };
  for (std::size_t i = 0; i < count; ++i) {
    const int index = static_cast<int>(i);
    // A row beyond the end of the flags gets default ones instead of reading out of range.
    EclipseExposureRowView::Inputs inputs{rows[i], index == current, i < flags.size() ? flags[i] : RowChangeFlags{},
                                          nullptr};
    inputs.bracketsOn = settings.bracketsOn.value();
    inputs.bracketShots = settings.bracketShots.value();
    inputs.expanded = extensions.rowExpanded && extensions.rowExpanded(*this, index);
    // Without a hook the handler stays empty. With one, the hook is fetched again when the action
    // runs, since the shared set may have changed by then.
    if (extensions.jumpToRow) {
      // Carries the row's time and not its index, so the jump keeps its target even if the rows
      // have changed before it runs.
      inputs.onTap = later([time = rows[i].time](EclipseExposureTablePage& page) {
        if (const auto& jump = eclipseExposureTablePageExtensions().jumpToRow) jump(page, time);
      });
    }
    if (extensions.toggleRowExpanded) {
      inputs.onToggleExpanded = later([index](EclipseExposureTablePage& page) {
        if (const auto& toggle = eclipseExposureTablePageExtensions().toggleRowExpanded) toggle(page, index);
      });
    }
    if (extensions.rowDiscColumn) inputs.disc = extensions.rowDiscColumn(*this, rows[i]);
    auto* view = new EclipseExposureRowView(inputs, body);
    rowViews_.push_back(view);
    list->addWidget(view);
  }
  // Inserting at the remembered position pushes the rows down by one. With a banner and folded
  // settings, the banner, the settings header and the caption take 0 to 2, so the table header
  // lands at 3 and the first row moves to 4.
  list->insertWidget(headerAt, new EclipseExposureTableHeader(body));
  list->addWidget(padded(body, textLabel(body, message(this, "eclipse_exposure_footer"), 0.85, true), 18, 14, 18, 28));
  list->addWidget(sectionLabel(body, "menu_book", message(this, "eclipse_exposure_notes_header")));
  list->addWidget(padded(body, textLabel(body, message(this, "eclipse_exposure_note"), 0.72, true), 18, 4, 18, 2));
  list->addWidget(
      padded(body, textLabel(body, message(this, "eclipse_exposure_elevation_note"), 0.72, true), 18, 0, 18, 28));
  // Takes up spare height, so a short table stays at the top.
  list->addStretch(1);
  // Given to the scroll area once its layout is filled; the scroll area owns the body from here
  // on.
  scroll_->setWidget(body);
  tableArea_->layout()->addWidget(scroll_);
}

void EclipseExposureTablePage::buildSettings(QVBoxLayout* list) {
  // Building under the list's own widget gives the settings the enlarged theme as well.
  QWidget* body = list->parentWidget();
  auto* settings = new QWidget(body);
  auto* column = new QVBoxLayout(settings);
  column->setContentsMargins(16, 0, 16, 0);
  column->addWidget(sectionLabel(settings, "photo_camera", message(this, "eclipse_exposure_camera_settings")));
  column->addWidget(buildEclipseGearRow(settings));
  // The filter choice needs both a solar eclipse and a hook that supplies the picker.
  if (const auto& filterPicker = eclipseExposureTablePageExtensions().solarFilterPicker; filterPicker && state_->solar()) {
    column->addWidget(filterPicker(*this));
  }
  column->addWidget(buildEclipseTrackerToggle(settings));
  // The hint is about shooting without a tracker, so it is left out while one is in use or when
  // the state has no limit to give.
  if (const auto limit = state_->noTrackerShutterLimit(); limit && !common::exposureSettings().trackerInUse.value()) {
    column->addWidget(buildMaxShutterHint(settings, *limit));
  }
  column->addWidget(buildEclipseCameraLinkRow(settings));
  column->addWidget(sectionLabel(settings, "wb_sunny", message(this, "eclipse_exposure_conditions")));
  // Unlike the neighbouring sections, this choice is handed to the page's state and not to a
  // settings setter.
  column->addWidget(buildSkyConditionPicker(settings, state_->userSkyCondition(), [this](std::optional<SkyCondition> c) {
    state_->setUserSkyCondition(c);
  }));
  if (state_->solar()) column->addWidget(new FilterWarningBanner(message(this, "eclipse_exposure_filter_warning"), settings));
  column->addWidget(buildEclipseBracketSettings(settings));
  column->addWidget(buildEclipseScheduleIntervals(settings));
  // Added as one widget, so the whole section takes a single place in the list however many parts
  // it has.
  list->addWidget(settings);
}

// Empty while the page is loading, while it shows rows and before the first build.
QString EclipseExposureTablePage::tableMessage() const { return message_ ? message_->text() : QString(); }

}  // namespace orvane::planning
