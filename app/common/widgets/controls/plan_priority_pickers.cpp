/*
 * Lets the user see and change a priority, either through a row of stars or through a list in a
 * bottom sheet. The star row and the list report a choice through a callback and do not change
 * their own state; the owner passes a new value back to the star row with setPriority. Texts come
 * from the message lookup and are set when the widgets are styled or shown, not in their
 * constructors. In the sheet, a row's click closes it with the row's priority as the result, which
 * the awaiting coroutine turns into an optional.
 */
#include "common/widgets/controls/plan_priority_pickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

constexpr double kStarFactor = 1.85;
constexpr double kLabelFactor = 0.72;
// Used twice in restyle, for the label's maximum height and for cutting its text, so that the two
// limits agree.
constexpr int kLabelLines = 4;
constexpr int kBadgeSlot = 48;

QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

QString planPriorityLabel(const QWidget* context, int priority) {
  return viewMessage(context, priorityLabelKey(priority));
}

QColor planPriorityColor(const QWidget* context, int priority) {
  const auto& colors = Theme::of(context).colors();
  // Values above 3 share the top colour, and negative ones fall through to dimText like 0.
  if (priority >= 3) return colors.statusGood;
  if (priority == 2) return colors.statusCaution;
  return colors.dimText;
}

PlanPriorityStars::PlanPriorityStars(int priority, std::function<void(int)> onChange, QWidget* parent)
    : QWidget(parent), priority_(priority), onChange_(std::move(onChange)) {
  setObjectName(QStringLiteral("planPriorityStars"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (int n = 1; n <= 3; ++n) {
    auto* star = new QToolButton(this);
    star->setObjectName(QStringLiteral("planPriorityStar%1").arg(n));
    star->setAutoRaise(true);
    star->setCursor(Qt::PointingHandCursor);
    // Tapping the lit top star clears the priority.
    connect(star, &QToolButton::clicked, this, [this, n] {
      // Reads priority_ at the time of the click, so the clearing rule follows later setPriority
      // calls. With priority 2, star 2 reports 0, star 1 reports 1 and star 3 reports 3. The stars
      // do not change until the owner answers with setPriority.
      if (onChange_) onChange_(n == priority_ ? 0 : n);
    });
    stars_.push_back(star);
    row->addWidget(star);
  }
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("planPriorityLabel"));
  label_->setWordWrap(true);
  row->addSpacing(6);
  row->addWidget(label_, 1);
  Theme::repaintOnChange(this, [this] { restyle(); });
}

void PlanPriorityStars::setPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  restyle();
}

void PlanPriorityStars::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  restyle();
}

// Brings icons, tooltips, fonts, colours and the label text in line with the current priority and
// theme. It is the one place that does so, and it runs on show, on a changed priority and as the
// theme change callback.
void PlanPriorityStars::restyle() {
  const Theme& theme = Theme::of(this);
  const int starSize = static_cast<int>(theme.textSize(kStarFactor) + 0.5);
  const QColor lit = planPriorityColor(this, priority_);
  for (int n = 1; n <= 3; ++n) {
    QToolButton* star = stars_[static_cast<std::size_t>(n - 1)];
    // With priority 2, stars 1 and 2 are filled in the priority's colour and star 3 is a dimmed
    // outline.
    const bool filled = priority_ >= n;
    star->setIcon(platform::ui::materialQIcon(filled ? "star" : "star_border",
                                              filled ? lit : theme.colors().dimText, starSize));
    star->setIconSize(QSize(starSize, starSize));
    star->setProperty("filled", filled);
    // The tooltip names the star's own priority, not the current one.
    star->setToolTip(planPriorityLabel(this, n));
  }
  QFont font = theme.font(kLabelFactor);
  label_->setFont(font);
  const QColor colour = priority_ == 0 ? theme.colors().dimText : theme.colors().text;
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colour)));
  label_->setMaximumHeight(QFontMetrics(font).lineSpacing() * kLabelLines);
  const QString text = planPriorityLabel(this, priority_);
  // At most four lines: a longer text is cut with an ellipsis.
  const int width = std::max(label_->width(), 120);
  const QFontMetrics metrics(font);
  QString shown = text;
  // Each pass makes the text one character shorter: "abcdef" becomes "abcd…", and the next pass
  // removes that ellipsis with the d before it, giving "abc…". The size test ends the loop when
  // only the ellipsis is left.
  while (shown.size() > 1 &&
         metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown).height() >
             metrics.lineSpacing() * kLabelLines) {
    shown.chop(2);
    shown += QChar(0x2026);
  }
  label_->setText(shown);
  // The full text is offered as a tooltip only when the label shows a cut one.
  label_->setToolTip(shown == text ? QString() : text);
}

