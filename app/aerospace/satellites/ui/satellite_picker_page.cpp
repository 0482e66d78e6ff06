/*
 * Lets the user tick satellites in one category's listing at a time and returns the ticked ones as
 * JSON when the page is popped. User actions change category_, query_, entries_ or selection_, and
 * rebuild() draws the list afresh from those fields, while reloadCategory() refills entries_ from
 * the catalogue. In the custom category the editing, deleting and clearing coroutines change the
 * stored sets first, then the picks, and reload last, so that the redrawn ticks match. The page's
 * widgets are built on its first show, not in the constructor. Coroutines hold a weak_ptr to
 * alive_, which expires with the page, so a resumed one can tell whether the page still exists.
 */
#include "aerospace/satellites/ui/satellite_picker_page.h"

#include <QFrame>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/custom_tle_store.h"
#include "aerospace/satellites/ui/catalogue_activity_panel.h"
#include "aerospace/satellites/ui/catalogue_failure_text.h"
#include "aerospace/satellites/ui/custom_tle_editor.h"
#include "aerospace/satellites/ui/satellite_rows.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/issue_log_indicator.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;
using platform::ui::ThemeColors;

// fromStdString reads the bytes as UTF-8, so names with accents survive the change of string type.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The start category: the group of the first starting entry, else custom.
CatalogueGroup startCategory(const std::vector<SatelliteCatalogEntry>& start) {
  const auto& groups = catalogueGroups();
  // Only the first entry decides: a selection that begins with a custom satellite opens the custom
  // category, whatever groups the later entries come from.
  if (!start.empty()) {
    for (const CatalogueGroup& group : groups) {
      if (group.key == start.front().groupKey) return group;
    }
  }
  // Reached when there is no starting entry or its group key is not among the groups.
  for (const CatalogueGroup& group : groups) {
    if (group.key == "custom") return group;
  }
  // front() needs at least one group, so the group list must not be empty.
  return groups.front();
}

// The row detail under a row's title.
QWidget* rowDetailView(const SatelliteRowDetail& detail, const QWidget* context) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(1);
  const auto dim = [](const ThemeColors& c) { return c.dimText; };
  column->addWidget(new common::ThemedText(qs(detail.firstLine), {.sizeFactor = 0.85, .color = dim, .maxLines = 2}));
  if (detail.kind == SatelliteRowDetail::Kind::trainRepresentative) {
    // The text is looked up through context because box has no parent yet, and so no localisation
    // above it.
    column->addWidget(new common::ThemedText(common::viewMessage(context, "sat_picker_batch_placeholder"),
                                             {.sizeFactor = 0.85, .color = dim}));
  }
  if (detail.dispersionLine) {
    column->addWidget(new common::ThemedText(qs(*detail.dispersionLine), {.sizeFactor = 0.85, .color = dim, .maxLines = 2}));
  }
  if (detail.dispersedLine) {
    column->addWidget(new common::ThemedText(qs(*detail.dispersedLine), {.sizeFactor = 0.85, .color = dim}));
  }
  return box;
}

// The dialog that asks before the custom sets are changed: true only from
// the confirming button.
QWidget* confirmDialog(QString title, QString body, QString cancelLabel, QString confirmLabel) {
  // The page has no parent at this point, so the colours come from the application's theme. They
  // are written into the widgets here and do not follow a later theme change.
  const auto& colors = Theme::application().colors();
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("satelliteConfirmDialog"));
  page->setMinimumWidth(340);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  column->addWidget(common::themedLabel(title, page, 1.2, 700));
  auto* text = common::themedLabel(body, page, 1.0, 400, colors.dimText);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = new QPushButton(cancelLabel, page);
  cancel->setObjectName(QStringLiteral("cancel"));
  auto* confirm = new QPushButton(confirmLabel, page);
  confirm->setObjectName(QStringLiteral("confirm"));
  confirm->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(colors.statusBad.name()));
  // The answer travels as the result of the popped route, and confirm() waits for it. Without a
  // navigator above the page a click does nothing.
  const auto answer = [page](bool value) {
    if (auto* navigator = platform::ui::Navigator::of(page)) navigator->pop(value);
  };
  QObject::connect(cancel, &QPushButton::clicked, page, [answer] { answer(false); });
  QObject::connect(confirm, &QPushButton::clicked, page, [answer] { answer(true); });
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  return page;
}

}  // namespace

