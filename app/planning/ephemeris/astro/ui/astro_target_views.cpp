/*
 * Builds the astro target sections, the panel that shows one target or the list, and the card that
 * holds the sections in the user's order. A constant table describes the sections, and the feature
 * port supplies their views. The panel swaps its content when AstroTargetSlots reports a change.
 * The card merges the saved order with the defaults, then keeps its section views for life and
 * renews only the chips and the list around them. Opening reads the saved order and pushes the
 * card as a route; the card leaves by itself once a target is on the map.
 */
#include "planning/ephemeris/astro/ui/astro_target_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

#include "common/l10n/view_message.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/core/astro_target_order.h"
#include "planning/ephemeris/astro/ports.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr const char* kOrderKey = "ephem_astro_targets_order";

// Deep sky has two rows told apart by `nightDeepSky`, so a section is identified by its id and not
// by its kind.
struct SectionKind {
  const char* id;
  const char* titleKey;
  AstroTargetKind kind;
  bool nightDeepSky;
};

// The row order is the default order. The ids are also what the preferences store: after a rename,
// a saved order no longer matches the section, which is then placed as one the user never ordered.
constexpr SectionKind kSectionKinds[] = {
    {"planets", "title_planets", AstroTargetKind::planets, false},
    {"stars", "title_stars", AstroTargetKind::stars, false},
    {"constellations", "ephem_section_constellations", AstroTargetKind::constellations, false},
    {"night_deep_sky", "title_night_deep_sky", AstroTargetKind::deepSky, true},
    {"deep_sky_catalog", "title_deep_sky_catalog", AstroTargetKind::deepSky, false},
    {"asteroid_catalog", "title_asteroid_catalog", AstroTargetKind::asteroids, false},
};

// A section whose feature is not in this build says so.
QWidget* notAvailableView(const QString& title, const QWidget* texts, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName("sectionNotAvailable");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 12, 16, 12);
  auto* heading = new QLabel(title, box);
  heading->setFont(Theme::of(box).font(1.15, 700));
  auto* note = new QLabel(common::viewMessage(texts, "tl_unavail_generic"), box);
  note->setFont(Theme::of(box).font(0.85));
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, Theme::of(box).colors().dimText);
  note->setPalette(palette);
  column->addWidget(heading);
  column->addWidget(note);
  return box;
}

// An empty factory and a factory that returns null both end in the notice, so callers get a widget
// in either case. The title is used only for that notice.
QWidget* kindView(AstroTargetKind kind, bool nightDeepSky, bool embedded, const QString& title, const QWidget* texts,
                  QWidget* parent) {
  const AstroTabFeatures& features = astroTabFeaturesPort.get();
  const auto& factory = embedded ? features.embeddedView : features.listView;
  if (factory) {
    if (QWidget* view = factory(kind, nightDeepSky, parent)) return view;
  }
  return notAvailableView(title, texts, parent);
}

// The counter is shared by the whole process, so no two keys are equal even for the same id. If
// the first list takes 1 to 6 in default order, the next one starts with astro_target_planets_7.
std::string freshSectionKey(const std::string& id) {
  static std::atomic<long long> counter{0};
  return "astro_target_" + id + "_" + std::to_string(++counter);
}

}  // namespace

std::vector<AstroTargetSection> buildAstroTargetSections(QWidget* parent, const QWidget* texts) {
  std::vector<AstroTargetSection> sections;
  for (const SectionKind& kind : kSectionKinds) {
    const QString title = common::viewMessage(texts, kind.titleKey);
    sections.push_back({kind.id, title, kindView(kind.kind, kind.nightDeepSky, false, title, texts, parent)});
  }
  return sections;
}

AstroTargetSectionList::AstroTargetSectionList(const std::vector<std::pair<std::string, QWidget*>>& sections,
                                               QWidget* parent)
    : QWidget(parent), sections_(sections) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const auto& [key, view] : sections_) {
    // The list becomes the parent and deletes the views with itself. A caller that wants to keep
    // them must reparent them first.
    view->setParent(this);
    view->setProperty("sectionKey", QString::fromStdString(key));
    column->addWidget(view);
    // setParent hides a widget, so each view has to be shown again.
    view->show();
  }
  column->addStretch(1);
}

QWidget* AstroTargetSectionList::sectionView(const std::string& key) const {
  for (const auto& [k, view] : sections_) {
    if (k == key) return view;
  }
  return nullptr;
}

std::vector<std::string> AstroTargetSectionList::keys() const {
  std::vector<std::string> keys;
  for (const auto& section : sections_) keys.push_back(section.first);
  return keys;
}

AstroTargetPanel::AstroTargetPanel(QWidget* parent) : QWidget(parent) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  listener_ = AstroTargetSlots::instance().changes().addListener([this] { rebuild(); });
  rebuild();
}

