/*
 * Builds the catalogue's rows, their texts and the list that holds them. The list turns entries
 * into rows in order, all at once when it does not scroll, else in batches as the scroll bar nears
 * the end; `built_` is both the next entry's index and its place in the column. Each row is laid
 * out once, in its constructor, from the values buildMore collects for it. Taps leave through
 * callbacks that carry the entry, and no row is altered in place, so a new selection or expansion
 * needs a new list.
 */
#include "planning/eclipse_catalogue/ui/eclipse_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"
#include "planning/eclipse_catalogue/eclipse_filter_preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

std::string message(const QWidget* context, std::string_view key) {
  return common::appLocalizationsOf(context)->message(std::string(key));
}

// For texts placed in rich text, where a `<` or `&` in a translation would otherwise be read as
// markup.
QString htmlEscaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The badge: a rounded 34 × 34 square of the badge colour at 16 %, ringed
// in accentBorder when highlighted, with a sun or a crescent.
class EclipseRowBadge : public QWidget {
 public:
  EclipseRowBadge(bool solar, bool visibleHere, bool highlighted, QWidget* parent)
      : QWidget(parent), solar_(solar), visibleHere_(visibleHere), highlighted_(highlighted) {
    setObjectName(QStringLiteral("eclipseRowBadge"));
    setFixedSize(34, 34);
    setToolTip(QString::fromStdString(
        message(parent, visibleHere ? "astro_eclipse_visible_here" : "eclipse_not_visible_here")));
    // The class is local to this file; these properties let other code read the badge's state from
    // a plain QWidget.
    setProperty("visibleHere", visibleHere);
    setProperty("highlighted", highlighted);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& colors = Theme::of(this).colors();
    const QColor badge = visibleHere_ ? colors.accent : colors.dimText;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by 1 so that the 2-wide ring, centred on this path, ends at the widget's edge and is
    // not clipped.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    painter.fillPath(shape, platform::ui::withAlpha(badge, 0.16));
    if (highlighted_) {
      painter.setPen(QPen(colors.accentBorder, 2));
      painter.drawPath(shape);
    }
    // An icon of 20 is centred in 34 by an offset of 7.
    painter.drawPixmap(QPointF(7, 7), platform::ui::materialIconPixmap(solar_ ? "wb_sunny" : "brightness_3", badge,
                                                                       20, devicePixelRatioF()));
  }

 private:
  bool solar_;
  bool visibleHere_;
  bool highlighted_;
};

// The whole header is one tap target.
class EclipseRowHeader : public QAbstractButton {
 public:
  explicit EclipseRowHeader(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("eclipseRowHeader"));
    setCursor(Qt::PointingHandCursor);
  }
  // The size comes from the layout with the badge, texts and arrow; before that layout is set the
  // size is invalid, which Qt reads as no preference.
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

 protected:
  // Paints only the pressed tint, as the child widgets draw the header's content.
  void paintEvent(QPaintEvent*) override {
    if (!isDown()) return;
    QPainter painter(this);
    painter.fillRect(rect(), platform::ui::withAlpha(Theme::of(this).colors().text, 0.06));
  }
};

// The visibility card's rich text: the headline, and the facts when the
// eclipse is visible here.
QString visibilityLabels(const QWidget* context, const planning::EclipseEntry& entry, const EclipseRowSummary& summary) {
  // An eclipse that is not visible here yields the headline alone, so the magnitudes in `summary`
  // are read only for a visible one.
  const auto& colors = Theme::of(context).colors();
  const l10n::cards::Messages m(*common::appLocalizationsOf(context));
  if (!summary.visibleHere) {
    return QStringLiteral("<span style=\"font-weight:700; color:%1\">%2</span>")
        .arg(colors.statusBad.name(), htmlEscaped(m.eclipseNotVisibleHere()));
  }
  // Both values go into one arg call, which fills the markers in a single pass. With chained
  // calls, a marker such as %2 inside an inserted text would be replaced too.
  QString text = QStringLiteral("<span style=\"font-weight:700; color:%1\">%2</span>")
                     .arg(colors.statusGood.name(), htmlEscaped(m.eclipseVisibleHereObscuration(
                                                        std::to_string(obscurationPercent(summary.obscuration)))));
  // The two families are measured differently: solar facts come from the magnitude and the central
  // depth, lunar ones from the kind and the two magnitudes.
  const std::vector<EclipseRowFact> facts =
      entry.family == astro::EclipseFamily::solar
          ? solarRowFacts(summary.magnitude, summary.centralDepth)
          : lunarRowFacts(entry.kind, summary.magnitude, summary.penumbralMagnitude);
  for (const EclipseRowFact& fact : facts) {
    // Each fact brings its own leading dot, as the headline always stands before it. The
    // non-breaking spaces keep HTML from collapsing the gap to a single space.
    text += QStringLiteral("<span style=\"color:%1\">&nbsp;&nbsp;·&nbsp;&nbsp;%2 </span>"
                           "<span style=\"font-weight:700; color:%3\">%4</span>")
                .arg(colors.dimText.name(), htmlEscaped(message(context, fact.labelKey)), colors.text.name(),
                     htmlEscaped(fact.value));
  }
  return text;
}

}  // namespace