// Sets up the state and an empty layout; build() later puts the scaffold into that layout. No
// listing is fetched here, so a page that is never shown costs no request.
SatellitePickerPage::SatellitePickerPage(std::vector<SatelliteCatalogEntry> initialSelection,
                                         SatelliteCatalogue catalogue, QWidget* parent)
    : QWidget(parent), catalogue_(std::move(catalogue)) {
  setObjectName(QStringLiteral("satellitePickerPage"));
  // An empty starting selection means the default picks, not that nothing is ticked. The list is
  // settled once here because both the selection and the starting category are taken from it.
  const std::vector<SatelliteCatalogEntry> start =
      initialSelection.empty() ? defaultPickerSelection() : std::move(initialSelection);
  selection_ = PickerSelection(start);
  category_ = startCategory(start);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

// The destruction of alive_ is what expires the weak_ptrs held by suspended coroutines.
SatellitePickerPage::~SatellitePickerPage() = default;

// scaffold_ doubles as the mark that the page is built, so hiding and showing the page again
// neither builds a second set of widgets nor fetches again. build() must come before
// reloadCategory(), since rebuild() does nothing without a scaffold and the spinner would not
// appear.
void SatellitePickerPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (scaffold_ != nullptr) return;
  build();
  platform::runDetached(reloadCategory());
}

// The custom category's name is translated; the other groups use the label that comes with the
// group.
QString SatellitePickerPage::categoryLabel(const CatalogueGroup& group) const {
  return group.key == "custom" ? common::viewMessage(this, "satellite_custom_category") : qs(group.label);
}

// Creates the widgets that last as long as the page. scaffold_ is assigned near the end, after the
// pill, search field, list holder and buttons exist, because rebuild() takes a non-null scaffold_
// as the sign that it may use them.
void SatellitePickerPage::build() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 4, 16, 0);
  column->setSpacing(10);
  pill_ = new common::DropdownPill(
      {.label = categoryLabel(category_),
       .onTap =
           [this] {
             // The choice may arrive after the page has gone, so the handler tests this weak_ptr
             // before it calls switchCategory().
             std::weak_ptr<int> alive = alive_;
             platform::runDetached(common::showChoiceSheet<CatalogueGroup>(
                 this, category_, {.labelOf = [this](const CatalogueGroup& g) { return categoryLabel(g); }},
                 [this, alive](const CatalogueGroup& group) {
                   if (!alive.expired()) switchCategory(group);
                 },
                 common::viewMessage(this, "satellite_category_title"), catalogueGroups()));
           },
       .leadingIcon = std::string("category")},
      body);
  pill_->setObjectName(QStringLiteral("satelliteCategory"));
  column->addWidget(pill_, 0, Qt::AlignLeft);
  auto* status = new common::IssueLogIndicator(issues_, QStringLiteral("CelesTrak"), body);
  status->setObjectName(QStringLiteral("satelliteCatalogueStatus"));
  // The catalogue's calls and this page's issues.
  status->setOnTap([this] { platform::runDetached(showCatalogueActivityPanel(this, QStringLiteral("CelesTrak"), issues_)); });
  status_ = status;
  column->addWidget(status_);
  search_ = common::themedLineEdit(body);
  search_->setObjectName(QStringLiteral("satelliteSearch"));
  search_->setPlaceholderText(common::viewMessage(this, "satellite_search_hint"));
  search_->setClearButtonEnabled(true);
  search_->addAction(platform::ui::materialQIcon("search", Theme::of(this).colors().dimText, 20),
                     QLineEdit::LeadingPosition);
  // Typing filters the listing already held in entries_ and fetches nothing. The field sits
  // outside the list that rebuild() replaces, so it keeps its focus and cursor between keystrokes.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    query_ = text.toStdString();
    rebuild();
  });
  column->addWidget(search_);
  listHolder_ = new QVBoxLayout;
  listHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(listHolder_, 1);

  // No entry means new sets are added; the edit button of a custom row passes its entry to the
  // same coroutine.
  add_ = new common::RoundIconButton(
      "add", [this] { platform::runDetached(addOrEditCustomSatellites(std::nullopt)); },
      {.tooltip = common::viewMessage(this, "action_add")});
  add_->setObjectName(QStringLiteral("satelliteAdd"));
  clearAll_ = new common::RoundIconButton("delete_sweep", [this] { platform::runDetached(clearCustomSatellites()); },
                                          {.tooltip = common::viewMessage(this, "text_clear_all")});
  clearAll_->setObjectName(QStringLiteral("satelliteClearAll"));
  auto* done = new common::RoundIconButton("check", [this] { finishPicking(); },
                                           {.tooltip = common::viewMessage(this, "action_done")});
  done->setObjectName(QStringLiteral("satelliteDone"));
  scaffold_ = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "text_satellites"), .body = body, .actions = {add_, clearAll_, done},
       .centreTitle = false},
      this);
  layout()->addWidget(scaffold_);
  // The page is already being shown when this runs, and Qt leaves a child added to a visible
  // parent hidden until it is shown explicitly.
  scaffold_->show();
  rebuild();
}