AstroTargetPanel::~AstroTargetPanel() = default;

void AstroTargetPanel::rebuild() {
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  const AstroTargetPanelView view = chooseAstroTargetPanelView(flags);
  // The star and deep-sky views are keyed by the chosen item, so they are
  // built anew on every change; the others only when the choice of view moves.
  const bool keyed = view == AstroTargetPanelView::star || view == AstroTargetPanelView::nightDeepSky ||
                     view == AstroTargetPanelView::deepSkyCatalogue;
  // `shown_` already starts as the list, so the check on `content_` is what lets the first build
  // go ahead.
  if (content_ && view == shown_ && !keyed) return;
  // Deletion waits for the event loop, since the change that led here may come from a widget
  // inside the old content.
  if (content_) content_->deleteLater();
  shown_ = view;
  // The list here keeps the default order; the saved one is not applied.
  if (view == AstroTargetPanelView::list) {
    std::vector<std::pair<std::string, QWidget*>> pairs;
    for (AstroTargetSection& section : buildAstroTargetSections(this, this)) {
      pairs.emplace_back(freshSectionKey(section.id), section.view);
    }
    content_ = new AstroTargetSectionList(pairs, this);
  } else {
    // Translates the view back into the arguments of the feature's factory. The list was handled
    // above, so the default case stands for asteroids; a view added to the enum would also land
    // there until it gets its own case.
    const auto pick = [&]() -> std::pair<AstroTargetKind, bool> {
      switch (view) {
        case AstroTargetPanelView::planet: return {AstroTargetKind::planets, false};
        case AstroTargetPanelView::star: return {AstroTargetKind::stars, false};
        case AstroTargetPanelView::constellation: return {AstroTargetKind::constellations, false};
        case AstroTargetPanelView::nightDeepSky: return {AstroTargetKind::deepSky, true};
        case AstroTargetPanelView::deepSkyCatalogue: return {AstroTargetKind::deepSky, false};
        default: return {AstroTargetKind::asteroids, false};
      }
    }();
    content_ = kindView(pick.first, pick.second, true, common::viewMessage(this, "ephem_embed_astro_targets"), this,
                        this);
  }
  layout_->addWidget(content_);
}

AstroTargetCard::AstroTargetCard(std::vector<std::string> savedOrder, std::function<void()> embed, const QWidget* texts,
                                 QWidget* parent)
    : QWidget(parent), embed_(std::move(embed)) {
  std::vector<AstroTargetSection> defaults = buildAstroTargetSections(this, texts);
  std::vector<std::string> ids;
  for (const AstroTargetSection& section : defaults) ids.push_back(section.id);
  // `sections_` and `keys_` run in parallel: the same index in both means the same section, so a
  // change of order has to touch both.
  for (std::size_t i : orderAstroTargetSections(ids, savedOrder)) {
    sections_.push_back(defaults[i]);
    keys_.push_back(freshSectionKey(defaults[i].id));
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* title = new QLabel(common::viewMessage(texts, "ephem_embed_astro_targets"), this);
  title->setObjectName("cardTitle");
  title->setFont(Theme::of(this).font(1.3, 700));
  title->setContentsMargins(16, 14, 16, 0);
  column->addWidget(title);
  // The shortcut chips scroll sideways when they do not fit.
  auto* chipScroll = new QScrollArea(this);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setWidgetResizable(true);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Made without a parent because setWidget gives it to the scroll area.
  chips_ = new QWidget;
  auto* chipRow = new QHBoxLayout(chips_);
  chipRow->setContentsMargins(12, 0, 12, 0);
  // Holds the row at the size its chips need, so that it scrolls instead of squeezing them.
  chipRow->setSizeConstraint(QLayout::SetMinAndMaxSize);
  chipScroll->setWidget(chips_);
  chipScroll->setFixedHeight(chips_->sizeHint().height() + 40);
  column->addWidget(chipScroll);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  column->addWidget(scroll_, 1);
  rebuildBody();
  // The on-map value is looked at only when this listener runs, not while the card is being built.
  listener_ = AstroTargetSlots::instance().onMap().addListener([this] { onMapChanged(); });
}

AstroTargetCard::~AstroTargetCard() = default;

std::vector<std::string> AstroTargetCard::order() const {
  std::vector<std::string> ids;
  for (const AstroTargetSection& section : sections_) ids.push_back(section.id);
  return ids;
}

void AstroTargetCard::moveEarlier(const std::string& id) {
  // Starts at 1 because the first section has nothing before it. An unknown id changes and saves
  // nothing. Moving "constellations" in planets, stars, constellations gives planets,
  // constellations, stars.
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (sections_[i].id != id) continue;
    std::swap(sections_[i], sections_[i - 1]);
    std::swap(keys_[i], keys_[i - 1]);
    // Saves the full order, not just the move, so the next card finds each section named.
    saveAstroTargetOrder(order());
    rebuildBody();
    return;
  }
}

