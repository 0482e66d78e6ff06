/*
 * Builds the tide search view in one of two layouts, card or panel, over a TideSearchPageState
 * that the page owns and a search session shared with other views. start() runs once: it builds
 * the widgets, listens to the state and the session, shows the current values and only then lets
 * the state load. A change reported by either one leads to rebuild(), which works out the visible
 * part, the texts and the results afresh from the two. User actions take the opposite way, through
 * callbacks into the state, and show up here on the next rebuild.
 */
#include "weather/tides/ui/tide_search_page.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/coordinate_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/context/planning_place.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "weather/tides/ports.h"
#include "weather/tides/tide_provider_texts.h"
#include "weather/tides/tide_search_map_point.h"
#include "weather/tides/ui/open_on_main_page_button.h"
#include "weather/tides/ui/tide_hit_list.h"
#include "weather/tides/ui/tide_search_day_chart.h"
#include "weather/tides/ui/tide_search_form.h"
#include "weather/tides/ui/tide_search_texts.h"

namespace orvane::weather {
namespace {

// Takes font and colour from the parent's caption style, so the parent must already be able to
// supply one. Text wraps unless the caller turns that off, as LocationLine does.
QLabel* captionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  const common::TextStyle style = common::captionTextStyle(parent);
  label->setFont(style.font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// The location line: a place icon and one elided line; tappable in the panel.
class LocationLine : public QWidget {
 public:
  LocationLine(bool tappable, QWidget* parent) : QWidget(parent), tappable_(tappable) {
    setObjectName(QStringLiteral("tideSearchLocationLine"));
    if (tappable) setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(platform::ui::materialIconPixmap("place", platform::ui::Theme::of(parent).colors().dimText, 16,
                                                     devicePixelRatioF()));
    row->addWidget(icon);
    text_ = captionLabel(QString(), this);
    text_->setWordWrap(false);
    // With the Ignored policy the label's text width has no say in the layout, so a long place
    // name cannot widen the page and is cut to the room there is.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text_, 1);
  }
  void setText(const QString& text) {
    // The uncut text is kept because the label holds only the elided one; a later, wider resize
    // needs the whole text to bring the missing end back.
    full_ = text;
    // Before the first layout the label may have next to no width, so at least 10 px is assumed.
    text_->setText(QFontMetricsF(text_->font()).elidedText(text, Qt::ElideRight, std::max(10, text_->width())));
    setVisible(!text.isEmpty());
  }
  const QString& text() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Elides again from the full text for the new width.
    setText(full_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (tappable_ && event->button() == Qt::LeftButton) requestTideMapFocus();
  }

 private:
  bool tappable_;
  QLabel* text_;
  QString full_;
};

}  // namespace

TideSearchPage::TideSearchPage(bool panel, double heightFactor, QWidget* parent, TideSearchSources sources)
    : QWidget(parent), state_(std::make_unique<TideSearchPageState>(panel, heightFactor, std::move(sources))) {
  setObjectName(panel ? QStringLiteral("tideSearchPanel") : QStringLiteral("tideSearchCard"));
  // The state has no widget of its own to look messages up with, so it gets them through the page.
  // Both callbacks look the language up on each call, which matters for a parentless page: at this
  // point it has no messages yet.
  state_->text = [this](std::string_view key, const common::MessageArguments& arguments) {
    return common::viewMessage(this, key, arguments).toStdString();
  };
  state_->countryLabel = [this](TideProvider provider) {
    return tideProviderCountryLabel(*common::appLocalizationsOf(this), provider);
  };
  // A page made without a parent (a tool card's body) has its messages once
  // it stands in the window: it builds and starts loading when first shown.
  if (parent != nullptr) start();
}

// The guard is needed because the constructor and both the Polish and the Show event can lead
// here. build() must come before rebuild(), which uses the widgets unchecked, and the listeners
// are in place before init() so that changes made by loading are shown.
void TideSearchPage::start() {
  if (started_) return;
  started_ = true;
  build();
  stateListener_ = state_->changes().addListener([this] { rebuild(); });
  sessionListener_ = tideSearchSession().addListener([this] { rebuild(); });
  rebuild();
  state_->init();
}

// The listeners go first, so nothing that dispose() changes can call rebuild() on a page being
// torn down.
TideSearchPage::~TideSearchPage() {
  stateListener_ = {};
  sessionListener_ = {};
  state_->dispose();
}

// Only hands the factor to the state; the visible height itself is worked out in rebuild().
void TideSearchPage::setHeightFactor(double factor) { state_->setHeightFactor(factor); }

bool TideSearchPage::isStarted() const { return started_; }

// Makes the widgets once; rebuild() later only shows, hides and fills them. Some exist in one
// layout only and stay null in the other: form_ belongs to the card, summary_, resultsClip_ and
// panelFooter_ to the panel. Code shared by both layouts has to test these before use.
void TideSearchPage::build() {
  const bool panel = state_->panel();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(panel ? 10 : 0, panel ? 6 : 0, panel ? 10 : 0, panel ? 6 : 0);
  column->setSpacing(10);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);

