/*
 * Shows the legend of the calendar's current kind in a modal sheet. Opening it starts a detached
 * coroutine, whose sheet builder creates the content widget; that widget's constructor then fills
 * in the title and a scrolling list of rows in one pass. Rows of the events kind come from the
 * presentation and then from the page's extra entries, while other kinds ask their data source.
 * The content is a snapshot: nothing here listens to the state, so a later change of kind does not
 * alter an open sheet.
 */
#include "planning/sky_events/calendar/ui/calendar_legend_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Wide enough for a pair of 22 wide sample icons with the gap of 2 between them, which takes 46.
constexpr int kSymbolWidth = 48;

// A legend row: its symbol (pictures, a text glyph or a mark view) and its
// text, in `textColour` or the theme's text colour.
QWidget* legendRow(QWidget* parent, QWidget* symbol, const QString& text,
                   const std::optional<QColor>& textColour = std::nullopt) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  // The same fixed width for every symbol makes the texts of all rows start at one x, whatever the
  // symbol is.
  symbol->setFixedWidth(kSymbolWidth);
  layout->addWidget(symbol, 0, Qt::AlignVCenter);
  auto* label = new QLabel(text, row);
  label->setWordWrap(true);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font());
  label->setStyleSheet(QString("color: %1;").arg(textColour.value_or(theme.colors().text).name()));
  layout->addWidget(label, 1);
  return row;
}

QWidget* picturesSymbol(QWidget* parent, const std::vector<QPixmap>& samples) {
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (const QPixmap& sample : samples) {
    auto* picture = new QLabel(box);
    picture->setPixmap(sample);
    layout->addWidget(picture);
  }
  // The stretch takes the spare width, so the pictures stay together at the left of the column.
  layout->addStretch(1);
  return box;
}

// A plan marker: a filled round dot of the row's size and colour.
class DotSymbol : public QWidget {
 public:
  DotSymbol(QColor colour, double size, QWidget* parent) : QWidget(parent), colour_(colour), size_(size) {
    // The 4 extra leave 2 above and below the dot: a size of 10 asks for a height of 14 and is
    // drawn from y = 2. In a taller row the dot stays centred vertically.
    setMinimumHeight(static_cast<int>(size) + 4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(2, (height() - size_) / 2, size_, size_));
  }

 private:
  QColor colour_;
  double size_;
};

}  // namespace

CalendarLegendContent::CalendarLegendContent(AstroCalendarState& state, const CalendarPresentation& presentation,
                                             const QWidget* textContext, QWidget* parent)
    : QWidget(parent) {
  // Texts, fonts and colours are read through the opener when there is one; without it the widget
  // stands in for itself.
  const QWidget* texts = textContext != nullptr ? textContext : this;
  const platform::ui::Theme& theme = platform::ui::Theme::of(texts);
  title_ = calendarKindLegendTitle(state.kind(), texts);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 20);
  layout->setSpacing(0);
  auto* title = new QLabel(title_, this);
  title->setFont(theme.font(1.3, 700));
  title->setStyleSheet(QString("color: %1;").arg(theme.colors().text.name()));
  title->setWordWrap(true);
  layout->addWidget(title);
  layout->addSpacing(14);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent because setWidget below hands it over to the scroll area.
  auto* rows = new QWidget;
  auto* rowLayout = new QVBoxLayout(rows);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(12);
  if (state.kind() == CalendarKind::events) {
    // Calling an empty std::function throws, so a presentation without this member just adds no
    // category rows; the page's extra entries still follow.
    if (presentation.eventsLegendRows) {
      for (const EventsLegendRow& row : presentation.eventsLegendRows(texts, state.latitude())) {
        rowLayout->addWidget(legendRow(rows, picturesSymbol(rows, row.samples), row.text));
        ++rows_;
      }
    }
    for (const CalendarLegendRow& extra : state.page().extraLegendEntries) {
      rowLayout->addWidget(legendRow(rows, new DotSymbol(extra.colour, extra.size, rows), extra.label));
      ++rows_;
    }
  } else if (const auto source = state.dataSourceOf(state.kind())) {
    for (const CalendarLegendEntry& entry : source->legendEntries(texts)) {
      if (entry.mark) {
        // The mark view centred in the symbol column; the text in the row's colour.
        auto* box = new QWidget(rows);
        // The box gets the fixed column width in legendRow, so the mark needs a layout of its own
        // to be centred inside it.
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(entry.mark(box), 0, Qt::AlignCenter);
        rowLayout->addWidget(legendRow(rows, box, entry.text, entry.colour));
      } else {
        auto* symbol = new QLabel(entry.symbol, rows);
        symbol->setAlignment(Qt::AlignCenter);
        symbol->setFont(theme.font(1.1, 700));
        // Here the entry's colour goes to the glyph, with the dim text colour as fallback, and the
        // row's text keeps the theme's colour. An entry with a mark colours its text instead.
        symbol->setStyleSheet(QString("color: %1;").arg(entry.colour.value_or(theme.colors().dimText).name()));
        rowLayout->addWidget(legendRow(rows, symbol, entry.text));
      }
      ++rows_;
    }
  }
  // Keeps the rows at the top when the viewport is taller than they are.
  rowLayout->addStretch(1);
  scroll->setWidget(rows);
  // Must come after setWidget, which turns on the background filling of the widget it is given; in
  // the other order the rows would cover the sheet's own background.
  scroll->viewport()->setAutoFillBackground(false);
  rows->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);
}

void openCalendarLegend(QWidget* context, AstroCalendarState& state, const CalendarPresentation& presentation) {
  common::widgets::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.shape = platform::ui::CornerRadii{22, 22, 0, 0};
  // A window 900 high allows a sheet of at most 630. Without a window the option keeps its
  // default.
  if (const QWidget* window = context->window()) options.maxHeight = static_cast<int>(window->height() * 0.7);
  // The lambda captures nothing and takes everything as parameters, because a coroutine copies its
  // parameters into its frame, whereas captures would go away with the temporary closure. The
  // state travels as a bare pointer and must still be alive when the sheet's builder runs.
  platform::runDetached(
      [](QPointer<QWidget> context, AstroCalendarState* state, CalendarPresentation presentation,
         common::widgets::AppModalSheetOptions options) -> QCoro::Task<> {
        // The QPointer turns null if the opening widget has been destroyed, and then there is
        // nothing to open the sheet over.
        if (!context) co_return;
        // A named task: GCC 12 destroys some temporaries of a co_await expression twice.
        auto sheet = common::widgets::showAppModalSheet(
            [state, presentation, context] {
              return common::widgets::wrapWithCornerCloseButton(
                  new CalendarLegendContent(*state, presentation, context), false, 13);
            },
            context, std::move(options));
        co_await std::move(sheet);
      }(context, &state, presentation, std::move(options)));
}

}  // namespace orvane::planning