// Brings the controls and the list into line with the current state. The list widget is made anew
// on each call, so nothing that must last, such as a tick, may live in the rows alone.
void SatellitePickerPage::rebuild() {
  if (scaffold_ == nullptr) return;
  const bool custom = category_.key == "custom";
  // An unset listing counts as having no entries, so the custom category offers neither clearing
  // nor searching until sets have arrived.
  const bool hasEntries = entries_ && !entries_->empty();
  add_->setVisible(custom);
  clearAll_->setVisible(custom && hasEntries);
  pill_->setLabel(categoryLabel(category_));
  status_->setVisible(!custom);
  search_->setVisible(!custom || hasEntries);

  if (list_ != nullptr) {
    // The old list leaves the layout and is hidden at once although its deletion waits; otherwise
    // it would stand beside the new one until the event loop runs.
    listHolder_->removeWidget(list_);
    // Deleted later: a row's own callback may be what runs now.
    list_->hide();
    list_->deleteLater();
  }
  const std::vector<SatelliteEntry> shown = filterSatelliteEntries(entries_.value_or(std::vector<SatelliteEntry>{}), query_);
  // Loading wins over entries that are still held: when the custom listing is reloaded after an
  // edit, the spinner replaces the old rows.
  if (loading_) {
    list_ = new common::LoadingSpinner();
  } else if (!shown.empty()) {
    // Parented at once: the rows read their texts from the localisation above.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    const QString label = categoryLabel(category_);
    const QColor divider = Theme::of(this).colors().border;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const SatelliteEntry& entry = shown[i];
      if (i > 0) {
        auto* line = new QFrame(rows);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: %1;").arg(divider.name()));
        rowColumn->addWidget(line);
      }
      // Ticks are looked up by catalogue number alone, so a satellite ticked in one category also
      // appears ticked in another that lists it.
      const bool ticked = selection_.contains(entry.catalogueId);
      QWidget* detail = rowDetailView(satelliteRowDetail(entry, label.toStdString()), this);
      // The callbacks capture a copy of entry, because it refers into shown, which is gone when
      // this method returns while the rows live on.
      const auto onChange = [this, entry](bool value) { toggleSelection(entry, value); };
      if (custom) {
        rowColumn->addWidget(new CustomSatelliteRow(
            qs(entry.name), ticked, detail, onChange,
            [this, entry] { platform::runDetached(addOrEditCustomSatellites(entry)); },
            [this, entry] { platform::runDetached(deleteCustomSatellite(entry)); }, rows));
      } else {
        rowColumn->addWidget(new SatelliteCheckRow(qs(entry.name), ticked, detail, onChange, rows));
      }
    }
    // The stretch takes up spare height, so a short listing stays at the top instead of spreading
    // its rows.
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    list_ = scroll;
  } else {
    // The custom notice is for having no sets at all. With a search text in the custom category,
    // or in another category, the notice says that nothing was found.
    list_ = new CentredNotice(common::viewMessage(this, custom && query_.empty() ? "satellite_custom_empty"
                                                                                  : "satellite_none_found"));
  }
  list_->setObjectName(QStringLiteral("satelliteList"));
  listHolder_->addWidget(list_);
}