// Joins the date, read in the display zone, with a day count taken from the start of the local day
// of `now`.
QString eclipseRowSubtitle(const QWidget* context, const planning::EclipseEntry& entry, const base::DateTime& now) {
  const base::DateTime peak = base::DateTime::fromMillisecondsSinceEpoch(entry.peakMs, true);
  const base::ZonedDateTime displayed = eclipseDisplayReading(peak);
  // The user's date format reads the display zone's fields.
  const base::DateTime fields = base::DateTime::utc(displayed.year(), displayed.month(), displayed.day(),
                                                    displayed.hour(), displayed.minute());
  const std::string date = eclipseRowDate(displayed, common::formatDateByPreference(fields));
  const base::DateTime local = now.toLocal();
  // Counting from midnight keeps the count independent of the hour at which `now` falls.
  const base::DateTime todayStart = base::DateTime::local(local.year(), local.month(), local.day());
  const std::int64_t days = eclipseRelativeDays(entry.peakMs, todayStart.millisecondsSinceEpoch());
  const l10n::cards::Messages m(*common::appLocalizationsOf(context));
  // The sign picks the wording and the message gets a positive count: 12 goes to cometInDays as
  // 12, -3 to cometDaysAgo as 3.
  const std::string relative = days == 0 ? m.cometToday() : days < 0 ? m.cometDaysAgo(-days) : m.cometInDays(days);
  return QString::fromStdString(date + " · " + relative);
}

// Two regions A and B are passed on as "A · B". An empty list would leave the sentence without a
// place, so EclipseRow leaves the line out in that case.
QString eclipseRegionsLine(const QWidget* context, const std::vector<GeoRegion>& regions) {
  std::string joined;
  for (const GeoRegion region : regions) {
    if (!joined.empty()) joined += " · ";
    joined += message(context, eclipseRegionLabelKey(region));
  }
  return QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(context)).eclipseVisibleFrom(joined));
}

// Reads everything from `params_`, as `params` has been moved from. Label fonts, label colours and
// the arrow's icon are set once from the parent's theme, whereas the badge and the pressed tint
// look the theme up when they paint.
EclipseRow::EclipseRow(EclipseRowParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("eclipseRow"));
  // The cast is needed because std::int64_t is `long` on some platforms, a type QVariant has no
  // constructor for.
  setProperty("peakMs", static_cast<qlonglong>(params_.entry.peakMs));
  const Theme& theme = Theme::of(parent);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new EclipseRowHeader(this);
  header_ = header;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(4, 8, 0, 8);
  row->setSpacing(10);
  row->addWidget(new EclipseRowBadge(params_.entry.family == astro::EclipseFamily::solar, params_.summary.visibleHere,
                                     params_.highlighted, header),
                 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  const base::MessageLookup lookup = [context = parent](std::string_view key) { return message(context, key); };
  auto* title = new QLabel(QString::fromStdString(astro::eclipseTitle(lookup, params_.entry.family, params_.entry.kind)),
                           header);
  title->setObjectName(QStringLiteral("eclipseRowTitle"));
  title->setFont(theme.font(1.0, 700));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, colors.text);
  title->setPalette(titlePalette);
  texts->addWidget(title);
  auto* subtitle = new QLabel(eclipseRowSubtitle(parent, params_.entry, params_.now), header);
  subtitle->setObjectName(QStringLiteral("eclipseRowSubtitle"));
  subtitle->setFont(theme.font(0.85));
  QPalette dim = subtitle->palette();
  dim.setColor(QPalette::WindowText, colors.dimText);
  subtitle->setPalette(dim);
  subtitle->setStyleSheet(QStringLiteral("color: %1").arg(colors.dimText.name()));  // inside the button too
  texts->addWidget(subtitle);
  // The stretch gives the spare width to the texts, which holds the arrow at the right edge.
  row->addLayout(texts, 1);
  auto* arrow = new QToolButton(header);
  arrow_ = arrow;
  arrow->setObjectName(QStringLiteral("eclipseRowExpand"));
  arrow->setAutoRaise(true);
  arrow->setIcon(platform::ui::materialQIcon(params_.expanded ? "expand_less" : "expand_more",
                                             params_.expanded ? colors.accent : colors.dimText, 24));
  arrow->setProperty("expanded", params_.expanded);
  row->addWidget(arrow, 0, Qt::AlignVCenter);
  column->addWidget(header);
  connect(header, &QAbstractButton::clicked, this, [this] {
    if (params_.onTap) params_.onTap();
  });
  // The arrow is a button inside a button: it accepts its own mouse presses, so a click on it does
  // not also reach the header and call onTap.
  connect(arrow, &QToolButton::clicked, this, [this] {
    if (params_.onToggleExpand) params_.onToggleExpand();
  });

  // A closed row ends here, with `card_` left null and `details` not looked at.
  if (!params_.expanded) return;
  auto* open = new QWidget(this);
  auto* openColumn = new QVBoxLayout(open);
  openColumn->setContentsMargins(0, 0, 0, 8);
  openColumn->setSpacing(10);
  auto* card = new QWidget(open);
  card_ = card;
  card->setObjectName(QStringLiteral("eclipseVisibilityCard"));
  // A plain child widget paints no background of its own, so without this the card's palette
  // colour would not show.
  card->setAutoFillBackground(true);
  QPalette cardPalette = card->palette();
  cardPalette.setColor(QPalette::Window, colors.surfaceAlt);
  card->setPalette(cardPalette);
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(12, 10, 12, 10);
  cardColumn->setSpacing(4);
  if (!params_.regions.empty()) {
    auto* regions = new QLabel(eclipseRegionsLine(parent, params_.regions), card);
    regions->setObjectName(QStringLiteral("eclipseRegionsLine"));
    regions->setWordWrap(true);
    regions->setFont(theme.font(0.85));
    regions->setPalette(dim);
    cardColumn->addWidget(regions);
  }
  auto* labels = new QLabel(visibilityLabels(parent, params_.entry, params_.summary), card);
  labels->setObjectName(QStringLiteral("eclipseVisibilityLabels"));
  labels->setTextFormat(Qt::RichText);
  labels->setWordWrap(true);
  labels->setFont(theme.font(0.85));
  cardColumn->addWidget(labels);
  openColumn->addWidget(card);
  if (params_.details != nullptr) {
    // buildMore has the block made with the list as its parent; from here on it belongs to the
    // open part and is deleted along with the row.
    params_.details->setParent(open);
    openColumn->addWidget(params_.details);
  }
  column->addWidget(open);
}

