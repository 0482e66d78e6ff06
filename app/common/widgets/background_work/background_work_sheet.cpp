/*
 * Builds the scrolling list of a surface's background activities and opens it as a modal sheet.
 * Opening reads the texts from the calling view and passes them on with the owners and the centre.
 * The sheet takes the centre's visible activities, keeps those of its owners and turns each into a
 * row, whose state picks icon, colour and second line. Rows are snapshots: a notification from the
 * centre replaces the whole list instead of updating rows in place. The scroller derives its
 * height from the list, so each replacement also has to announce a new size to the layout.
 */
#include "common/widgets/background_work/background_work_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The share of the screen height the list may take before it scrolls.
constexpr double kListHeightShare = 0.45;

// Theme::font is given a factor of the base size, so pixels are divided by it first: with a base
// of 14, 18 pixels become about 1.29.
QFont pixelFont(const QWidget* widget, double pixels, int weight) {
  const Theme& theme = Theme::of(widget);
  return theme.font(pixels / theme.baseFontSize(), weight);
}

QLabel* textLabel(const QString& text, double pixels, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(pixelFont(parent, pixels, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  // Without this QLabel guesses the format, and a title or message that looks like markup would be
  // rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// No default case, so a compiler with enum warnings on can point out a state added later; the
// return after the switch serves a value outside the enumerators. stateColor and stateLine are
// built the same way.
const char* stateIcon(BackgroundWorkState state) {
  switch (state) {
    case BackgroundWorkState::running:
      return "sync";
    case BackgroundWorkState::complete:
      return "check_circle_outline";
    case BackgroundWorkState::failed:
      return "error_outline";
    case BackgroundWorkState::canceled:
      return "highlight_off";
  }
  return "sync";
}

QColor stateColor(const platform::ui::ThemeColors& colors, BackgroundWorkState state) {
  switch (state) {
    case BackgroundWorkState::running:
      return colors.accent;
    case BackgroundWorkState::complete:
      return colors.statusGood;
    case BackgroundWorkState::failed:
      return colors.statusBad;
    case BackgroundWorkState::canceled:
      return colors.dimText;
  }
  return colors.dimText;
}

// Only a running entry shows its own message, or an empty line when it has none. Once it has ended
// a fixed text takes the place of its last message.
QString stateLine(const BackgroundWorkTexts& texts, const BackgroundWorkEntry& entry) {
  switch (entry.state) {
    case BackgroundWorkState::running:
      return qStr(entry.message.value_or(""));
    case BackgroundWorkState::complete:
      return texts.finished;
    case BackgroundWorkState::failed:
      return texts.failed;
    case BackgroundWorkState::canceled:
      return texts.canceled;
  }
  return {};
}

// The window's height comes first; the screen is asked only when the window has no height yet, and
// 800 stands in when there is no screen either. For a widget without a parent the window is the
// widget itself.
int screenHeightOf(const QWidget* widget) {
  if (const QWidget* window = widget->window(); window != nullptr && window->height() > 0) return window->height();
  return widget->screen() != nullptr ? widget->screen()->availableGeometry().height() : 800;
}

// The list's scroller: as tall as the list, at most `cap` of the window.
class ListScroll : public QScrollArea {
 public:
  explicit ListScroll(QWidget* parent) : QScrollArea(parent) {}
  // Wrapped titles make the list taller as it gets narrower, so the height is asked for the
  // viewport's width, taken as at least 200 because the viewport may still be tiny before the
  // first layout. In a window 800 high the cap is 360: a list of 250 gets 250, one of 500 gets 360
  // and scrolls.
  QSize sizeHint() const override {
    const QWidget* list = widget();
    const int width = std::max(viewport()->width(), 200);
    const int listHeight =
        list == nullptr ? 0 : (list->hasHeightForWidth() ? list->heightForWidth(width) : list->sizeHint().height());
    const int cap = static_cast<int>(screenHeightOf(this) * kListHeightShare);
    return QSize(QScrollArea::sizeHint().width(), std::min(listHeight, cap));
  }
};

}  // namespace

BackgroundWorkTexts backgroundWorkTextsOf(const QWidget* context) {
  const orvane::l10n::viviz::Messages viviz(*appMessagesOf(context));
  const orvane::l10n::cards::Messages cards(*appLocalizationsOf(context));
  // Filled by position: the order must match the fields of BackgroundWorkTexts. All six are
  // strings, so a swapped pair would still compile.
  return {qStr(viviz.bgwSheetTitle()),     qStr(viviz.bgwEmpty()),  qStr(viviz.bgwStateFinished()),
          qStr(cards.textFailed()),        qStr(viviz.bgwStateCanceled()), qStr(cards.actionCancel())};
}

// Keeps a copy of the entry and never refreshes it; a changed activity gets a new row from
// BackgroundWorkSheet::rebuild().
BackgroundWorkRow::BackgroundWorkRow(const BackgroundWorkEntry& entry, const BackgroundWorkTexts& texts,
                                     BackgroundWorkCentre& centre, QWidget* parent)
    : QWidget(parent), entry_(entry) {
  setObjectName(QStringLiteral("bgw-row"));
  const auto& colors = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(12);
  auto* iconBox = new QWidget(this);
  // Two pixels taller than the icon, which sits at y = 2, so that the icon starts slightly below
  // the top of the title's first line.
  iconBox->setFixedSize(20, 22);
  QLabel* icon = iconLabel(stateIcon(entry.state), 20, stateColor(colors, entry.state), iconBox);
  icon->setObjectName(QStringLiteral("bgw-state-icon"));
  icon->setGeometry(0, 2, 20, 20);
  row->addWidget(iconBox, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QLabel* title = textLabel(qStr(entry.title), 14, 700, colors.text, this);
  title->setObjectName(QStringLiteral("bgw-row-title"));
  title->setWordWrap(true);
  // Room for two wrapped lines; a longer title is cut off there.
  title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * 2);
  column->addWidget(title);
  column->addSpacing(3);
  second_ = textLabel(stateLine(texts, entry), 13, 400, colors.dimText, this);
  second_->setObjectName(QStringLiteral("bgw-row-state"));
  second_->setWordWrap(true);
  column->addWidget(second_);
  if (entry.state == BackgroundWorkState::running) {
    column->addSpacing(8);
    column->addWidget(new BackgroundWorkProgressLine(entry.progress, 3, 0.6, this));
  }
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(8);
  body->addLayout(column, 1);
  if (entry.cancellable) {
    auto* cancel = new ActivityCancelButton(entry.id, centre, this);
    cancel->setToolTip(texts.cancel);
    body->addWidget(cancel, 0, Qt::AlignVCenter);
  }
  row->addLayout(body, 1);
}

BackgroundWorkSheet::BackgroundWorkSheet(std::set<BackgroundWorkOwner> owners, BackgroundWorkTexts texts,
                                         BackgroundWorkCentre& centre, QWidget* parent)
    : QWidget(parent), owners_(std::move(owners)), texts_(std::move(texts)), centre_(centre) {
  setObjectName(QStringLiteral("bgw-sheet"));
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 18, 18, 18);
  column->setSpacing(0);
  QLabel* title =
      textLabel(texts_.title, 18, 700, colors.text, this);
  title->setObjectName(QStringLiteral("bgw-sheet-title"));
  column->addWidget(title);
  column->addSpacing(12);
  scroll_ = new ListScroll(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Fixed makes the layout use ListScroll::sizeHint() as the exact height; the stretch added below
  // takes whatever is left.
  scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_);
  column->addStretch(1);
  // The scroller must exist by now, because rebuild() hands its list to it. The first call fills
  // the sheet without waiting for a notification.
  listening_ = centre_.addListener([this] { rebuild(); });
  rebuild();
}

// Children are kept in the order they were created, so the rows come back in the order of the
// entries; the cast skips the layout, the dividers and the empty note. The pointers are valid only
// until the next rebuild().
std::vector<BackgroundWorkRow*> BackgroundWorkSheet::rows() const {
  std::vector<BackgroundWorkRow*> found;
  if (list_ == nullptr) return found;
  for (QObject* child : list_->children()) {
    if (auto* row = dynamic_cast<BackgroundWorkRow*>(child)) found.push_back(row);
  }
  return found;
}

void BackgroundWorkSheet::rebuild() {
  const auto& colors = Theme::of(this).colors();
  const std::vector<BackgroundWorkEntry> entries = activitiesOfOwners(visibleActivities(centre_), owners_);
  list_ = new QWidget;
  list_->setAutoFillBackground(false);
  list_->setAttribute(Qt::WA_TranslucentBackground);
  auto* rows = new QVBoxLayout(list_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  // The old note belongs to the list about to be replaced; clearing the pointer keeps emptyNote()
  // null when rows follow.
  empty_ = nullptr;
  if (entries.empty()) {
    empty_ = textLabel(texts_.empty, 14, 400, colors.dimText, list_);
    empty_->setObjectName(QStringLiteral("bgw-empty"));
    empty_->setContentsMargins(0, 20, 0, 20);
    empty_->setWordWrap(true);
    rows->addWidget(empty_);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Dividers go between rows only: three entries get two.
    if (i > 0) {
      auto* divider = new QFrame(list_);
      divider->setFixedHeight(1);
      divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name(QColor::HexArgb)));
      rows->addWidget(divider);
    }
    rows->addWidget(new BackgroundWorkRow(entries[i], texts_, centre_, list_));
  }
  // The list is complete at this point, as QScrollArea needs the widget's layout to be in place
  // before it is set. The scroller becomes its owner.
  scroll_->setWidget(list_);  // deletes the list before
  // The height hint depends on the new list, so the layout has to ask for it again.
  scroll_->updateGeometry();
}

QCoro::Task<nlohmann::json> showBackgroundWorkSheet(const QWidget* context, std::set<BackgroundWorkOwner> owners,
                                                    BackgroundWorkCentre& centre) {
  // The texts are read here, at the call, while the sheet itself is built later by the factory.
  // The centre is captured by reference and must outlive the sheet; owners and texts are copied
  // into it.
  return showAppModalSheet([owners = std::move(owners), texts = backgroundWorkTextsOf(context), &centre]() -> QWidget* {
    return new BackgroundWorkSheet(owners, texts, centre);
  }, context);
}

}  // namespace orvane::common::widgets