  if (!panel) {
    auto* header = new QWidget(body);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new QLabel(header);
    icon->setPixmap(platform::ui::materialIconPixmap("tune", theme.colors().accent, 20, devicePixelRatioF()));
    row->addWidget(icon);
    auto* title = new QLabel(common::viewMessage(this, "title_tide_search"), header);
    title->setFont(theme.font(1.15, 700));
    row->addWidget(title, 1);
    row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_tide_search_body"),
                                           common::viewMessage(this, "title_tide_search"), header));
    column->addWidget(header);
  }

  // The spinner box, the unavailable_ message and content_ share the column, and rebuild() shows
  // exactly one of them.
  loadingBox_ = new QWidget(body);
  auto* loadingColumn = new QVBoxLayout(loadingBox_);
  loadingColumn->setContentsMargins(0, 24, 0, 24);
  loadingColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, QColor(), loadingBox_), 0, Qt::AlignCenter);
  column->addWidget(loadingBox_);

  unavailable_ = captionLabel(QString(), body);
  unavailable_->setObjectName(QStringLiteral("tideSearchUnavailable"));
  unavailable_->setAlignment(Qt::AlignCenter);
  unavailable_->setContentsMargins(8, 20, 8, 20);
  column->addWidget(unavailable_);

  content_ = new QWidget(body);
  auto* contentColumn = new QVBoxLayout(content_);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  // The card's location line, form, results and day strip stand 8 px apart.
  contentColumn->setSpacing(panel ? 10 : 8);
  location_ = new LocationLine(panel, content_);
  contentColumn->addWidget(location_);
  if (panel) {
    dayChart_ = buildTideDayStrip(*state_, content_);
    // The day strip can be null, in either layout.
    if (dayChart_ != nullptr) contentColumn->addWidget(dayChart_);
    summary_ = new common::DropdownPill(
        {.label = QString(), .onTap = [this] { showTideSearchSheet(); }, .leadingIcon = std::string("tune")}, content_);
    summary_->setObjectName(QStringLiteral("tideSearchSummary"));
    contentColumn->addWidget(summary_, 0, Qt::AlignLeft);
    // The clip has no layout on purpose: results_ is placed in it by hand at full height, so a
    // lower clip cuts the list off at the bottom instead of squeezing it.
    resultsClip_ = new QWidget(content_);
    resultsClip_->setObjectName(QStringLiteral("tideSearchResultsClip"));
    results_ = new QWidget(resultsClip_);
    auto* resultsColumn = new QVBoxLayout(results_);
    resultsColumn->setContentsMargins(0, 0, 0, 0);
    buildResults(resultsColumn);
    contentColumn->addWidget(resultsClip_);
  } else {
    form_ = new TideSearchForm(*state_, [this] { platform::runDetached(state_->runTideSearch()); }, content_);
    contentColumn->addWidget(form_);
    results_ = new QWidget(content_);
    auto* resultsColumn = new QVBoxLayout(results_);
    resultsColumn->setContentsMargins(0, 0, 0, 0);
    buildResults(resultsColumn);
    contentColumn->addWidget(results_);
    dayChart_ = buildTideDayStrip(*state_, content_);
    if (dayChart_ != nullptr) contentColumn->addWidget(dayChart_);
  }
  column->addWidget(content_);

  footerHost_ = new QWidget(body);
  auto* footerColumn = new QVBoxLayout(footerHost_);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  // Fills the footer now, since rebuild() renews it only when the saved-copy time changes.
  showFooter();
  if (!panel) {
    // Extra height goes below the content, above the button and the footer.
    column->addStretch(1);
    auto* tail = new QWidget(body);
    auto* tailColumn = new QVBoxLayout(tail);
    tailColumn->setContentsMargins(0, 0, 0, 0);
    tailColumn->setSpacing(6);
    if (QWidget* open = buildOpenOnMainPageButton(TideCardKind::search, tail)) tailColumn->addWidget(open);
    // The host was made under the body; in the card it moves into the tail, below the button.
    footerHost_->setParent(tail);
    tailColumn->addWidget(footerHost_);
    column->addWidget(tail);
    outer->addWidget(common::buildRoundedCard(body, this));
  } else {
    // Set for the panel alone, which is why rebuild() hides the footer there while the card keeps
    // it.
    panelFooter_ = footerHost_;
    column->addWidget(panelFooter_);
    column->addStretch(1);
    outer->addWidget(body);
  }
}

