/*
 * Lets the user choose which kinds the agenda lists, through a button that sums up the filter and
 * a sheet that changes it. The filter itself lives in AstroCalendarState; the widgets here hold
 * references to that state, so it has to outlive them. A tap on a row or on one of the two text
 * buttons changes the state first and then calls rebuild, which reads the filter back and replaces
 * the rows. The button does not watch the state: its owner calls refresh after a change.
 */
#include "planning/sky_events/calendar/ui/agenda_filter_controls.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kKindIcon = 22;
constexpr double kOffOpacity = 0.42;

QString labelOf(const CalendarPresentation& presentation, const QWidget* context, AgendaFilterKind kind) {
  // A presentation without a label function gives an empty label.
  return presentation.agendaFilterLabel ? presentation.agendaFilterLabel(context, kind) : QString();
}

class TextButton : public QPushButton {
 public:
  TextButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    // The theme is read once, as the button is made; the style sheet keeps those colours.
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    setFont(theme.font(1.0, 600));
    setStyleSheet(QString("QPushButton { color: %1; border: none; padding: 6px 10px; }"
                          "QPushButton:disabled { color: %2; }")
                      .arg(theme.colors().accent.name(), theme.colors().dimText.name()));
  }
};

}  // namespace

QString agendaFilterSummary(const AstroCalendarState& state, const CalendarPresentation& presentation,
                            const QWidget* context) {
  const std::size_t all = state.environment().agendaFilterKinds.size();
  const AgendaFilter& filter = state.agendaFilter();
  // Compared by size, which relies on the filter holding no kind from outside the environment's
  // list. This test comes before the one for a single kind, so if just one kind is offered and it
  // is on, the text is the "all" message and not that kind's label.
  if (filter.size() == all) return common::viewMessage(context, "calx_filter_all");
  if (filter.empty()) return common::viewMessage(context, "calx_filter_none");
  if (filter.size() == 1) return labelOf(presentation, context, *filter.begin());
  return common::viewMessage(context, "text_count_selected", {{"count", static_cast<std::int64_t>(filter.size())}});
}

CalendarFilterButton::CalendarFilterButton(AstroCalendarState& state, CalendarPresentation presentation,
                                 std::function<void()> openSheet, QWidget* parent)
    : QAbstractButton(parent), state_(state), presentation_(std::move(presentation)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [open = std::move(openSheet)] {
    // Without an openSheet function a tap does nothing.
    if (open) open();
  });
  platform::ui::Theme::repaintOnChange(this);
  refresh();
}

void CalendarFilterButton::refresh() {
  // Kept as text so that painting need not ask the state; the same text becomes the accessible
  // name.
  summary_ = agendaFilterSummary(state_, presentation_, this);
  setAccessibleName(summary_);
  update();
}

QSize CalendarFilterButton::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Two lines of text plus 20: the capsule's inset takes 9 and the margins of the text inside it
  // 8, which leaves 3 to spare.
  return {360, static_cast<int>(QFontMetrics(theme.font(1.0, 600)).height() * 2 + 20)};
}

void CalendarFilterButton::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half pixels put the one-pixel border on pixel centres, so that antialiasing does not
  // spread it over two rows of pixels.
  const QRectF capsule = QRectF(rect()).adjusted(16.5, 4.5, -16.5, -4.5);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surface);
  painter.drawRoundedRect(capsule, 16, 16);
  const double iconSize = theme.textSize();
  const QRectF icon(capsule.left() + 14, capsule.center().y() - iconSize / 2, iconSize, iconSize);
  platform::ui::paintMaterialIcon(painter, icon, "filter_alt_outlined", colours.accent, iconSize);
  const QRectF arrow(capsule.right() - 14 - 22, capsule.center().y() - 11, 22, 22);
  platform::ui::paintMaterialIcon(painter, arrow, "arrow_drop_down", colours.dimText, 22);
  const QFont font = theme.font(1.0, 600);
  painter.setFont(font);
  painter.setPen(colours.text);
  // The text starts 10 after the icon and ends 6 before the arrow, hence the 16 taken off the gap
  // between them.
  const QRectF text(icon.right() + 10, capsule.top() + 4, arrow.left() - icon.right() - 16, capsule.height() - 8);
  // Two lines at most, the second ending in an ellipsis.
  const QFontMetricsF metrics(font);
  QString shown = summary_;
  if (metrics.horizontalAdvance(summary_) > text.width()) {
    QTextLayout layout(summary_, font);
    layout.beginLayout();
    // A single line is laid out just to learn where the text breaks at this width; its textLength
    // then splits the summary into head and tail.
    QTextLine first = layout.createLine();
    first.setLineWidth(text.width());
    layout.endLayout();
    const QString head = summary_.left(first.textLength());
    const QString tail = metrics.elidedText(summary_.mid(first.textLength()), Qt::ElideRight, text.width());
    // The head can end in the space at which it broke, which trimmed takes off.
    shown = head.trimmed() + "\n" + tail;
  }
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

CalendarFilterRow::CalendarFilterRow(AgendaFilterKind kind, QString label, QPixmap icon, bool on, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), icon_(std::move(icon)), on_(on) {
  setText(std::move(label));
  // The button's own checked state is not used: a tap changes the filter, and rebuild puts a new
  // row with the new value in this one's place.
  setCheckable(false);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(text());
}

QSize CalendarFilterRow::sizeHint() const { return {320, 48}; }

