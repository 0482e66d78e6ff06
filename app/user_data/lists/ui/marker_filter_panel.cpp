/*
 * Shows the marker list's filters and writes the user's choices back to the shared
 * UserMarkerListState. The panel holds no filter values of its own: rebuild() reads them from the
 * state, and a listener on the state's revision runs it again after a change. The distance menu
 * sets its filter directly, while the chips open sheets whose answers are handed to the state when
 * they close. Ratings differ in that RatingFilterSheet edits a working copy and passes it on with
 * Apply. Sheets may outlast the panel or the state, so pointers to both are guarded across waits.
 */
#include "user_data/lists/ui/marker_filter_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/ui/multi_select_sheet.h"
#include "user_data/lists/ui/rating_filter_row.h"
#include "user_data/lists/user_marker_list_state.h"

namespace orvane::user_data {
namespace {

using common::viewMessage;

// The categories offered, in the order the sheet lists them; chooseCategories() leaves general out
// for the online list.
constexpr std::array<IconCategory, 7> kCategoryChoices = {IconCategory::general, IconCategory::camera,
                                                          IconCategory::terrain, IconCategory::building,
                                                          IconCategory::travel,  IconCategory::nature,
                                                          IconCategory::other};

// The two filters that are not a distance get words and are handled first. The others show their
// number with a unit; the flag changes the suffix alone and converts nothing here.
QString distanceText(const QObject* context, DistanceFilter filter, bool imperial) {
  if (filter == DistanceFilter::visible) return viewMessage(context, "udl_visible");
  if (filter == DistanceFilter::all) return viewMessage(context, "align_types_all");
  return QString::number(distanceFilterValue(filter)) + (imperial ? " mi" : " km");
}

QString attributeText(const QObject* context, MarkerAttribute attribute) {
  // Indexed by the numeric value of MarkerAttribute, so the keys must stay in the order of that
  // enum and a new attribute needs its key at the matching place.
  static constexpr std::array<const char*, 7> kKeys = {
      "udl_attr_has_model", "udl_attr_has_dimension", "udl_attr_no_model_or_dimension", "udl_attr_has_notes",
      "udl_attr_no_notes",  "udl_attr_has_pictures",  "udl_attr_no_pictures"};
  return viewMessage(context, kKeys[static_cast<std::size_t>(attribute)]);
}

// A chip's sheet opens with the keyboard away from the search field.
void dropSearchFocus() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// The name becomes the object name, by which the chip can be found; the icon takes its colour from
// the parent's theme at the moment of building, so a rebuild picks up a new one.
QPushButton* filterChip(QWidget* parent, const QString& text, const char* icon, const char* name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setIcon(platform::ui::materialQIcon(icon, platform::ui::Theme::of(parent).colors().text, 16));
  return button;
}

}  // namespace

MarkerFilterPanel::MarkerFilterPanel(const QWidget* context, UserMarkerListState& state, QWidget* parent)
    : QWidget(parent), context_(context), state_(state) {
  setObjectName("markerFilterPanel");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  auto* title = new QLabel(viewMessage(context, "library_filter"), this);
  title->setFont(listTitleStyle(context));
  column->addWidget(title);
  // The changing controls get a host of their own, so rebuild() can clear content_ without losing
  // the title.
  auto* host = new QWidget(this);
  content_ = new QVBoxLayout(host);
  content_->setContentsMargins(0, 8, 0, 0);
  column->addWidget(host);
  QPointer<MarkerFilterPanel> self(this);
  // The handle is kept in listener_ for as long as the panel lives, and the guard covers a notice
  // that arrives when the panel is already gone.
  listener_ = state_.revision().addListener([self] {
    if (self) self->rebuild();
  });
  // The listener reacts to later changes, so the first content is built by hand.
  rebuild();
}

// Discards the controls and builds them from the state's current values. Nothing may be kept in a
// control between two changes, since it would be lost here.
void MarkerFilterPanel::rebuild() {
  common::clearLayout(content_);
  QWidget* host = content_->parentWidget();
  const MarkerListFilters& filters = state_.filters();
  const bool imperial = state_.imperial();
  QPointer<MarkerFilterPanel> self(this);

  // Distances in their order without five; the online list only up to its default.
  const DistanceFilter defaultDistance =
      state_.online() ? onlineDefaultDistance(imperial) : DistanceFilter::all;
  std::vector<DistanceFilter> options;
  for (const DistanceFilter filter : kDistanceFilters) {
    if (filter == DistanceFilter::five) continue;
    const int value = distanceFilterValue(filter);
    // Online, entries without a positive distance are dropped as well as those beyond the default.
    // With a default of 50, for example, 25 and 50 would stay and 100 would go.
    if (state_.online() && (value <= 0 || value > distanceFilterValue(defaultDistance))) continue;
    options.push_back(filter);
  }
  common::LabelledChoice distance;
  distance.label = viewMessage(context_, "text_distance");
  // current and defaultIndex are positions in the shortened options list, not in kDistanceFilters.
  for (std::size_t i = 0; i < options.size(); ++i) {
    distance.valueTexts.push_back(distanceText(context_, options[i], imperial));
    if (options[i] == filters.distance) distance.current = static_cast<int>(i);
    if (options[i] == defaultDistance) distance.defaultIndex = static_cast<int>(i);
  }
  // Captures its own copy of options, because the index it receives counts in that list and the
  // local one is gone when the user picks.
  distance.onChanged = [self, options](int index) {
    if (self) self->state_.setDistanceFilter(options[static_cast<std::size_t>(index)]);
  };
  auto* distanceMenu = common::buildLabelledChoiceMenu(std::move(distance), host);
  distanceMenu->setObjectName("distanceMenu");
  content_->addWidget(distanceMenu, 0, Qt::AlignLeft);

  auto* chips = new QHBoxLayout();
  const QString categoryText =
      filters.categories.empty()
          ? viewMessage(context_, "text_category")
          : viewMessage(context_, "udl_category_count", {{"count", static_cast<std::int64_t>(filters.categories.size())}});
  auto* categories = filterChip(host, categoryText, "category", "categoryChip");
  connect(categories, &QPushButton::clicked, this, [self] {
    if (self) platform::runDetached(self->chooseCategories());
  });
  chips->addWidget(categories);
  const QString attributeLabel =
      filters.attributes.empty()
          ? viewMessage(context_, "udl_attributes")
          : viewMessage(context_, "udl_attributes_count", {{"count", static_cast<std::int64_t>(filters.attributes.size())}});
  auto* attributes = filterChip(host, attributeLabel, "tune", "attributesChip");
  connect(attributes, &QPushButton::clicked, this, [self] {
    if (self) platform::runDetached(self->chooseAttributes());
  });
  chips->addWidget(attributes);
  // The ratings are a fixed array that is never empty, so the label depends on whether an entry is
  // active. One active rating is enough for the plural text.
  const bool anyRating =
      std::any_of(filters.ratings.begin(), filters.ratings.end(), [](const RatingFilter& f) { return f.active(); });
  auto* ratings = filterChip(host, viewMessage(context_, anyRating ? "udl_ratings" : "udl_rating"), "star_outline",
                             "ratingsChip");
  connect(ratings, &QPushButton::clicked, this, [self] {
    if (self) platform::runDetached(self->chooseRatings());
  });
  chips->addWidget(ratings);
  chips->addStretch(1);
  content_->addLayout(chips);
}

// Offers the categories and stores the answer. The state is read before the wait through the
// panel, and afterwards only if the panel still exists.
QCoro::Task<> MarkerFilterPanel::chooseCategories() {
  dropSearchFocus();
  QPointer<MarkerFilterPanel> self(this);
  std::vector<IconCategory> options;
  for (const IconCategory category : kCategoryChoices) {
    if (state_.online() && category == IconCategory::general) continue;
    options.push_back(category);
  }
  // A copy for the label callback, which therefore doesn't depend on the panel while the sheet is
  // open.
  const UserDataRowBuilder texts = state_.texts();
  const auto chosen = co_await showMultiSelectSheet<IconCategory>(
      context_, options, viewMessage(context_, "text_category"), state_.filters().categories,
      [texts](const IconCategory& category) { return QString::fromStdString(texts.categoryLabel(category)); });
  // self is tested first because state_ is a member of the panel. An answer without a value leaves
  // the filter as it was.
  if (self && chosen) state_.setCategories(*chosen);
}

QCoro::Task<> MarkerFilterPanel::chooseAttributes() {
  dropSearchFocus();
  QPointer<MarkerFilterPanel> self(this);
  const std::vector<MarkerAttribute> options(kMarkerAttributes.begin(), kMarkerAttributes.end());
  // The label callback gets a guarded pointer of its own instead of reaching for context_ through
  // the panel.
  QPointer<const QWidget> context = context_;
  const auto chosen = co_await showMultiSelectSheet<MarkerAttribute>(
      context_, options, viewMessage(context_, "udl_attributes"), state_.filters().attributes,
      [context](const MarkerAttribute& attribute) { return attributeText(context, attribute); });
  if (self && chosen) state_.setAttributes(*chosen);
}

// Needs no guard after the wait, since the sheet writes to the state itself and the panel follows
// through its listener.
QCoro::Task<> MarkerFilterPanel::chooseRatings() {
  dropSearchFocus();
  co_await openRatingFilterSheet(context_, state_);
}

namespace {

// The rating sheet's content: it owns the working copy.
class RatingFilterSheet : public QWidget {
 public:
  // Copies the ratings at opening; changes made to the state meanwhile are not picked up, and
  // Apply replaces them with the working copy.
  RatingFilterSheet(const QWidget* context, UserMarkerListState& state)
      : context_(context), working_(state.filters().ratings), state_(&state) {
    setObjectName("ratingFilterSheet");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    auto* title = new QLabel(viewMessage(context, "udl_rating"), this);
    title->setFont(listTitleStyle(context));
    column->addWidget(title);
    rows_ = new QVBoxLayout();
    column->addLayout(rows_);
    auto* apply = new QPushButton(viewMessage(context, "action_apply"), this);
    apply->setObjectName("apply");
    connect(apply, &QPushButton::clicked, this, [this] {
      // The state can be gone while the sheet is open; the sheet then still closes, without
      // storing anything.
      if (state_) state_->setRatingFilters(working_);
      platform::ui::Route* route = platform::ui::Route::of(this);
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, true);
    });
    column->addWidget(apply, 0, Qt::AlignRight);
    buildRows();
  }