// Fetches the current category and shows the spinner meanwhile. A failure leaves entries_ as it
// was: unset after a change of category, so the notice appears, or the previous rows after a
// reload of the same category.
QCoro::Task<> SatellitePickerPage::reloadCategory() {
  std::weak_ptr<int> alive = alive_;
  loading_ = true;
  rebuild();
  std::exception_ptr failure;
  try {
    std::vector<SatelliteEntry> listed = co_await catalogue_.fetchCatalogueGroup(category_);
    // The page may have been destroyed during the fetch, and everything below writes to its
    // members.
    if (alive.expired()) co_return;
    entries_ = std::move(listed);
    loading_ = false;
    // The log is cleared only once a listing has arrived, so an earlier error stays visible during
    // a retry.
    issues_.clearIssueLog();
    rebuild();
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure path needs the same test, because the error text is looked up through this page.
  if (alive.expired()) co_return;
  loading_ = false;
  const QString text = catalogueFailureText(this, failure);
  platform::logLine("satellite picker: " + category_.key + " not loaded: " + text.toStdString());
  issues_.addIssueError(text.toStdString());
  rebuild();
}

void SatellitePickerPage::switchCategory(const CatalogueGroup& group) {
  if (group.key == category_.key) return;
  category_ = group;
  // Dropped before the fetch, so that the old category's rows cannot appear under the new label if
  // the fetch fails.
  entries_.reset();
  query_.clear();
  if (search_ != nullptr) {
    // With its signals blocked, clearing the field does not run the textChanged handler, which is
    // why query_ is emptied by hand above. Otherwise rebuild() would draw a notice for the unset
    // listing before loading has begun.
    const QSignalBlocker quiet(search_);
    search_->clear();
  }
  platform::runDetached(reloadCategory());
}

// The row's box has already changed when this runs. The rebuild at the end happens for a refused
// tick too, and resets the box to what selection_ holds.
void SatellitePickerPage::toggleSelection(const SatelliteEntry& entry, bool ticked) {
  if (!selection_.toggle(entry, ticked)) {
    common::showSnackMessage(
        this, common::viewMessage(this, "satellite_selection_limit", {{"count", std::int64_t{kMaxPickedSatellites}}}),
        std::nullopt, std::chrono::seconds(2));
  }
  rebuild();
}

// The picks cross the navigator as JSON, and the opener reads them back with
// pickerSelectionFromJson(). An empty selection is popped as an empty list, which differs from the
// null of Back.
void SatellitePickerPage::finishPicking() {
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(pickerSelectionToJson(selection_.values()));
}

QCoro::Task<bool> SatellitePickerPage::confirm(QString title, QString body, QString confirmLabel) {
  const QString cancel = common::viewMessage(this, "action_cancel");
  const nlohmann::json answer = co_await common::showAdaptiveDialog(
      [title, body, cancel, confirmLabel] { return confirmDialog(title, body, cancel, confirmLabel); }, this);
  // A dialog closed without either button gives no boolean and counts as a no. The type is tested
  // first because get<bool>() throws on other types.
  co_return answer.is_boolean() && answer.get<bool>();
}

// Adds sets when entry is empty, otherwise edits that one. The editor returns its sets as the
// route's result, and nothing is stored if it returns none.
QCoro::Task<> SatellitePickerPage::addOrEditCustomSatellites(std::optional<SatelliteEntry> entry) {
  std::weak_ptr<int> alive = alive_;
  std::optional<CustomTle> edited;
  if (entry) {
    try {
      // The editor takes a CustomTle, so the listed element set is written out as three lines and
      // parsed back. A set that does not survive this is logged and the editor stays closed.
      edited = parseSingleThreeLineTle(threeLineText(entry->tle));
    } catch (const TleFormatError& error) {
      platform::logLine(std::string("satellite picker: not editable: ") + error.what());
      co_return;
    }
  }
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) co_return;
  const nlohmann::json result =
      co_await navigator->push(std::make_unique<platform::ui::PageRoute>(new CustomTleEditor(edited)));
  const std::optional<std::vector<CustomTle>> sets = customTleListFromJson(result);
  if (!sets || sets->empty()) co_return;
  // An edit may change the catalogue number. If 90001 becomes 90002, the store and the selection
  // still know the set as 90001, so the old number is kept for finding it.
  const std::optional<std::int64_t> oldNumber =
      entry ? std::optional<std::int64_t>(entry->catalogueId) : std::nullopt;
  co_await mergeCustomTles(catalogue_, *sets, oldNumber);
  if (alive.expired()) co_return;
  // In an edit the first returned set takes the place of the old one. These calls are not given
  // selection_, so the page's own picks are brought up to date separately below.
  if (oldNumber) {
    co_await replaceSelectedCustomSatellite(*oldNumber, sets->front());
  } else {
    co_await renameSelectedCustomSatellites(*sets);
  }
  if (alive.expired()) co_return;
  // Continuing the example, a picked 90001 is removed and 90002 is put in with its new name. The
  // group test leaves alone a satellite with the same number that was picked from another
  // category.
  if (oldNumber) {
    const SatelliteCatalogEntry* known = selection_.find(*oldNumber);
    if (known != nullptr && known->groupKey == "custom") {
      selection_.remove(*oldNumber);
      selection_.put({.catalogNumber = tleCatalogNumber(sets->front().tle), .name = sets->front().tle.name,
                      .groupKey = "custom"});
    }
  }
  // Renames picks that match a returned set. A set that is not picked stays unpicked, so adding
  // sets never ticks them.
  for (const CustomTle& set : *sets) {
    const std::int64_t number = tleCatalogNumber(set.tle);
    const SatelliteCatalogEntry* known = selection_.find(number);
    if (known != nullptr && known->groupKey == "custom") {
      selection_.put({.catalogNumber = number, .name = set.tle.name, .groupKey = "custom"});
    }
  }
  co_await reloadCategory();
}