void TideSearchPage::showFooter() {
  // The footer's saved-data badge shows when the data came from the saved copy.
  footerCachedAt_ = state_->cachedAt();
  // takeAt() hands over the layout item but not its widget, so both are deleted before the new
  // footer goes in.
  while (QLayoutItem* item = footerHost_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  footerHost_->layout()->addWidget(
      new common::DataStatusFooter(state_->issues(),
                                   {.sourceName = common::viewMessage(this, "tsearch_attribution"),
                                    .cardTitle = common::viewMessage(this, "title_tide_search"),
                                    .sources = std::set<std::string>{"tides"},
                                    .dataTime = footerCachedAt_},
                                   footerHost_));
}

// results_ must be set before this call, as it becomes the parent of the three widgets made here.
void TideSearchPage::buildResults(QVBoxLayout* column) {
  resultsSpinner_ = new common::LoadingSpinner(std::nullopt, 4, QColor(), results_);
  column->addWidget(resultsSpinner_, 0, Qt::AlignHCenter);
  noHits_ = captionLabel(common::viewMessage(this, "tsearch_none"), results_);
  noHits_->setObjectName(QStringLiteral("tideSearchNone"));
  column->addWidget(noHits_);
  hits_ = new TideHitList(results_);
  // In the panel the list takes all spare height; in the card the stretch below it does, and the
  // list keeps its own height.
  column->addWidget(hits_, state_->panel() ? 1 : 0);
  column->addStretch(state_->panel() ? 0 : 1);
}

// Results of an earlier search outrank loading: with session.searched set, a reload keeps the
// content on screen instead of going back to the spinner. "unavailable" is left for a page that
// has finished loading, holds no data and has no search to show.
QString TideSearchPage::shownState() const {
  if (!started_) return QStringLiteral("loading");
  const TideSearchSession& session = tideSearchSession();
  if (state_->loading() && !session.searched) return QStringLiteral("loading");
  if (state_->holdsData() || session.searched) return QStringLiteral("content");
  return QStringLiteral("unavailable");
}

QString TideSearchPage::locationLineText() const {
  const TideSearchSession& session = tideSearchSession();
  double latitude = state_->dataLatitude();
  double longitude = state_->dataLongitude();
  // Latitude and longitude both 0 stand for "no position". The state's data point comes first,
  // then the one remembered in the session; with neither the text is empty and the line hides.
  if (latitude == 0 && longitude == 0) {
    latitude = session.dataLat;
    longitude = session.dataLng;
  }
  if (latitude == 0 && longitude == 0) return {};
  const auto [placeLat, placeLng] = state_->planningPlace();
  QString distance;
  // One nonzero coordinate is enough, so a place on the equator, say 0 / 9.45, still gets its
  // distance.
  if (placeLat != 0 || placeLng != 0) {
    const std::string km = common::formatKmOrMiles(common::haversineKm(placeLat, placeLng, latitude, longitude));
    distance = QStringLiteral(" · ") + common::viewMessage(this, "tide_dist_away", {{"dist", km}});
  }
  // Once loading is over without a station the line speaks of a coastal point, whatever source the
  // session asks for. During loading the session's choice still counts.
  const TideSource source = !state_->loading() && !state_->hasStation() ? TideSource::global : session.source;
  std::optional<std::string> name;
  // The loaded station wins over the name kept in the session; its region is added after a comma
  // when there is one.
  if (const std::optional<TideStation>& station = state_->station()) {
    name = station->region.empty() ? station->name : station->name + ", " + station->region;
  } else {
    name = session.stationName;
  }
  QString text;
  // A station source without a known name falls through to the coordinates.
  if (source == TideSource::noaa && name) {
    text = common::viewMessage(this, "title_noaa_tides") + QStringLiteral(": ") + QString::fromStdString(*name);
  } else {
    text = common::viewMessage(this, "tide_coastal_point") + QStringLiteral(": ") +
           QString::fromStdString(common::formatCoordinatePair(latitude, longitude, 4));
  }
  return text + distance;
}

QString TideSearchPage::summaryText() const { return tideSearchSummary(this, *state_); }

// The full, uncut height of the panel's results, growing with the caption font. A font height of
// 12 gives 31.2, within 32, so 360; a height of 16 gives 41.6, so (41.6 + 10) * 8 + 24 = 436.8,
// rounded to 437. At exactly 32 the formula gives 360 too, so the height does not jump there.
int TideSearchPage::resultsHeight() const {
  // Two caption lines at line height 1.3.
  const double caption = QFontMetricsF(common::captionTextStyle(this).font).height();
  const double twoLines = 2 * 1.3 * caption;
  return twoLines <= 32 ? 360 : static_cast<int>(std::lround((twoLines + 10) * 8 + 24));
}

// Safe to repeat at any time after build(), since it reads everything anew from the state and the
// session.
void TideSearchPage::rebuild() {
  const QString shown = shownState();
  loadingBox_->setVisible(shown == QLatin1String("loading"));
  content_->setVisible(shown == QLatin1String("content"));
  unavailable_->setVisible(shown == QLatin1String("unavailable"));
  unavailable_->setText(common::viewMessage(this, state_->loadFailed() ? "tide_unavailable" : "tide_unavailable_inland"));
  if (panelFooter_ != nullptr) {
    // The panel's data stands alone; a spinner or a message stands over the
    // footer in a padded column.
    const bool content = shown == QLatin1String("content");
    panelFooter_->setVisible(!content);
    // The cast holds because build() puts the panel's footer straight into the body's QVBoxLayout;
    // moving the footer into another kind of layout would break it.
    auto* column = static_cast<QVBoxLayout*>(panelFooter_->parentWidget()->layout());
    column->setContentsMargins(content ? 10 : 14, content ? 6 : 8, content ? 10 : 14, content ? 6 : 10);
    column->setSpacing(content ? 10 : 6);
  }
  // The footer is made anew only when the saved-copy time differs from the one it was built with.
  if (state_->cachedAt() != footerCachedAt_) showFooter();
  static_cast<LocationLine*>(location_)->setText(locationLineText());
  if (summary_ != nullptr) summary_->setLabel(summaryText());
  updateResults();
  if (resultsClip_ != nullptr) {
    const int full = resultsHeight();
    // With a full height of 360 and a factor of 0.5 the clip is 180 high, while results_ stays 360
    // and shows its upper half.
    const int visible = static_cast<int>(std::lround(full * state_->heightFactor()));
    resultsClip_->setFixedHeight(visible);
    results_->setGeometry(0, 0, std::max(1, resultsClip_->width()), full);
  }
  updateGeometry();
}

void TideSearchPage::updateResults() {
  const TideSearchSession& session = tideSearchSession();
  // The spinner appears only while no earlier results exist; otherwise the old list or the "none"
  // text stays up during a new search. Before the first search all three widgets are hidden.
  const bool spinner = state_->searching() && !session.searched;
  resultsSpinner_->setVisible(spinner);
  noHits_->setVisible(!spinner && session.searched && session.hits.empty());
  const bool list = !spinner && session.searched && !session.hits.empty();
  hits_->setVisible(list);
  // A hidden list is not updated and gets its new values when it is next shown.
  if (!list) return;
  TideSearchPageState* state = state_.get();
  hits_->setParams({.hits = session.hits,
                    .selectedIndex = session.selectedIndex,
                    .expanded = state_->panel(),
                    .revealIndex = state_->revealIndex(),
                    .onRevealed = [state] { state->clearRevealIndex(); },
                    .onSelect = [state](int index) { state->selectFromList(index); },
                    .onRemind = [this](const TideSearchHit& hit) { addTideHitReminder(hit); }});
}

void TideSearchPage::addTideHitReminder(const TideSearchHit& hit) {
  // At the hit's local date and clock time, seconds 0, an hour's notice.
  const auto& add = tideCardsRemindersPort.get().addExtremeReminder;
  // The reminder port may hold no function; the user is then told by a snack message and the hit
  // is left alone.
  if (!add) {
    platform::logLine("[tide search] the reminder editor is not available");
    common::showSnackMessage(this, common::viewMessage(this, "front_page_card_unavailable"));
    return;
  }
  add(this, hit.time);
}

// The sheet's form works on the same state as the page, so choices made there need no copying
// back.
void TideSearchPage::showTideSearchSheet() {
  TideSearchPageState* state = state_.get();
  const std::shared_ptr<bool> shown = std::make_shared<bool>(true);
  auto builder = [this, state] {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tideSearchSheet"));
    // The sheet's content is made before it stands in the window: it speaks
    // the page's language.
    if (const common::LocalizationScope* scope = common::LocalizationScope::nearest(this)) {
      common::LocalizationScope::provide(content, scope->cards(), scope->viviz());
    }
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(12);
    auto* title = new QLabel(common::viewMessage(this, "title_tide_search"), content);
    title->setFont(platform::ui::Theme::of(this).font(1.15, 700));
    column->addWidget(title);
    auto* form = new TideSearchForm(
        *state,
        [content, state] {
          // The sheet closes first, then the search runs.
          if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(content)) navigator->pop();
          platform::runDetached(state->runTideSearch());
        },
        content);
    column->addWidget(form);
    column->addStretch(1);
    return common::wrapWithCornerCloseButton(content);
  };
  platform::runDetached(
      common::showAppModalSheet(std::move(builder), this, {.routeName = "TideSearchSheet", .scrollControlled = true}));
}

bool TideSearchPage::event(QEvent* event) {
  // Whichever of the two events comes first starts a page made without a parent.
  if (!started_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish)) start();
  if (event->type() == QEvent::Resize && resultsClip_ != nullptr) {
    // The base class handles the resize first; results_ is then fitted to the clip's width by
    // hand, as no layout does it.
    const bool handled = QWidget::event(event);
    results_->setGeometry(0, 0, std::max(1, resultsClip_->width()), resultsHeight());
    return handled;
  }
  return QWidget::event(event);
}

// Sets a floor for each side separately: a hint of 200 x 500 becomes 320 x 500.
QSize TideSearchPage::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(320, 120)); }

}  // namespace orvane::weather
