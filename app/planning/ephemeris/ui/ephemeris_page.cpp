/*
 * Shows either five swipeable tabs under a header row, or one tool or the sky search results in a
 * frame that takes their place. EphemerisPageState holds the tab, tool and fold level; each change
 * of its revision runs rebuild(), which updates the header, replaces the tool frame if needed and
 * places the children by hand. Titles and accessories for the frame come from the shared
 * EphemerisSlots. The page's height follows from its width and the fold level, and layOut() must
 * use the same figures as heightForWidth(). Vertical drags are caught by an event filter and
 * passed to the host.
 */
#include "planning/ephemeris/ui/ephemeris_page.h"

#include <QAbstractButton>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/text_line_metrics.h"
#include "planning/ephemeris/core/collapsible_header_height.h"
#include "planning/ephemeris/core/fitted_text_layout.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/planning_pages.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/ui/result_navigator_header.h"
#include "planning/ephemeris/ui/shoot_range_header.h"
#include "planning/ephemeris/ui/top_trim_box.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::withAlpha;

constexpr int kTabButton = 18;
// The clickable square; the 18 px glyph is centred in it, from 6 to 24 on both axes.
constexpr int kTabButtonBox = 30;
// What is left of the tabs' own height when the fold factor is 0; heightForWidth() may still raise
// it to fit the collapsed header.
constexpr int kFoldedHeight = 4;

// Indexed by tab number, so the order must match kPlanningPages, which gives the same tabs their
// glyphs and tooltips.
constexpr std::array<std::string_view, EphemerisPageState::kTabCount> kTabTitleKeys{
    "ephem_cat_astro", "title_timelapse_calculator", "ephem_cat_alignment", "ephem_cat_sky_objects",
    "ephem_cat_weather"};

// The drawn alignment glyph: a sight line through two rings.
void paintAlignmentGlyph(QPainter& painter, const QRectF& box, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Everything scales with the shorter side. For an 18 px box the line spans 16.2 by 10.8, and
  // both circles have their centres on it, since 0.133 / 0.2 and 0.167 / 0.25 are about the line's
  // slope of 0.3 / 0.45.
  const double s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  painter.drawLine(QPointF(c.x() - s * 0.45, c.y() + s * 0.3), QPointF(c.x() + s * 0.45, c.y() - s * 0.3));
  painter.drawEllipse(QPointF(c.x() - s * 0.2, c.y() + s * 0.133), s * 0.14, s * 0.14);
  // From here the brush is set, so the upper right circle is filled while the lower left one stays
  // an outline.
  painter.setBrush(color);
  painter.drawEllipse(QPointF(c.x() + s * 0.25, c.y() - s * 0.167), s * 0.11, s * 0.11);
  painter.restore();
}

// One square of the tab bar. It holds no selection logic of its own: EphemerisTabBar::setCurrent()
// tells each button whether it is the selected one, and a click alone changes nothing in its look.
class TabButton : public QAbstractButton {
 public:
  TabButton(int index, QWidget* parent) : QAbstractButton(parent), index_(index) {
    setFixedSize(kTabButtonBox, kTabButtonBox);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("ephemerisTab%1").arg(index));
    // No length is passed, so the title is read up to its terminating zero and must have one. The
    // index is not clamped here; the tab bar passes 0 to 4.
    setToolTip(QString::fromLatin1(kPlanningPages[static_cast<std::size_t>(index)].title.data()));
  }
  void setSelected(bool selected) {
    selected_ = selected;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (selected_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.accent);
      painter.drawRoundedRect(box, 8, 8);
    }
    const QColor ink = selected_ ? colors.accentInk : colors.dimText;
    const std::optional<std::string_view> glyph = ephemerisTabGlyph(index_);
    const QRectF iconBox(box.center().x() - kTabButton / 2.0, box.center().y() - kTabButton / 2.0, kTabButton, kTabButton);
    // A page without a Material glyph gets the alignment drawing instead, in the same box and ink.
    if (glyph) {
      platform::ui::paintMaterialIcon(painter, iconBox, *glyph, ink, kTabButton);
    } else {
      paintAlignmentGlyph(painter, iconBox, ink);
    }
  }

 private:
  int index_;
  bool selected_ = false;
};