// Sets up one of two forms: a plain column with every row built at once and `scroll_` left null,
// or a scroll area that starts with one batch.
EclipseList::EclipseList(EclipseListParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("eclipseList"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget(this);
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  if (!params_.scrolls) {
    outer->addWidget(inner);
    buildMore(static_cast<int>(params_.entries.size()));
    return;
  }
  // Takes up the space below the last row. Without it a few rows in a taller view would be spread
  // over its height, as the scroll area resizes its content to fill it.
  column_->addStretch(1);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("eclipseListScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidget(inner);
  // Five rows of 47.3 need 236.5, rounded up to 237 so that the last one is not cut. With 0 the
  // height is left to the surrounding layout.
  if (params_.visibleRows > 0) {
    scroll_->setFixedHeight(static_cast<int>(std::ceil(params_.rowHeight * params_.visibleRows)));
  }
  outer->addWidget(scroll_);
  // The first batch is built directly, as the scroll bar signals only when its value changes.
  buildMore(kBatch);
  // Rows are built a batch ahead of the end of what can be seen.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    // The maximum is the content height less one page, so this holds once no more than two pages
    // lie below the view. With 16 rows of 50 in a view 250 high the maximum is 550, and the next
    // batch is built from value 50 on.
    if (value + 2 * bar->pageStep() >= bar->maximum()) buildMore(kBatch);
  });
}

// Continues where the last call stopped and ends at the last entry: 40 entries come as 16, 16 and
// 8, and further calls do nothing.
void EclipseList::buildMore(int count) {
  const std::size_t end = std::min(params_.entries.size(), built_ + static_cast<std::size_t>(count));
  for (; built_ < end; ++built_) {
    const planning::EclipseEntry entry = params_.entries[built_];
    // Rows are recognised by their peak time. An unset `expandedPeak` equals no number, so then no
    // row is open; the highlight is compared in the same way.
    const bool expanded = params_.expandedPeak == entry.peakMs;
    // A missing summary or regions function gives default values instead of failing. The tap
    // handlers hold their own copies of the callback and the entry, and the detail block is
    // requested only for the open row.
    EclipseRowParams row{
        .entry = entry,
        .now = params_.now,
        .summary = params_.summaryOf ? params_.summaryOf(entry) : EclipseRowSummary{},
        .regions = params_.regionsOf ? params_.regionsOf(entry) : std::vector<GeoRegion>{},
        .highlighted = params_.highlightedPeak == entry.peakMs,
        .expanded = expanded,
        .onTap = [onTap = params_.onTap, entry] { if (onTap) onTap(entry); },
        .onToggleExpand = [toggle = params_.onToggleExpand, entry] { if (toggle) toggle(entry); },
        .details = expanded && params_.detailsOf ? params_.detailsOf(this, entry) : nullptr,
    };
    auto* widget = new EclipseRow(std::move(row), column_->parentWidget());
    // `built_` equals the number of rows already in the column, so the new row lands after them
    // and, in a scrolling list, before the closing stretch.
    column_->insertWidget(static_cast<int>(built_), widget);
  }
}

// Reads the rows back from the column; the stretch has no widget, so the cast gives null and it is
// skipped.
std::vector<EclipseRow*> EclipseList::rows() const {
  std::vector<EclipseRow*> rows;
  for (int i = 0; i < column_->count(); ++i) {
    if (auto* row = dynamic_cast<EclipseRow*>(column_->itemAt(i)->widget())) rows.push_back(row);
  }
  return rows;
}

}  // namespace orvane::planning
