/*
 * Builds the day's pages as a throwaway widget tree and swaps in a whole new one when something
 * they show has changed. The listeners on the clock, the sky positions and the panel only queue a
 * rebuild; rebuild() then gives the cache the current place, has buildCalendarPages() make the new
 * block and deletes the old one. The page number and the drag mode live in the panel's state, so
 * they survive the swap, and a running drag passes its scroll offset from the old pager to the
 * new. A tap on a time goes through selectEvent(), which moves the planning time.
 */
#include "home/date_time/pages/ui/calendar_pages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <optional>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/date_time/pages/ui/rise_set_page.h"
#include "platform/services/share_sheet.h"

namespace orvane::home {

namespace {

using common::EventType;
using common::TimelineSlot;

// Null means that there is no timeline at all, while an entry of type None means that the event is
// missing from it. The pointer leads into the timeline and is good only as long as that is.
const common::DayEvent* entryOf(const common::SunEventTimeline* timeline, TimelineSlot slot) {
  return timeline ? &timeline->slot(slot) : nullptr;
}

// A null entry and one of type None both give a dash, so callers need no test of their own.
QString timeText(const QWidget* context, const common::DayEvent* entry) {
  if (!entry || entry->type == EventType::None) return QStringLiteral("—");
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(context), entry->time));
}

// Each end is looked up by itself, so a range with only its start known still shows that time,
// followed by a dash for the end.
QString rangeText(const QWidget* context, const common::DayEvent* first, const common::DayEvent* second) {
  return timeText(context, first) + QStringLiteral("–") + timeText(context, second);
}

QLabel* cellLabel(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // The product is about 8.03; pageFont() takes points and accepts fractions.
  label->setFont(pageFont(14 * 0.85 * 0.9 * 0.75));
  label->setContentsMargins(4, 0, 4, 0);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// What one card shows. The entry pointers are borrowed from the timeline and read only while the
// card is built.
struct WindowCardContent {
  QString title;
  QColor colour;
  QString morning;
  QString evening;
  const common::DayEvent* morningEntry;  // selected by a tap, when present
  const common::DayEvent* eveningEntry;
};

// Stacks the title, the morning and the evening with equal stretch, so that the cards of a row
// line up whichever times are missing.
QWidget* windowCard(DateTimePanelState& panel, const WindowCardContent& content, QWidget* parent) {
  auto* card = new QWidget(parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(cellLabel(content.title, content.colour, card), 1);
  const auto timeCell = [&](const QString& arrow, const QString& text, const common::DayEvent* entry,
                            const char* name) {
    // Has no parent yet, because the TapLabel takes it over in its constructor.
    QLabel* label = cellLabel(arrow + text, content.colour, nullptr);
    auto* tap = new TapLabel(label, nullptr, card);
    tap->setObjectName(QString::fromLatin1(name));
    // A dash gets neither a tap nor the hand cursor; without an action TapLabel leaves the mouse
    // release to QWidget.
    if (entry && entry->type != EventType::None) {
      // A copy, since the tap may come after the timeline behind the pointer has been replaced.
      const common::DayEvent event = *entry;
      tap->setOnTap([&panel, event] {
        selectEvent(panel, event);
        platform::services::playHaptic(platform::services::HapticKind::light);
      });
      tap->setCursor(Qt::PointingHandCursor);
    }
    column->addWidget(tap, 1);
  };
  timeCell(QStringLiteral("↑ "), content.morning, content.morningEntry, "morning");
  timeCell(QStringLiteral("↓ "), content.evening, content.eveningEntry, "evening");
  return card;
}

QWidget* cardRow(const char* key, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QString::fromLatin1(key));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return row;
}

// The texts lie in two catalogues, and a key has to be asked of the one that holds it: on the
// light windows page the golden hour title comes from appMessagesOf(), the blue hour title from
// appLocalizationsOf().
QString message(const QWidget* context, const char* key, bool cards) {
  return QString::fromStdString((cards ? common::appLocalizationsOf(context) : common::appMessagesOf(context))
                                    ->message(key));
}

// A 4 x 4 dot for each page, the page in front in the accent colour.
class PageDots : public QWidget {
 public:
  // The object name carries the page in front. Page and name stay fixed for the widget's life;
  // another page comes with a new PageDots at the next rebuild.
  PageDots(int page, QWidget* parent) : QWidget(parent), page_(page) {
    setFixedHeight(10);
    setObjectName(QStringLiteral("datetime.calendar.page.%1").arg(page));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const common::ThemePalette& palette = common::currentPalette();
    // Three slots of 10 px are centred as one block, each dot 3 px into its slot: at a width of
    // 300 the dots start at 138, 148 and 158.
    const double total = 3 * 10.0;
    double x = (width() - total) / 2 + 3;
    for (int i = 0; i < 3; ++i) {
      painter.setBrush(common::toQColor(i == page_ ? palette.accent : palette.dimText));
      painter.drawEllipse(QRectF(x, (height() - 4) / 2.0, 4, 4));
      x += 10;
    }
  }

 private:
  int page_;
};

}  // namespace