// What a tab or tool shows when its view is not built in this version. The
// labels keep their message keys, so that they follow the language.
QWidget* notAvailable(std::string_view titleKey, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("ephemerisNotAvailable"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 16, 12, 16);
  auto* heading = new QLabel(box);
  heading->setAlignment(Qt::AlignCenter);
  heading->setFont(platform::ui::Theme::of(parent).font(1.0, 600));
  // The label has no text yet: refreshTexts() finds this property and fills it in, and does so
  // again when the language changes. An empty key, as used for the search results, leaves the
  // heading blank.
  heading->setProperty("messageKey", QString::fromLatin1(titleKey.data(), static_cast<qsizetype>(titleKey.size())));
  auto* line = new QLabel(box);
  line->setObjectName(QStringLiteral("ephemerisNotAvailableText"));
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  line->setProperty("messageKey", QStringLiteral("home_not_available"));
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, platform::ui::Theme::of(parent).colors().dimText);
  line->setPalette(palette);
  column->addWidget(heading);
  column->addWidget(line);
  column->addStretch(1);
  return box;
}

// The tool's rounded frame on the panel background.
class ToolFrame : public QWidget {
 public:
  // Without a border nothing is painted at all, neither background nor outline; rebuildToolFrame()
  // asks for that for the panorama tool.
  ToolFrame(bool bordered, QWidget* parent) : QWidget(parent), bordered_(bordered) {
    setObjectName(QStringLiteral("ephemerisToolFrame"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!bordered_) return;
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(withAlpha(colors.accent, 0.5), 1));
    painter.drawPath(shape);
  }

 private:
  bool bordered_;
};

}  // namespace

std::optional<std::string_view> ephemerisTabGlyph(int index) {
  // An index out of range takes the nearest page, so 7 gives page 4 and -1 gives page 0. An empty
  // result makes TabButton draw its own glyph.
  return kPlanningPages[static_cast<std::size_t>(std::clamp(index, 0, 4))].glyph;
}

std::string_view ephemerisTabTitleKey(int index) { return kTabTitleKeys[static_cast<std::size_t>(std::clamp(index, 0, 4))]; }

EphemerisTabBar::EphemerisTabBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ephemerisTabBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (int i = 0; i < EphemerisPageState::kTabCount; ++i) {
    auto* button = new TabButton(i, this);
    buttons_[static_cast<std::size_t>(i)] = button;
    row->addWidget(button);
    QObject::connect(button, &QAbstractButton::clicked, this, [this, i] {
      // onSelect is read at the click, so the owner can set it after the bar is built; until then
      // clicks do nothing.
      if (onSelect) onSelect(i);
    });
  }
  setCurrent(0);
}

// Only marks the button and does not call onSelect, so the page can follow the model here without
// causing a new selection.
void EphemerisTabBar::setCurrent(int index) {
  current_ = index;
  for (int i = 0; i < EphemerisPageState::kTabCount; ++i) {
    // The cast holds because the constructor puts nothing but TabButton objects in buttons_.
    static_cast<TabButton*>(buttons_[static_cast<std::size_t>(i)])->setSelected(i == index);
  }
}