// entry is taken by value because the coroutine outlives the row that started it; its copy stays
// in the coroutine's frame across the dialog and the store calls.
QCoro::Task<> SatellitePickerPage::deleteCustomSatellite(SatelliteEntry entry) {
  std::weak_ptr<int> alive = alive_;
  const bool yes = co_await confirm(common::viewMessage(this, "satellite_custom_delete_title"),
                                    common::viewMessage(this, "satellite_custom_delete_body", {{"name", entry.name}}),
                                    common::viewMessage(this, "action_delete"));
  if (!yes || alive.expired()) co_return;
  const std::int64_t number = entry.catalogueId;
  co_await removeCustomTleByNumber(catalogue_, number);
  // The predicate captures the number and not the page, so it still works if the page is destroyed
  // meanwhile.
  co_await pruneSelectedSatellites(
      [number](const SatelliteCatalogEntry& e) { return e.groupKey == "custom" && e.catalogNumber == number; });
  if (alive.expired()) co_return;
  const SatelliteCatalogEntry* known = selection_.find(number);
  if (known != nullptr && known->groupKey == "custom") selection_.remove(number);
  co_await reloadCategory();
}

QCoro::Task<> SatellitePickerPage::clearCustomSatellites() {
  std::weak_ptr<int> alive = alive_;
  const bool yes = co_await confirm(common::viewMessage(this, "satellite_custom_clear_title"),
                                    common::viewMessage(this, "satellite_custom_clear_body"),
                                    common::viewMessage(this, "text_clear_all"));
  if (!yes || alive.expired()) co_return;
  clearCustomTles();
  co_await pruneSelectedSatellites([](const SatelliteCatalogEntry& e) { return e.groupKey == "custom"; });
  if (alive.expired()) co_return;
  // The numbers are gathered first, so that remove() does not alter the selection while the loop
  // walks it.
  std::vector<std::int64_t> custom;
  for (const SatelliteCatalogEntry& e : selection_.values()) {
    if (e.groupKey == "custom") custom.push_back(e.catalogNumber);
  }
  for (std::int64_t number : custom) selection_.remove(number);
  co_await reloadCategory();
}

nlohmann::json pickerSelectionToJson(const std::vector<SatelliteCatalogEntry>& entries) {
  // Created as an array explicitly, because a default json value is null, and an empty selection
  // would then read back as no selection.
  nlohmann::json list = nlohmann::json::array();
  for (const SatelliteCatalogEntry& e : entries) {
    list.push_back({{"catalogNumber", e.catalogNumber}, {"name", e.name}, {"groupKey", e.groupKey}});
  }
  return list;
}

// All or nothing: one unreadable item discards the whole list, so a caller never gets part of a
// selection. An empty array is valid and gives an empty list, not none.
std::optional<std::vector<SatelliteCatalogEntry>> pickerSelectionFromJson(const nlohmann::json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<SatelliteCatalogEntry> entries;
  for (const nlohmann::json& item : value) {
    // contains() comes before each lookup because operator[] on a const object must not be given a
    // missing key. A number written as a string or as a fraction is refused.
    if (!item.is_object() || !item.contains("catalogNumber") || !item["catalogNumber"].is_number_integer() ||
        !item.contains("name") || !item["name"].is_string() || !item.contains("groupKey") ||
        !item["groupKey"].is_string()) {
      platform::logLine("satellite picker: selection item not read: " + item.dump());
      return std::nullopt;
    }
    entries.push_back({.catalogNumber = item["catalogNumber"].get<std::int64_t>(),
                       .name = item["name"].get<std::string>(),
                       .groupKey = item["groupKey"].get<std::string>()});
  }
  return entries;
}

}  // namespace orvane::aerospace