QWidget* buildLightWindowsPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                               QWidget* parent) {
  QWidget* row = cardRow("datetime.calendar.light_windows", parent);
  // Only the timeline is needed here, not the day it belongs to. If it is null, both cards are
  // still built, with dashes and without taps.
  const common::SunEventTimeline* t = cache.dayTimelineOrLast(date).first;
  const common::ThemePalette& palette = common::currentPalette();
  const auto e = [t](TimelineSlot slot) { return entryOf(t, slot); };
  // The last two members repeat the first slot of each range, so a tap on the morning range
  // selects morningGolden and one on the evening range goldenSet. The blue hour card follows the
  // same pattern with grayRise and blueSet.
  const WindowCardContent golden{message(parent, "theme_golden_hour", false),
                              common::toQColor(palette.sun),
                              rangeText(parent, e(TimelineSlot::morningGolden), e(TimelineSlot::goldenRise)),
                              rangeText(parent, e(TimelineSlot::goldenSet), e(TimelineSlot::eveningGolden)),
                              e(TimelineSlot::morningGolden),
                              e(TimelineSlot::goldenSet)};
  const WindowCardContent blue{message(parent, "text_blue_hour", true),
                            common::toQColor(palette.moon),
                            rangeText(parent, e(TimelineSlot::grayRise), e(TimelineSlot::blueRise)),
                            rangeText(parent, e(TimelineSlot::blueSet), e(TimelineSlot::graySet)),
                            e(TimelineSlot::grayRise),
                            e(TimelineSlot::blueSet)};
  row->layout()->addWidget(windowCard(panel, golden, row));
  row->layout()->addWidget(windowCard(panel, blue, row));
  return row;
}

QWidget* buildTwilightPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                           QWidget* parent) {
  QWidget* row = cardRow("datetime.calendar.twilight", parent);
  const common::SunEventTimeline* t = cache.dayTimelineOrLast(date).first;
  const common::ThemePalette& palette = common::currentPalette();
  const auto e = [t](TimelineSlot slot) { return entryOf(t, slot); };
  const QColor dim = common::toQColor(palette.dimText);
  const QColor text = common::toQColor(palette.text);
  // Lies 30 percent of the way from the dim colour to the text colour, channel by channel: a red
  // of 0.4 against 0.9 gives 0.55. With no alpha given the result is opaque.
  const QColor astronomical = QColor::fromRgbF(dim.redF() + 0.3f * (text.redF() - dim.redF()),
                                               dim.greenF() + 0.3f * (text.greenF() - dim.greenF()),
                                               dim.blueF() + 0.3f * (text.blueF() - dim.blueF()));
  // One row for each card, in the order in which they are added. The two slots feed both the text
  // and the tap, so a further card needs only a further row.
  const struct {
    const char* title;
    QColor colour;
    TimelineSlot morning;
    TimelineSlot evening;
  } cards[] = {{"sky_time_civil", common::toQColor(palette.sun), TimelineSlot::civilRise, TimelineSlot::civilSet},
               {"sky_time_nautical", common::toQColor(palette.moon), TimelineSlot::nauticalRise,
                TimelineSlot::nauticalSet},
               {"sky_time_astronomical", astronomical, TimelineSlot::astronomicalRise, TimelineSlot::astronomicalSet}};
  for (const auto& card : cards) {
    const WindowCardContent content{message(parent, card.title, false), card.colour, timeText(parent, e(card.morning)),
                              timeText(parent, e(card.evening)),  e(card.morning),  e(card.evening)};
    row->layout()->addWidget(windowCard(panel, content, row));
  }
  return row;
}