 private:
  // Builds one line for each index of working_; the bound of 6 has to match the size of that
  // array.
  void buildRows() {
    common::clearLayout(rows_);
    for (int i = 0; i < 6; ++i) {
      rows_->addWidget(new RatingFilterRow(
          context_, i, working_[static_cast<std::size_t>(i)],
          [this, i](RatingFilter changed) {
            // The rebuild is queued because it clears away the very line whose callback is
            // running; that callback must return first. With this as its context object, the
            // queued call is dropped if the sheet is destroyed before it runs.
            working_[static_cast<std::size_t>(i)] = changed;
            // The line keeps no state: it is built again with the new filter.
            QMetaObject::invokeMethod(this, [this] { buildRows(); }, Qt::QueuedConnection);
          },
          this));
    }
  }

  QPointer<const QWidget> context_;
  std::array<RatingFilter, 6> working_;
  QPointer<UserMarkerListState> state_;
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace

QCoro::Task<> openRatingFilterSheet(const QWidget* context, UserMarkerListState& state) {
  QPointer<const QWidget> from(context);
  QPointer<UserMarkerListState> guard(&state);
  // The builder has to return a widget, so an empty one stands in when the state has gone before
  // the sheet is built.
  co_await common::showAppModalSheet(
      [from, guard]() -> QWidget* { return guard ? new RatingFilterSheet(from, *guard) : new QWidget; }, context);
}

QCoro::Task<> showMarkerFilterPanel(const QWidget* context, UserMarkerListState& state) {
  QPointer<UserMarkerListState> guard(&state);
  QPointer<const QWidget> from(context);
  // Both pointers are guarded because the builder runs inside the sheet call and not here; a
  // vanished state gives an empty sheet.
  co_await common::showAdaptiveSheet(
      context, [from, guard]() -> QWidget* { return guard ? new MarkerFilterPanel(from, *guard) : new QWidget; });
}

}  // namespace orvane::user_data