PlanPriorityRow::PlanPriorityRow(int priority, bool selected, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), priority_(priority), selected_(selected) {
  setObjectName(QStringLiteral("planPriorityRow%1").arg(priority));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  auto* slot = new QWidget(this);
  // The fixed width keeps the labels of all rows aligned, whatever the size of the badge.
  slot->setFixedWidth(kBadgeSlot);
  auto* slotLayout = new QHBoxLayout(slot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  slotLayout->addWidget(new PriorityStars(priority, slot), 0, Qt::AlignCenter);
  row->addWidget(slot);
  label_ = new QLabel(this);
  // The label and the check let mouse events through, so that a press on them reaches the button.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label_, 1);
  check_ = new QLabel(this);
  check_->setAttribute(Qt::WA_TransparentForMouseEvents);
  check_->setVisible(selected_);
  row->addWidget(check_);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  Theme::repaintOnChange(this);
}

void PlanPriorityRow::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  const Theme& theme = Theme::of(this);
  label_->setText(planPriorityLabel(this, priority_));
  label_->setFont(theme.font(1.0, selected_ ? 600 : 400));
  label_->setStyleSheet(
      QStringLiteral("color: %1;").arg(colourCss(selected_ ? theme.colors().accent : theme.colors().text)));
  // An unselected row keeps its check hidden, so it needs no pixmap.
  if (selected_) check_->setPixmap(platform::ui::materialQIcon("check", theme.colors().accent, 20).pixmap(20, 20));
}

// QAbstractButton leaves painting to its subclasses. Only the wash is drawn here, stronger while
// pressed than on hover; the child widgets paint themselves.
void PlanPriorityRow::paintEvent(QPaintEvent*) {
  if (!underMouse() && !isDown()) return;
  QPainter painter(this);
  QColor wash = Theme::of(this).colors().text;
  wash.setAlphaF(isDown() ? 0.10 : 0.05);
  painter.fillRect(rect(), wash);
}

PlanPriorityList::PlanPriorityList(int priority, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("planPriorityList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(0);
  title_ = new QLabel(this);
  QLabel* title = title_;
  title->setObjectName(QStringLiteral("planPriorityTitle"));
  title->setContentsMargins(16, 4, 16, 8);
  title->setFont(Theme::of(this).font(1.15, 700));
  column->addWidget(title);
  // The rows share one callback object instead of each holding a copy, so any state inside it is
  // common to them.
  auto pick = std::make_shared<std::function<void(int)>>(std::move(onPick));
  for (int p = 3; p >= 0; --p) {
    auto* row = new PlanPriorityRow(p, p == priority, [pick, p] {
      if (*pick) (*pick)(p);
    }, this);
    rows_.push_back(row);
    column->addWidget(row);
  }
}

void PlanPriorityList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  title_->setText(viewMessage(this, "plan_priority"));
}

QCoro::Task<std::optional<int>> showPlanPriorityList(const QWidget* context, int priority) {
  const nlohmann::json result = co_await showAppBottomSheet(context, [priority]() -> QWidget* {
    // The list gets an empty callback, which its rows check for before calling. The clicks are
    // connected separately because closing the sheet needs the row itself.
    auto* list = new PlanPriorityList(priority, {});
    // The row's tap closes the sheet with its priority.
    for (PlanPriorityRow* row : list->rows()) {
      QObject::connect(row, &QAbstractButton::clicked, row,
                       [row] { closeSheetOrPop(row, nlohmann::json(row->priority())); });
    }
    return list;
  });
  // A result that is not an integer means that nothing was picked. Callers must tell this from 0,
  // which is a real choice that clears the priority.
  if (!result.is_number_integer()) co_return std::nullopt;
  co_return result.get<int>();
}

}  // namespace orvane::common::widgets