// The host is copied into host_ for the drag callbacks before the original is moved into the
// model. The model comes before the widgets because tab bodies, pager and listeners all refer to
// it, and rebuild() comes last because it touches every one of them.
EphemerisPage::EphemerisPage(EphemerisPanelHost host, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName(QStringLiteral("home.datetime.ephemeris"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The height depends on the width (wrapped text, tab bodies), so the parent's layout has to ask
  // heightForWidth().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  model_ = std::make_unique<EphemerisPageState>(std::move(host));
  model_->text = [this](std::string_view key) { return text(key); };

  tabsBlock_ = new QWidget(this);
  headerRow_ = new QWidget(tabsBlock_);
  headerRow_->setObjectName(QStringLiteral("ephemerisHeaderRow"));
  auto* header = new QHBoxLayout(headerRow_);
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(kHeaderGap);
  title_ = new QLabel(headerRow_);
  title_->setObjectName(QStringLiteral("ephemerisTabTitle"));
  title_->setWordWrap(true);
  // Room for two lines, measured in the same font that the next line sets; change both together.
  title_->setMaximumHeight(2 * QFontMetrics(platform::ui::Theme::of(this).font(1.15, 700)).lineSpacing());
  title_->setFont(platform::ui::Theme::of(this).font(1.15, 700));
  header->addWidget(title_, 0);
  auto* plans = new QToolButton(headerRow_);
  plans->setObjectName(QStringLiteral("ephemerisServerPlans"));
  plans->setIcon(platform::ui::materialQIcon("cloud_download", platform::ui::Theme::of(this).colors().accent, 18));
  plans->setAutoRaise(true);
  serverPlans_ = plans;
  QObject::connect(plans, &QToolButton::clicked, this, [this] {
    // The hook is fetched at each click, so one that is set later also works.
    const EphemerisPageHooks& hooks = ephemerisPageHooksPort.get();
    if (hooks.openServerPlans) hooks.openServerPlans(this);
  });
  header->addWidget(plans, 0);
  header->addStretch(1);
  tabBar_ = new EphemerisTabBar(headerRow_);
  tabBar_->onSelect = [this](int index) { model_->selectTab(index); };
  header->addWidget(tabBar_, 0);
  headerRow_->installEventFilter(this);
  // A button takes its own mouse events and the header row would not see them, so a drag that
  // begins on a tab needs a filter on the button too.
  for (int i = 0; i < EphemerisPageState::kTabCount; ++i) tabBar_->button(i)->installEventFilter(this);

  pager_ = new TabSwipePager(tabsBlock_);
  pager_->setObjectName(QStringLiteral("ephemerisPager"));
  const EphemerisTabBodies& registry = ephemerisTabBodies();
  for (int i = 0; i < EphemerisPageState::kTabCount; ++i) {
    QWidget* body = nullptr;
    // Both a tab without a factory and a factory that returns null end in the placeholder, so the
    // pager has one page per tab and its indexes equal the tab numbers.
    if (const EphemerisTabBodies::Factory& factory = registry.at(i)) body = factory(*model_, pager_);
    if (body == nullptr) {
      body = notAvailable(ephemerisTabTitleKey(i), pager_);
    }
    body->setProperty("ephemerisTab", i);
    bodies_[static_cast<std::size_t>(i)] = body;
    pager_->addWidget(body);
  }
  // Done before currentChanged is connected, so the starting page is not reported to the model as
  // a change of page.
  pager_->setCurrentIndex(model_->currentTab().value());
  QObject::connect(pager_, &QStackedWidget::currentChanged, this, [this](int index) { model_->onPageChanged(index); });
  model_->movePager = [this](int index, bool animate) {
    // A settled page reports as a swipe would, after a jump or a slide.
    if (animate) {
      pager_->animateTo(index);
    } else if (pager_->currentIndex() != index || pager_->isMoving()) {
      // A jump to the page that already stands still is skipped; one during a slide is made even
      // to the same index, so that the slide ends there.
      pager_->setCurrentIndex(index);
    }
  };
  model_->pagerAttached = [this] { return pager_->isVisible(); };

  listening_.push_back(model_->revision().addListener([this] { rebuild(); }));
  EphemerisSlots& published = EphemerisSlots::instance();
  listening_.push_back(published.headerTitle.addListener([this] { showPublishedHeader(); }));
  listening_.push_back(published.ephemerisHeaderAccessory.addListener([this] { showPublishedHeader(); }));
  rebuild();
  // The steps that wait for the first frame.
  QTimer::singleShot(0, this, [this] { model_->afterFirstFrame(window()); });
}

EphemerisPage::~EphemerisPage() {
  // The callbacks use this page, and one handle belongs to the model's revision, so the handles
  // are released while the model still exists.
  listening_.clear();
  model_.reset();
}

// Looks a message up in two places, the app messages and then the localizations, and falls back to
// the key itself, so callers always get something to show.
QString EphemerisPage::text(std::string_view key) const {
  try {
    // The order of the handlers matters, because out_of_range is itself a logic_error. A key that
    // is missing here goes on to the second lookup, while any other logic_error returns the key at
    // once.
    return QString::fromStdString(common::appMessagesOf(this)->message(key));
  } catch (const std::out_of_range&) {
  } catch (const std::logic_error&) {
    // No messages above the page (it is not in the app's window yet).
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  }
  try {
    return QString::fromStdString(common::appLocalizationsOf(this)->message(key));
  } catch (const std::exception& error) {
    platform::logLine(std::string("ephemeris page: no message ") + std::string(key) + ": " + error.what());
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  }
}

void EphemerisPage::rebuild() {
  const int tab = model_->currentTab().value();
  title_->setText(text(ephemerisTabTitleKey(tab)));
  // Tab 2 is the alignment tab, the only one that offers the server plans.
  serverPlans_->setVisible(tab == 2);
  // Without the server plans list in this version the button cannot open it.
  serverPlans_->setEnabled(static_cast<bool>(ephemerisPageHooksPort.get().openServerPlans));
  serverPlans_->setToolTip(text("udl_server_plans"));
  tabBar_->setCurrent(tab);
  // The pager reports the page it settles on, also after a jump.
  if (pager_->currentIndex() != tab && !pager_->isMoving()) pager_->setCurrentIndex(tab);
  // The frame comes before the texts, because a new frame may hold placeholder labels that
  // refreshTexts() has to fill. The geometry comes last, as both steps can change the height.
  rebuildToolFrame();
  refreshTexts();
  updateGeometry();
  layOut();
}

// Puts the published title and accessory in the frame's header. It runs on each change of the two
// slots and once for every new frame, which picks up what was published earlier. Without a frame
// there is nothing to fill.
void EphemerisPage::showPublishedHeader() {
  if (toolFrame_ == nullptr || toolTitle_ == nullptr) return;
  const EphemerisSlots& published = EphemerisSlots::instance();
  toolTitle_->setText(published.headerTitle.value().value_or(QString()));
  const std::shared_ptr<const EphemerisHeaderAccessory>& accessory = published.ephemerisHeaderAccessory.value();
  // A navigator shows its newer record in place: the step that published it
  // may still be running in one of its buttons, which may be held.
  ResultNavigatorHeader* navigator = nullptr;
  for (QWidget* child : accessoryBox_->findChildren<QWidget*>()) {
    if (!child->isHidden() && (navigator = dynamic_cast<ResultNavigatorHeader*>(child)) != nullptr) break;
  }
  if (accessory && accessory->navigator && navigator != nullptr) {
    navigator->setRecord(*accessory->navigator);
    return;
  }
  // The old accessory may be the sender of the current event, so it is hidden now and deleted once
  // control is back in the event loop. Direct children are enough, as each takes its own children
  // with it.
  for (QWidget* child : accessoryBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->deleteLater();
  }
  if (accessory && accessory->navigator) {
    // Centred, with 8 pixels at its end.
    auto* slot = new QWidget(accessoryBox_);
    auto* row = new QHBoxLayout(slot);
    row->setContentsMargins(0, 0, 8, 0);
    row->addStretch(1);
    row->addWidget(new ResultNavigatorHeader(*accessory->navigator, slot));
    row->addStretch(1);
    accessoryBox_->layout()->addWidget(slot);
    slot->show();
  } else if (accessory && accessory->shootRange) {
    auto* range = new ShootRangeHeader(*accessory->shootRange, accessoryBox_);
    accessoryBox_->layout()->addWidget(range);
    range->show();
  } else if (accessory && accessory->build) {
    // The builder may return null, which leaves the header without an accessory.
    if (QWidget* view = accessory->build(accessoryBox_)) {
      accessoryBox_->layout()->addWidget(view);
      view->show();
    }
  }
}

void EphemerisPage::refreshTexts() {
  // The search is recursive and reaches the labels in the tab bodies and the tool view too. Those
  // without the property give an empty key and keep their text.
  for (QLabel* label : findChildren<QLabel*>()) {
    const QString key = label->property("messageKey").toString();
    if (!key.isEmpty()) label->setText(text(key.toStdString()));
  }
}

// Replaces the tool frame when what it shows has changed, and otherwise leaves it alone so that
// the open view keeps its state. The search results go before a tool when both are set.
void EphemerisPage::rebuildToolFrame() {
  const std::optional<EmbedKind> tool = model_->currentTool();
  const bool results = model_->showsSkySearchResults();
  // An open panorama counts as changed at every call, with no comparison of arguments. Its
  // placeholder does not, because toolView_ is then null.
  const bool panoramaChanged =
      tool == EmbedKind::panorama && toolView_ != nullptr && frameTool_ == tool;
  const bool argumentsChanged =
      tool && isShootTool(*tool) && frameTool_ == tool && model_->toolArguments() != frameArguments_;
  // The usual way out: a revision that concerns something else ends here.
  if (tool == frameTool_ && results == frameResults_ && !panoramaChanged && !argumentsChanged) return;
  // The frame owns header, accessory and view, so the pointers into it are cleared right after;
  // showPublishedHeader() and eventFilter() test them.
  delete toolFrame_;
  toolFrame_ = nullptr;
  toolView_ = nullptr;
  toolTitle_ = nullptr;
  accessoryBox_ = nullptr;
  frameTool_ = tool;
  frameResults_ = results;
  frameArguments_ = model_->toolArguments();
  // The tabs are only hidden, so their bodies survive while a tool is open.
  tabsBlock_->setVisible(!tool && !results);
  if (!tool && !results) return;

  toolFrame_ = new ToolFrame(tool != EmbedKind::panorama, this);
  auto* column = new QVBoxLayout(toolFrame_);
  column->setContentsMargins(1, 1, 1, 1);
  // The panel shows its own header row above the page; the published header
  // (title, accessory, close) is drawn here, at the top of the frame.
  auto* header = new QWidget(toolFrame_);
  header->setObjectName(QStringLiteral("ephemerisToolHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(12, 6, 4, 0);
  toolTitle_ = new QLabel(header);
  toolTitle_->setObjectName(QStringLiteral("ephemerisToolTitle"));
  toolTitle_->setFont(platform::ui::Theme::of(this).font(1.15, 700));
  headerRow->addWidget(toolTitle_, 1);
  accessoryBox_ = new QWidget(header);
  auto* accessoryRow = new QHBoxLayout(accessoryBox_);
  accessoryRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(accessoryBox_, 0);
  auto* close = new QToolButton(header);
  close->setObjectName(QStringLiteral("ephemerisToolClose"));
  close->setAutoRaise(true);
  close->setIcon(platform::ui::materialQIcon("close", platform::ui::Theme::of(this).colors().text, 20));
  // Closing goes through the shared slots, so the header's current close action decides what
  // happens.
  QObject::connect(close, &QToolButton::clicked, this, [] { EphemerisSlots::instance().runHeaderClose(); });
  headerRow->addWidget(close, 0);
  // The panorama tool's own toolbar carries its title.
  if (!results && *tool == EmbedKind::panorama) {
    // The slot holds a pointer to a builder, so both the pointer and the function in it are
    // tested. The bar takes the title's place and stretch, and if none is built the title stays.
    const PanoramaPanelBuilder& toolbar = EphemerisSlots::instance().panoramaToolbarBuilder.value();
    if (QWidget* bar = toolbar && *toolbar ? (*toolbar)(header) : nullptr) {
      toolTitle_->hide();
      headerRow->insertWidget(0, bar, 1);
    }
  }
  header->installEventFilter(this);
  column->addWidget(header);
  // Needs the title label and the accessory box with its layout, so it cannot come earlier.
  showPublishedHeader();
  QWidget* view = nullptr;
  if (!results) {
    // With no results the tool is known to be set, because the early return covers the case of
    // neither.
    if (*tool == EmbedKind::panorama) {
      const PanoramaPanelBuilder& builder = EphemerisSlots::instance().panoramaPanelBuilder.value();
      if (builder && *builder) view = (*builder)(toolFrame_);
    } else if (const EphemerisToolViewBuilder& build = ephemerisToolView(*tool)) {
      view = build(model_->toolArguments(), toolFrame_);
    }
  } else if (const auto& buildResults = ephemerisPageHooksPort.get().buildSkySearchResults) {
    view = buildResults(toolFrame_);
  }
  // Stored before the placeholder is put in, so toolView_ is null whenever no real view was built.
  toolView_ = view;
  // A view that builds its content when first shown grows then: the page follows.
  if (view != nullptr) view->installEventFilter(this);
  if (view == nullptr) view = notAvailable(results ? std::string_view() : embedTitleKey(*tool), toolFrame_);
  auto* scroll = new QScrollArea(toolFrame_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->viewport()->setAutoFillBackground(false);
  const double trim = tool ? embedTopTrim(*tool) : 0;
  // Only a real view is trimmed at the top; a placeholder has no heading of its own to cut away.
  scroll->setWidget(trim > 0 && toolView_ != nullptr ? new TopTrimBox(view, trim) : view);
  column->addWidget(scroll);
  toolFrame_->installEventFilter(this);
  toolFrame_->show();
}

// Measures the three text lines in the user's font and passes them to the overload that does the
// sum. With a base size of 20 the small line is measured at 14.4 and the large one at 23.
double collapsibleHeaderHeight(const QWidget* context, double progress) {
  const double base = platform::ui::Theme::of(context).baseFontSize();
  return collapsibleHeaderHeight(CollapsibleHeaderLines{.title = common::textLineHeight(context, base),
                                                        .small = common::textLineHeight(context, 0.72 * base),
                                                        .large = common::textLineHeight(context, 1.15 * base)},
                                 progress);
}

int EphemerisPage::maxContentHeight() const {
  // The page's room: most of the screen, as the panel gives no bound.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen != nullptr ? screen->availableGeometry().height() : 800;
  const QWidget* top = window();
  // A page that is its own window would measure itself, so it takes the screen's height instead,
  // or 800 without a screen.
  const int height = top != nullptr && top != this ? top->height() : screenHeight;
  // 78 % of the height but at least 200: a window of 1000 gives 780, and one of 240 gives 200
  // rather than 187.
  return std::clamp(static_cast<int>(height * 0.78), 200, std::max(200, static_cast<int>(0.78 * height)));
}

int EphemerisPage::bodyHeight(int width) const {
  const QWidget* body = pager_->currentWidget();
  if (body == nullptr) return 0;
  // Only the current page counts, so the height changes with the tab. A widget without a size hint
  // reports -1, which the clamp below turns into 0.
  const int natural = body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
  return std::clamp(natural, 0, maxContentHeight());
}

// Needs a tool frame; both callers check for one first.
int EphemerisPage::frameHeight(int width) const {
  // As high as the tool's content, at most the page's room.
  const int natural = toolFrame_->layout() != nullptr ? toolFrame_->layout()->totalHeightForWidth(width) : 0;
  const QWidget* content = toolFrame_->findChild<QScrollArea*>() != nullptr
                               ? toolFrame_->findChild<QScrollArea*>()->widget()
                               : nullptr;
  int wanted = natural;
  if (content != nullptr) {
    const int inner = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    // A scroll area limits its own size hint, so the layout's figure can fall short of the
    // content. With 250 from the layout and a content of 300 the frame wants 344; past the page's
    // room the scroll area takes over.
    wanted = std::max(natural, inner + 44);
  }
  return std::min(maxContentHeight(), wanted);
}

// The fold factor shrinks the page but not the frame, which layOut() keeps at full height, so
// folding cuts the tool off at the bottom instead of squeezing it.
int EphemerisPage::toolHeight(int width) const {
  const ToolFrameFactors factors = toolFrameFactors(model_->panelLevel().value());
  return static_cast<int>(std::lround((frameHeight(width) + kToolGap) * factors.f));
}

int EphemerisPage::heightForWidth(int width) const {
  if (toolFrame_ != nullptr) return toolHeight(width);
  const double level = model_->panelLevel().value();
  const double g = tileFoldFactor(level);
  const int header = headerRow_->sizeHint().height();
  // With a factor of 0.5 and 340 for header, gap and body together this gives 4 + 170 = 174.
  const int measured = kFoldedHeight + static_cast<int>(std::lround(g * (header + kHeaderGap + bodyHeight(width))));
  // However small the tiles, the header keeps room for its lines at the
  // user's text size.
  return std::max(measured, static_cast<int>(std::ceil(collapsibleHeaderHeight(this, level))));
}

QSize EphemerisPage::sizeHint() const {
  // Before the first layout there is no width to measure with, so 420 stands in for it.
  const int w = width() > 0 ? width() : 420;
  return {w, heightForWidth(w)};
}

bool EphemerisPage::event(QEvent* event) {
  // The messages come from the window the page is shown in.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::Show) {
    const int tab = model_->currentTab().value();
    title_->setText(text(ephemerisTabTitleKey(tab)));
    serverPlans_->setToolTip(text("udl_server_plans"));
    refreshTexts();
  }
  // The fold level arrives as a dynamic property of the page. A value equal to the model's stops
  // here and schedules no frame; a removed property reads as 0.
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kLevelProperty) {
    const double level = property(kLevelProperty).toDouble();
    if (level != model_->panelLevel().value()) {
      model_->setPanelLevel(level);
      // The header follows the level once the frame that shows it is drawn;
      // a page gone by then refreshes nothing.
      platform::FrameScheduler& frames = platform::FrameScheduler::instance();
      frames.addPostFrameCallback([page = QPointer<EphemerisPage>(this)] {
        if (page && page->isVisible()) page->model().publishHeader();
      });
      frames.scheduleFrame();
    }
  }
  return QWidget::event(event);
}

void EphemerisPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

// Places the children by hand, as the page has no layout of its own. Header and pager keep their
// full height while the page folds, and whatever lies outside the block is clipped.
void EphemerisPage::layOut() {
  const int w = width();
  if (toolFrame_ != nullptr) {
    toolFrame_->setGeometry(0, 0, w, frameHeight(w));
    return;
  }
  const double g = tileFoldFactor(model_->panelLevel().value());
  const int header = headerRow_->sizeHint().height();
  tabsBlock_->setGeometry(0, 0, w, height());
  headerRow_->setGeometry(0, 0, w, header);
  headerRow_->setVisible(g > 0);
  // With a header of 30, a gap of 8 and a factor of 0.5, the pager starts at 19 and the header at
  // 19 - 4 - 30 = -15. At a factor of 1 they stand at 38 and 0.
  const int top = static_cast<int>(std::lround(g * (header + kHeaderGap)));
  // The block folds from its top: the header moves out of view first.
  headerRow_->move(0, top - static_cast<int>(std::lround(g * kHeaderGap)) - header);
  pager_->setGeometry(0, top, w, bodyHeight(w));
  pager_->setVisible(g > 0);
}

bool EphemerisPage::eventFilter(QObject* watched, QEvent* event) {
  // The tool's view is watched for its growth only; its drags stay its own.
  if (watched == toolView_) {
    // The view's content has changed size, so the parent is asked for a new height and the frame
    // is fitted to it.
    if (event->type() == QEvent::LayoutRequest) {
      updateGeometry();
      layOut();
    }
    return QWidget::eventFilter(watched, event);
  }
  // Vertical drags on the header, the tab bar and the tool frame move the panel.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Screen coordinates are used because the panel moves under the pointer during the drag. The
      // press itself is passed on, so buttons still react.
      dragY_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
      break;
    case QEvent::MouseMove: {
      if (!dragY_) break;
      const double y = static_cast<QMouseEvent*>(event)->globalPosition().y();
      // The first 8 pixels count as an unsteady click. After a press at 100 a move to 106 does
      // nothing, one to 109 starts the drag and reports 9, and one to 112 then reports 3, as the
      // limit no longer applies.
      if (std::abs(y - *dragY_) < 8 && !property("ephemerisDragging").toBool()) break;
      if (!property("ephemerisDragging").toBool()) {
        setProperty("ephemerisDragging", true);
        if (host_.dragStart) host_.dragStart();
      }
      if (host_.dragUpdate) host_.dragUpdate(y - *dragY_);
      dragY_ = y;
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragY_.reset();
      if (property("ephemerisDragging").toBool()) {
        setProperty("ephemerisDragging", false);
        if (host_.dragEnd) host_.dragEnd(0);
        // The release after a drag is swallowed, so a drag that began on a tab button does not
        // select that tab. Without a drag it passes on and the click goes through.
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::planning