void CalendarFilterRow::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Dividing by the pixel ratio gives logical units: a pixmap 66 pixels wide at ratio 3 takes 22.
  // A missing or narrower icon still takes kKindIcon, so the labels of such rows line up.
  const QRectF iconBox(20, (height() - kKindIcon) / 2.0, std::max<double>(kKindIcon, icon_.width() / icon_.devicePixelRatio()),
                       kKindIcon);
  painter.setOpacity(on_ ? 1.0 : kOffOpacity);
  if (!icon_.isNull()) painter.drawPixmap(iconBox.topLeft(), icon_);
  // Back to full strength before the label and the switch, so that being off dims the icon alone.
  painter.setOpacity(1.0);
  painter.setPen(colours.text);
  painter.setFont(theme.font(1.0, 500));
  // The switch: a track with a knob, accent while on.
  const QRectF track(width() - 20 - 40, (height() - 22) / 2.0, 40, 22);
  painter.drawText(QRectF(iconBox.right() + 14, 0, track.left() - iconBox.right() - 24, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
  painter.setPen(Qt::NoPen);
  painter.setBrush(on_ ? colours.accent : colours.off);
  painter.drawRoundedRect(track, 11, 11);
  painter.setBrush(on_ ? colours.accentInk : colours.dimText);
  const double knob = 16;
  // The knob rests 3 from the end of the track. In a row 320 wide the track runs from 260 to 300,
  // so the knob starts at 281 when on and at 263 when off.
  const double knobX = on_ ? track.right() - 3 - knob : track.left() + 3;
  painter.drawEllipse(QRectF(knobX, track.center().y() - knob / 2, knob, knob));
}

AgendaFilterSheetContent::AgendaFilterSheetContent(AstroCalendarState& state, CalendarPresentation presentation,
                                                   const QWidget* textContext, QWidget* parent)
    : QWidget(parent), state_(state), presentation_(std::move(presentation)), textContext_(textContext) {
  // The guarded pointer turns null if the opening page is destroyed; the sheet content then serves
  // as the context itself.
  const QWidget* texts = textContext_ ? textContext_.data() : this;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 16);
  layout->setSpacing(4);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* title = new common::widgets::SheetTitleBar(
      common::viewMessage(texts, "calx_filter_sheet_title"),
      [this] {
        // Looked up at the tap, when the content stands in its sheet, and not while it is still
        // being constructed.
        if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop();
      },
      QMargins(20, 4, 20, 4),
      common::widgets::TextStyle{theme.font(1.3, 700), theme.colors().text}, this);
  layout->addWidget(title);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 0, 12, 0);
  selectAll_ = new TextButton(common::viewMessage(texts, "text_select_all"), this);
  unselectAll_ = new TextButton(common::viewMessage(texts, "calx_filter_unselect_all"), this);
  connect(selectAll_, &QAbstractButton::clicked, this, [this] {
    state_.setAllAgendaFilterKinds(true);
    rebuild();
  });
  connect(unselectAll_, &QAbstractButton::clicked, this, [this] {
    state_.setAllAgendaFilterKinds(false);
    rebuild();
  });
  buttons->addWidget(selectAll_);
  buttons->addWidget(unselectAll_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  body_ = new QWidget(this);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  layout->addWidget(body_);
  // Comes last because it uses both buttons and the body with its layout.
  rebuild();
}

void AgendaFilterSheetContent::rebuild() {
  const AgendaFilter& filter = state_.agendaFilter();
  const std::size_t all = state_.environment().agendaFilterKinds.size();
  // A button is disabled when it would change nothing: with five kinds, five on disables the first
  // and none on disables the second.
  selectAll_->setEnabled(filter.size() != all);
  unselectAll_->setEnabled(!filter.empty());
  // The cast holds because the constructor gives body_ a QVBoxLayout.
  auto* bodyLayout = static_cast<QVBoxLayout*>(body_->layout());
  for (CalendarFilterRow* row : rows_) {
    bodyLayout->removeWidget(row);
    // Deleted later and not at once, because a rebuild can come from a click on one of these rows,
    // whose signal is still being sent.
    row->deleteLater();
  }
  rows_.clear();
  const QWidget* texts = textContext_ ? textContext_.data() : this;
  for (const AgendaFilterKind kind : state_.environment().agendaFilterKinds) {
    QPixmap icon;
    if (presentation_.agendaFilterIcon) icon = presentation_.agendaFilterIcon(texts, kind, kKindIcon);
    auto* row = new CalendarFilterRow(kind, labelOf(presentation_, texts, kind), icon, filter.count(kind) > 0, body_);
    // The handler captures the kind and not the row, since rebuild drops that row before the
    // handler ends.
    connect(row, &QAbstractButton::clicked, this, [this, kind] {
      state_.toggleAgendaFilterKind(kind);
      rebuild();
    });
    bodyLayout->addWidget(row);
    rows_.push_back(row);
  }
}

void openAgendaFilterSheet(QWidget* context, AstroCalendarState& state, const CalendarPresentation& presentation) {
  common::widgets::AppModalSheetOptions options;
  options.scrollControlled = true;
  // The coroutine gets its data as parameters, which are copied into its frame. Captures would
  // stay in the lambda object, which is gone at the end of this statement while the coroutine may
  // still be waiting for the sheet. The state goes in as a bare pointer, so it has to live as long
  // as the sheet does.
  platform::runDetached(
      [](QPointer<QWidget> context, AstroCalendarState* state, CalendarPresentation presentation,
         common::widgets::AppModalSheetOptions options) -> QCoro::Task<> {
        // If the page is already gone there is nothing to show the sheet over.
        if (!context) co_return;
        // A named task: GCC 12 destroys some temporaries of a co_await expression twice.
        auto sheet = common::widgets::showAppModalSheet(
            [state, presentation, context] { return new AgendaFilterSheetContent(*state, presentation, context); },
            context,
            std::move(options));
        co_await std::move(sheet);
      }(context, &state, presentation, std::move(options)));
}

}  // namespace orvane::planning