namespace {

// The pager: the three pages side by side, one viewport wide each. It never
// scrolls by itself (no bars, no wheel): the panel's drags move it and settle
// it on a page.
class PagerArea : public QScrollArea {
 public:
  // `startOffset` counts only with `keepOffset`; otherwise the first resize scrolls to `page`.
  // Sizes are left to resizeEvent(), since the viewport has no final width yet.
  PagerArea(std::array<QWidget*, 3> pages, int startOffset, bool keepOffset, int page, QWidget* parent)
      : QScrollArea(parent), pages_(pages), startOffset_(startOffset), keepOffset_(keepOffset), page_(page) {
    setObjectName(QStringLiteral("datetime.calendar.pager"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // resizeEvent() sizes the row by hand; switched on, the scroll area would resize it as well.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* shown : pages_) layout->addWidget(shown);
    // The scroll area owns the row from here on, and through it the three pages.
    setWidget(row);
  }

 protected:
  // Makes each page exactly as wide as the viewport, so that page n starts at n * w. With w = 360
  // the row is 1080 wide, the range runs from 0 to 720 and page 1 sits at 360.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    // At least 1, so that a viewport without a width does not give pages of width 0.
    const int w = std::max(1, viewport()->width());
    for (QWidget* shown : pages_) shown->setFixedWidth(w);
    widget()->setFixedSize(3 * w, viewport()->height());
    // The range at once: a hidden row reports its new size only when shown.
    horizontalScrollBar()->setRange(0, 2 * w);
    // A drag in progress keeps its place across a rebuild of the pages.
    horizontalScrollBar()->setValue(keepOffset_ ? startOffset_ : page_ * w);
    // Good for one resize only: the offset is in pixels of the old pager, and later resizes go by
    // the page instead.
    keepOffset_ = false;
  }
  // Ignored events travel on to the parent widget, so the wheel and the keys still work for what
  // lies around the pager.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

 private:
  std::array<QWidget*, 3> pages_;
  int startOffset_;
  bool keepOffset_;
  int page_;
};

}  // namespace

QWidget* buildCalendarPages(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                            QWidget* parent, std::optional<int> dragOffset) {
  auto* block = new QWidget(parent);
  block->setObjectName(QString::fromLatin1(kCalendarPagesKey));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both the pager and the dots count on one of three pages: a value of 5 shows page 2. The
  // panel's own value is left as it is.
  const int page = std::clamp(panel.calendarPage, 0, 2);
  // Made under the block, where the messages are found; the pager takes them in.
  const std::array<QWidget*, 3> pages = {buildRiseSetPage(panel, cache, date, block),
                                         buildLightWindowsPage(panel, cache, date, block),
                                         buildTwilightPage(panel, cache, date, block)};
  auto* pager = new PagerArea(pages, dragOffset.value_or(0), dragOffset.has_value(), page, block);
  // Two rows, the height of the rise and set lines on the first page; the cards on the other two
  // fit themselves into it.
  pager->setFixedHeight(2 * rowHeight(block));
  column->addWidget(pager);
  column->addWidget(new PageDots(page, block));
  return block;
}

CalendarPages::CalendarPages(DateTimePanelState& panel, DayEventCache* cache, QWidget* parent)
    : QWidget(parent), panel_(panel) {
  if (!cache) {
    ownCache_ = std::make_unique<DayEventCache>();
    cache = ownCache_.get();
    ownCache_->setOnChanged([this] {
      ++panel_.paintRevision;
      queueRebuild();
    });
  }
  // A cache of the panel announces through the panel's updates.
  cache_ = cache;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  common::PlanningContext& context = common::PlanningContext::instance();
  clockListener_ = context.clock().addListener([this] { queueRebuild(); });
  positionsListener_ = context.skyBodyPositions().addListener([this] { queueRebuild(); });
  updatesListener_ = panel_.updates.addListener([this] { queueRebuild(); });
  // The first build is direct, so the widget has its content when the constructor returns.
  rebuild();
}

CalendarPages::~CalendarPages() {
  // Disposed while this object, which the cache's callback captures, is still whole. A cache
  // passed in belongs to the caller and is left alone.
  if (ownCache_) ownCache_->dispose();
}

// A notice can come from inside a tap on the pages themselves, since selectEvent() changes the
// panel. Rebuilding on the spot would delete the label whose handler is still running, so the work
// waits in the queue.
void CalendarPages::queueRebuild() {
  queuedRebuild_.schedule();
}

void CalendarPages::rebuild() {
  common::PlanningContext& context = common::PlanningContext::instance();
  const common::SkyBodyPositions& positions = context.skyBodyPositions();
  // Must come before the build: the pages take their events from the cache, and the rise and set
  // page also reads the latitude and longitude from it.
  if (cache_->updatePlace(positions.latitude(), positions.longitude())) ++panel_.paintRevision;
  const base::DateTime date = common::planningWallClock(context.currentPlanningTime());
  // While the pages are dragged the new pager takes over the old one's place.
  std::optional<int> dragOffset;
  if (content_ && panel_.stripDragMode == StripDragMode::pages) {
    // Found by type alone, which works because the pager is the only scroll area in the block. A
    // page with a scroll area of its own would need a search by object name.
    if (const auto* old = content_->findChild<QAbstractScrollArea*>()) dragOffset = old->horizontalScrollBar()->value();
  }
  QWidget* next = buildCalendarPages(panel_, *cache_, date, this, dragOffset);
  if (content_) {
    // Rebuilds run from the queue, never inside an event of the old pages.
    delete layout()->replaceWidget(content_, next);
    // The layout item returned by replaceWidget() and the widget are separate objects, so the old
    // block needs a delete of its own.
    delete content_;
  } else {
    layout()->addWidget(next);
  }
  content_ = next;
  // At once, not on the layout's queued show, so that no frame lacks the pages.
  next->show();
}

}  // namespace orvane::home