// Runs once at construction and again after each move. The chips and the list are made anew, while
// the section views are carried over.
void AstroTargetCard::rebuildBody() {
  // The chips: a tap scrolls to the section, a long press moves it earlier.
  QLayout* chipRow = chips_->layout();
  // takeAt gives up only the layout item; the button stays a child of `chips_` and has to be
  // released separately.
  while (QLayoutItem* item = chipRow->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  std::vector<std::pair<std::string, QWidget*>> pairs;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    pairs.emplace_back(keys_[i], sections_[i].view);
    // A button reads "&" as its shortcut mark; the titles show it as written.
    auto* chip = new QPushButton(QString(sections_[i].title).replace(QLatin1Char('&'), QStringLiteral("&&")), chips_);
    chip->setObjectName(QString::fromStdString(sections_[i].id));
    chip->setFlat(true);
    chip->setFont(Theme::of(this).font(0.85, 600));
    // The handlers take copies of the key and id rather than the index, because a move changes
    // which section an index means.
    const std::string key = keys_[i];
    const std::string id = sections_[i].id;
    connect(chip, &QPushButton::clicked, this, [this, key] {
      if (QWidget* view = body_ ? body_->sectionView(key) : nullptr) scroll_->ensureWidgetVisible(view, 0, 0);
    });
    chip->setContextMenuPolicy(Qt::CustomContextMenu);
    // The move rebuilds the chips, including the one whose signal is being handled, so it waits
    // until the event loop is reached again. With the card as context, the timer does nothing if
    // the card is gone by then.
    connect(chip, &QWidget::customContextMenuRequested, this,
            [this, id] { QTimer::singleShot(0, this, [this, id] { moveEarlier(id); }); });
    chipRow->addWidget(chip);
  }
  // The views are children of the old list and would be deleted with it, leaving `sections_` with
  // dangling pointers. They must be detached before the list goes.
  if (body_) {
    // The views move to the new list; the old one goes empty.
    for (const auto& pair : pairs) pair.second->setParent(nullptr);
    body_->deleteLater();
  }
  // Under the card from the start: a section whose rows are ready at once
  // (a list loaded by an earlier card) reads its messages as it is shown.
  body_ = new AstroTargetSectionList(pairs, this);
  // setWidget also destroys the area's previous widget, one more reason why the views have to be
  // out of the old list by this line.
  scroll_->setWidget(body_);
}

void AstroTargetCard::onMapChanged() {
  // `left_` lets the close be scheduled once. Later changes neither repeat it nor call it off,
  // even if the value turns false again.
  if (left_ || !AstroTargetSlots::instance().onMap().value()) return;
  left_ = true;
  // Close after the current frame, then embed the tool in the page.
  QTimer::singleShot(0, this, [this] {
    // A local copy, because popping the route may destroy the card and `embed_` with it.
    std::function<void()> embed = embed_;
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this); navigator && navigator->canPop()) {
      navigator->pop();
    }
    // Runs even when there was no route to pop. The function may be empty, as when the Astro tab
    // opens the card, and closing is then all that happens.
    if (embed) embed();
  });
}

// With nothing saved the result is an empty list, which orderAstroTargetSections takes as the
// default order.
std::vector<std::string> savedAstroTargetOrder() {
  return platform::Preferences::instance().getStringList(kOrderKey).value_or(std::vector<std::string>{});
}

void saveAstroTargetOrder(const std::vector<std::string>& ids) {
  platform::Preferences::instance().setStringList(kOrderKey, ids);
}

void openAstroTargetCard(QWidget* page, std::function<void()> embed) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(page);
  // Without a root navigator no card opens and `embed` is never called.
  if (!navigator) return;
  const std::vector<std::string> saved = savedAstroTargetOrder();
  // The lambda captures nothing and takes its values as parameters. Parameters live in the
  // coroutine's frame, while captures would vanish with the temporary lambda at the end of this
  // statement, even if the coroutine is still suspended. The QPointers turn null if the navigator
  // or page is destroyed.
  platform::runDetached([](QPointer<platform::ui::Navigator> navigator, QPointer<QWidget> page,
                           std::vector<std::string> saved, std::function<void()> embed) -> QCoro::Task<> {
    if (!navigator || !page) co_return;
    // Built under the page, whose messages its section views read as they
    // are made; the route then takes it over.
    auto push = navigator->push(std::make_unique<platform::ui::PageRoute>(
        new AstroTargetCard(std::move(saved), std::move(embed), page, page),
        platform::ui::RouteSettings{"SatelliteCardFullscreen", {}}));
    co_await std::move(push);
  }(navigator, page, saved, std::move(embed)));
}

}  // namespace orvane::planning
