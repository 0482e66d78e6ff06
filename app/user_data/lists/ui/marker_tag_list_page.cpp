/*
 * Counts the tags of a fixed copy of the marker rows and shows them as a list to search and sort.
 * The fixed widgets are made once, on the first show; after that the search text, the sort choice
 * and the listener on the hidden tags each lead to rebuild, which works out the entries again and
 * replaces the sort button and every list row. A row's eye only asks for the tag's hidden state to
 * change; the row is redrawn when the listener reports it. Tapping a row opens the marker list of
 * its tag.
 */
#include "user_data/lists/ui/marker_tag_list_page.h"

#include <algorithm>
#include <map>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/markers/hidden_marker_tags.h"
#include "common/widgets/controls/empty_state_view.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/search_field_with_history.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/lists/chip_strip.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/ui/marker_tag_row.h"
#include "user_data/lists/ui/user_marker_list_page.h"

namespace orvane::user_data {
namespace {

// Changes ASCII letters only ('A' is 65, 'a' is 97). The bytes of other UTF-8 characters pass
// through whole, so "É" and "é" stay different in search and sorting.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Some other character exists here, so the last position is valid too: " ab " has first 1 and
  // last 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Deleting a layout item leaves its widget alive, so the widget is deleted separately, and later,
// because a signal from one of these rows may be what led here. A stretch has no widget.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

// With "Lake" on two markers and "lake" on one, the search " LAKE " becomes "lake" and keeps both
// as separate entries, with counts 2 and 1.
std::vector<MarkerTagCount> markerTagCounts(const std::vector<UserDataListRow>& rows, const std::string& search,
                                            TagSort sort) {
  std::map<std::string, int> counts;
  for (const UserDataListRow& row : rows) {
    for (const std::string& tag : row.tags) ++counts[tag];
  }
  const std::string needle = lowerCase(trimmed(search));
  std::vector<std::pair<std::string, MarkerTagCount>> entries;
  for (const auto& [tag, count] : counts) {
    std::string lower = lowerCase(tag);
    // An empty or blank search keeps every tag.
    if (!needle.empty() && lower.find(needle) == std::string::npos) continue;
    entries.emplace_back(std::move(lower), MarkerTagCount{tag, count});
  }
  // Tags equal in lower case compare as equal; the stable sort leaves them in the map's byte
  // order, "Lake" before "lake", so their order does not jump between rebuilds.
  std::stable_sort(entries.begin(), entries.end(), [sort](const auto& a, const auto& b) {
    if (sort == TagSort::count && a.second.count != b.second.count) return a.second.count > b.second.count;
    return a.first < b.first;
  });
  std::vector<MarkerTagCount> result;
  result.reserve(entries.size());
  for (auto& entry : entries) result.push_back(std::move(entry.second));
  return result;
}

MarkerTagListPage::MarkerTagListPage(double referenceLatitude, double referenceLongitude,
                                     std::vector<UserDataListRow> rows, QWidget* parent)
    : QWidget(parent),
      referenceLatitude_(referenceLatitude),
      referenceLongitude_(referenceLongitude),
      rows_(std::move(rows)) {
  setObjectName("markerTagListPage");
  setAutoFillBackground(true);
}

// Runs at each show, but builds once. Until the first show the widget accessors return null and
// shownEntries() is empty.
void MarkerTagListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  build();
}

void MarkerTagListPage::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 0);
  column->setSpacing(0);
  title_ = new QLabel(this);
  title_->setObjectName("tagListTitle");
  title_->setFont(listTitleStyle(this));
  title_->setContentsMargins(16, 0, 16, 0);
  column->addWidget(title_);

  auto* searchHolder = new QWidget(this);
  auto* searchRow = new QHBoxLayout(searchHolder);
  searchRow->setContentsMargins(12, 12, 12, 8);
  search_ = new common::SearchFieldWithHistory(
      {.hint = common::viewMessage(this, "udl_search_tags"),
       .clearTooltip = common::viewMessage(this, "action_clear"),
       .historyKey = "user_data_tag_list_search_history",
       .delayMs = 300,
       .onChanged =
           [this](const QString& text) {
             // Kept in a member because a sort or a hidden-tag change rebuilds too and must apply
             // the same search.
             searchText_ = text.toStdString();
             rebuild();
           }},
      searchHolder);
  searchRow->addWidget(search_);
  column->addWidget(searchHolder);

  // Starts empty; rebuild puts the sort button in.
  toolbar_ = new common::ChipStrip({}, this);
  toolbar_->setObjectName("tagToolbar");
  toolbar_->setContentsMargins(12, 0, 12, 0);
  column->addWidget(toolbar_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("tagListScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  listHost_ = new QWidget(scroll);
  listColumn_ = new QVBoxLayout(listHost_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(0);
  scroll->setWidget(listHost_);
  column->addWidget(scroll, 1);

  QPointer<MarkerTagListPage> self(this);
  // Registered before the read below is started, so that a set arriving later redraws the list;
  // the rebuild at the end shows the tags without waiting for it.
  hiddenListener_ = common::hiddenMarkerTags().addListener([self] {
    if (self) self->rebuild();
  });
  platform::runDetached(common::readHiddenMarkerTags());
  rebuild();
}

MarkerTagListPage::~MarkerTagListPage() = default;

void MarkerTagListPage::rebuild() {
  // Starts from all rows each time, so a shortened search brings tags back. The title then counts
  // the tags that passed the search, not all of them.
  shown_ = markerTagCounts(rows_, searchText_, sort_);
  title_->setText(common::viewMessage(this, "udl_tags_count", {{"count", static_cast<std::int64_t>(shown_.size())}}));

  // The texts must stand in the order of TagSort, name 0 and count 1, since the index is cast to
  // the enum and back.
  common::LabelledChoice choice{
      .label = common::viewMessage(this, "text_sort"),
      .valueTexts = {common::viewMessage(this, "text_name"), common::viewMessage(this, "udl_sort_marker_count")},
      .current = static_cast<int>(sort_),
      // Never drawn as changed: the default follows the choice.
      .defaultIndex = static_cast<int>(sort_),
      .onChanged =
          [this](int index) {
            sort_ = static_cast<TagSort>(index);
            rebuild();
          },
  };
  sortButton_ = common::buildLabelledChoiceMenu(std::move(choice));
  sortButton_->setObjectName("tagSort");
  // The strip deletes the button it held, later: its own choice may be what rebuilds.
  toolbar_->setItems({sortButton_});

  clearLayout(listColumn_);
  if (shown_.empty()) {
    listColumn_->addWidget(new common::EmptyStateView("local_offer", common::viewMessage(this, "udl_no_tags"),
                                                      std::nullopt, listHost_),
                           1);
    return;
  }
  const std::set<std::string>& hidden = common::hiddenMarkerTags().value();
  bool first = true;
  for (const MarkerTagCount& entry : shown_) {
    // A divider goes before each row but the first: three tags get two.
    if (!first) {
      auto* divider = new QFrame(listHost_);
      divider->setFrameShape(QFrame::HLine);
      divider->setFixedHeight(1);
      listColumn_->addWidget(divider);
    }
    first = false;
    // Copied for the callbacks below: `entry` refers into shown_, which the next rebuild replaces
    // while the old rows still await deletion.
    const std::string tag = entry.tag;
    listColumn_->addWidget(new MarkerTagRow(
        this,
        {.tag = tag,
         .markerCount = entry.count,
         .shownOnMap = !hidden.contains(tag),
         .onShownOnMapChanged =
             [tag](bool shown) { platform::runDetached(common::setMarkerTagHidden(tag, !shown)); },
         .onTap = [this, tag] { openTag(tag); }},
        listHost_));
  }
  // Takes the spare height, so that a few rows stay together at the top.
  listColumn_->addStretch(1);
}

void MarkerTagListPage::openTag(const std::string& tag) {
  const double latitude = referenceLatitude_;
  const double longitude = referenceLongitude_;
  // Captures copies and not the page, because the new list replaces this page and the builder must
  // not depend on it.
  common::PageBuilder builder = [latitude, longitude, tag] {
    return makeUserMarkerListPage({.referenceLatitude = latitude,
                                   .referenceLongitude = longitude,
                                   .tag = tag,
                                   .online = false});
  };
  // The lambda captures nothing and takes its state as parameters: those are copied into the
  // coroutine's frame, whereas captures would be lost with the temporary lambda once it suspends.
  platform::runDetached([](QPointer<MarkerTagListPage> from, common::PageBuilder page) -> QCoro::Task<> {
    if (!from) co_return;
    co_await common::showAppDialog(from, std::move(page),
                                   {.routeName = kUserMarkerListRoute, .replace = true});
  }(QPointer<MarkerTagListPage>(this), std::move(builder)));
}

}  // namespace orvane::user_data
