/*
 * Shows a list of options in a bottom sheet and reports the index of the row clicked.
 * showChoiceSheetRows works out a height limit and packs rows, selection and callback into a
 * builder that puts a ChoiceListView inside a ChoiceSheetPage; a presenter from the style, or else
 * the standard modal sheet, receives that builder. The list paints its rows itself, and hit
 * testing, scrolling and painting share the row offsets in tops_, so a change to a row's height
 * has to go through measure(). A press and a release on the same row close the sheet and then call
 * back.
 */
#include "common/widgets/sheets/choice_sheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/plan_priority_pickers.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr int kHeaderAllowance = 52;  // what the header takes of the sheet's height
constexpr int kBottomGap = 8;

// An empty subtitle counts as one line too, so callers test for emptiness before adding its
// height.
int subtitleLineCount(const ChoiceRow& row) { return static_cast<int>(row.subtitle.count('\n')) + 1; }
// Right inset and size add up to 52, the header's right margin, so a long title wraps before it
// reaches the button. Change them together.
constexpr int kCloseTop = 13;
constexpr int kCloseRight = 20;
constexpr int kCloseSize = 32;

// The compact close button over the sheet's top-right corner.
class CornerCloseButton : public QWidget {
 public:
  explicit CornerCloseButton(QWidget* parent) : QWidget(parent) {
    setFixedSize(kCloseSize, kCloseSize);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("close"));
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    if (underMouse()) {
      QColor ink = colors.text;
      ink.setAlphaF(0.10);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawEllipse(QRectF(rect()));
    }
    platform::ui::paintMaterialIcon(p, QRectF(rect()), "close", colors.dimText, 20);
  }
  // The hover disc is drawn from underMouse(), so entering and leaving both need a repaint.
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }
  // Accepting the press keeps it from passing on to the parent widgets.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) closeSheetOrPop(this);
  }
};

// Header, list and the gap below, with the corner close button on top.
class ChoiceSheetPage : public QWidget {
 public:
  ChoiceSheetPage(const QString& title, ChoiceListView* list, int maxHeight, bool closeButton) : list_(list) {
    const Theme& theme = Theme::application();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kBottomGap);
    column->setSpacing(0);
    auto* header = new QLabel(title);
    header->setObjectName(QStringLiteral("title"));
    header->setFont(theme.font(1.15, 700));
    header->setContentsMargins(20, 18, 52, 8);
    header->setWordWrap(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::WindowText, theme.colors().text);
    header->setPalette(palette);
    column->addWidget(header);
    if (list_->rowCount() > 0) {
      // With a limit of 720 the list may take 720 - 52 - 8 = 660 and scrolls beyond that. A limit
      // below 60 would turn negative, hence the floor of 0.
      list_->setMaximumHeight(std::max(0, maxHeight - kHeaderAllowance - kBottomGap));
      column->addWidget(list_, 1);
    } else {
      // An empty list is left out of the layout but still becomes a child, so it is destroyed with
      // the page.
      list_->setParent(this);
      list_->hide();
    }
    if (closeButton) {
      // The button stands outside the layout and overlaps the header, so resizeEvent has to place
      // it: at a width of 400 its left edge is 400 - 20 - 32 = 348.
      close_ = new CornerCloseButton(this);
      close_->raise();
    }
    setMaximumHeight(maxHeight);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (close_ != nullptr) close_->move(width() - kCloseRight - kCloseSize, kCloseTop);
  }

 private:
  ChoiceListView* list_;
  QWidget* close_ = nullptr;
};

}  // namespace

ChoiceListView::ChoiceListView(std::vector<ChoiceRow> rows, std::optional<int> selected,
                               std::function<void(int)> onChoose, QWidget* parent)
    : QAbstractScrollArea(parent), rows_(std::move(rows)), onChoose_(std::move(onChoose)) {
  // An index outside the rows is dropped here, so later code can use *selected_ as a row index
  // without checking it again.
  if (selected && *selected >= 0 && *selected < rowCount()) selected_ = selected;
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("choices"));
  useThinScrollBars(this);
  // Row heights come from the theme's fonts, so a theme change needs new offsets before the
  // repaint.
  Theme::repaintOnChange(viewport(), [this] {
    measure();
    viewport()->update();
  });
  measure();
}

// Fills tops_ with one entry more than there are rows: each row's top, then the total height. With
// a label height of 20 and a subtitle line of 14, a two-line subtitle makes the row 26 + (20 + 2 +
// 28) = 76, and a row with a label alone 26 + 32 = 58, since the mark box sets the minimum; tops_
// is then {0, 76, 134}.
void ChoiceListView::measure() {
  const Theme& theme = Theme::of(this);
  const int labelHeight = QFontMetrics(theme.font(1.15, 700)).height();
  const int subtitleHeight = QFontMetrics(theme.font(0.85)).height();
  tops_.assign(1, 0);
  for (const ChoiceRow& row : rows_) {
    int text = labelHeight;
    if (!row.subtitle.isEmpty()) text += 2 + subtitleHeight * subtitleLineCount(row);
    tops_.push_back(tops_.back() + 2 * kPadY + std::max(text, kMarkBox));
  }
  // The range ends at 0 when everything fits. It depends on the viewport height as well as on the
  // rows, which is why a resize measures again.
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewport()->height()));
  updateGeometry();
}

void ChoiceListView::setSubtitle(int index, QString subtitle) {
  if (index < 0 || index >= rowCount()) return;
  rows_[static_cast<std::size_t>(index)].subtitle = std::move(subtitle);
  measure();
  viewport()->update();
}

int ChoiceListView::scrollOffset() const { return verticalScrollBar()->value(); }

// Asks for the full content height; the page's maximum height is what makes a long list scroll.
QSize ChoiceListView::sizeHint() const { return {360, contentHeight()}; }

// Finds the row at viewport position y, or -1. The first top greater than the content position
// belongs to the row after the one wanted: with tops_ {0, 76, 134}, 75 gives row 0, 76 gives row
// 1, and 134 gives index 2, which is past the last row and becomes -1.
int ChoiceListView::rowAt(int y) const {
  const int content = y + scrollOffset();
  const auto it = std::upper_bound(tops_.begin(), tops_.end(), content);
  const int index = static_cast<int>(it - tops_.begin()) - 1;
  return index >= 0 && index < rowCount() ? index : -1;
}

// Runs once, at the first usable size, so later resizes do not undo the user's scrolling. With ten
// rows of 58 in a viewport of 300, row 7 has its centre at 435; 435 - 150 = 285 is clamped to the
// maximum of 580 - 300 = 280.
void ChoiceListView::revealSelected() {
  if (revealed_ || !selected_ || viewport()->height() <= 0) return;
  revealed_ = true;
  const int centre = rowTop(*selected_) + rowHeight(*selected_) / 2;
  verticalScrollBar()->setValue(std::clamp(centre - viewport()->height() / 2, 0, verticalScrollBar()->maximum()));
}

void ChoiceListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Measuring comes first because revealSelected() clamps to the scroll range set there.
  measure();
  revealSelected();
}

void ChoiceListView::paintEvent(QPaintEvent* event) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  const QFont leadingFont = theme.font(0.85);
  const QFont subtitleFont = theme.font(0.85);
  const QFont labelFont = theme.font(1.15, 600);
  const QFont selectedFont = theme.font(1.15, 700);
  const int offset = scrollOffset();
  const QRect dirty = event->rect();
  // rowAt() gives -1 when the dirty area starts below the last row or the list is empty; painting
  // then starts from row 0.
  const int first = std::max(0, rowAt(dirty.top()));
  int last = first;
  for (int i = first; i < rowCount() && rowTop(i) - offset <= dirty.bottom(); ++i) {
    last = i + 1;
    const QRect row(0, rowTop(i) - offset, viewport()->width(), rowHeight(i));
    // An empty selection compares unequal to every index, so no row is marked.
    const bool isSelected = selected_ == i;
    if (i == hovered_ || i == pressed_) {
      QColor ink = colors.text;
      ink.setAlphaF(i == pressed_ ? 0.10 : 0.05);
      p.fillRect(row, ink);
    }
    int x = row.left() + kPadX;
    // Right edge for the text. QRect::right() is one less than the true edge, hence the + 1: at a
    // width of 360 this is 360 - 20 - 32 - 12 = 296, and the mark box starts at 308.
    const int right = row.right() + 1 - kPadX - kMarkBox - kGap;
    const ChoiceRow& r = rows_[static_cast<std::size_t>(i)];
    if (!r.leading.isEmpty()) {
      p.setFont(leadingFont);
      p.setPen(colors.dimText);
      // The minimum width lines up the labels of rows with short leading texts; a longer text
      // pushes its own label to the right.
      const int w = std::max(kLeadingMinWidth, QFontMetrics(leadingFont).horizontalAdvance(r.leading));
      p.drawText(QRect(x, row.top(), w, row.height()), Qt::AlignLeft | Qt::AlignVCenter, r.leading);
      x += w + kGap;
    }
    if (!r.icon.isEmpty()) {
      const QRectF box(x, row.top() + (row.height() - kRowIcon) / 2.0, kRowIcon, kRowIcon);
      platform::ui::paintMaterialIcon(p, box, r.icon.toStdString(), r.iconColour.isValid() ? r.iconColour : colors.dimText,
                                      kRowIcon);
      x += kRowIcon + kGap;
    }
    int labelRight = right;
    if (r.priorityBadge >= 1) {
      // The badge's stars in the priority's colour, before the mark.
      const QColor colour = planPriorityColor(this, r.priorityBadge);
      // Two stars move the label's edge from 296 to 296 - 28 - 12 = 256, and the stars start at
      // 268 and 282, ending at 296.
      const int stars = std::min(r.priorityBadge, 3);
      labelRight -= stars * kBadgeStar + kGap;
      for (int s = 0; s < stars; ++s) {
        const QRectF star(labelRight + kGap + s * kBadgeStar, row.top() + (row.height() - kBadgeStar) / 2.0,
                          kBadgeStar, kBadgeStar);
        platform::ui::paintMaterialIcon(p, star, "star", colour, kBadgeStar);
      }
    }
    const QFont& font = isSelected ? selectedFont : labelFont;
    const QFontMetrics labelMetrics(font);
    const int textWidth = std::max(0, labelRight - x);
    int textHeight = labelMetrics.height();
    // Adds up the same parts as measure(); the two must stay in step, or the text no longer fits
    // the row it is centred in.
    if (!r.subtitle.isEmpty()) textHeight += 2 + QFontMetrics(subtitleFont).height() * subtitleLineCount(r);
    int y = row.top() + (row.height() - textHeight) / 2;
    p.setFont(font);
    p.setPen(isSelected ? colors.accent : colors.text);
    p.drawText(QRect(x, y, textWidth, labelMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               labelMetrics.elidedText(r.label, Qt::ElideRight, textWidth));
    if (!r.subtitle.isEmpty()) {
      y += labelMetrics.height() + 2;
      p.setFont(subtitleFont);
      p.setPen(colors.dimText);
      const QFontMetrics subtitleMetrics(subtitleFont);
      // Each line is elided by itself, so one long line does not cut off those below it.
      for (const QString& line : r.subtitle.split('\n')) {
        p.drawText(QRect(x, y, textWidth, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(line, Qt::ElideRight, textWidth));
        y += subtitleMetrics.height();
      }
    }
    const QRectF mark(row.right() + 1 - kPadX - kMarkBox, row.top() + (row.height() - kMarkBox) / 2.0, kMarkBox,
                      kMarkBox);
    platform::ui::paintMaterialIcon(p, mark, isSelected ? "check_circle" : "radio_button_unchecked",
                                    isSelected ? colors.accent : colors.dimText, kMarkIcon);
  }
  painted_ = {first, last};
}

void ChoiceListView::mouseMoveEvent(QMouseEvent* event) {
  const int row = rowAt(static_cast<int>(event->position().y()));
  if (row != hovered_) {
    hovered_ = row;
    viewport()->update();
  }
}

void ChoiceListView::mousePressEvent(QMouseEvent* event) {
  pressed_ = rowAt(static_cast<int>(event->position().y()));
  viewport()->update();
  event->accept();
}

void ChoiceListView::mouseReleaseEvent(QMouseEvent* event) {
  const int row = rowAt(static_cast<int>(event->position().y()));
  // The press is cleared before the test, so a release on another row also removes the pressed
  // tint.
  const int pressed = std::exchange(pressed_, -1);
  viewport()->update();
  if (row < 0 || row != pressed) return;
  // The sheet closes first; then the choice is reported.
  closeSheetOrPop(this);
  if (onChoose_) onChoose_(row);
}

void ChoiceListView::leaveEvent(QEvent* event) {
  QAbstractScrollArea::leaveEvent(event);
  hovered_ = -1;
  viewport()->update();
}

QCoro::Task<nlohmann::json> showChoiceSheetRows(const QWidget* context, std::optional<int> selected,
                                                std::vector<ChoiceRow> rows, std::function<void(int)> onChoose,
                                                const QString& title, ChoiceSheetStyle style) {
  // This is the height of the window holding the context. At 900 and a factor of 0.8 the sheet may
  // be 720 high.
  const int screenHeight = context != nullptr ? context->window()->height() : 0;
  const int maxHeight = static_cast<int>(std::floor(style.heightFactor * screenHeight));
  const bool closeButton = !style.dragHandle && !style.hideCloseButton;
  // Everything is captured by value because the builder can run after this function has returned.
  // The list gets copies of the rows and the callback, and the page adopts the list.
  auto build = [=, rows = std::move(rows), onChoose = std::move(onChoose)]() -> QWidget* {
    auto* list = new ChoiceListView(rows, selected, onChoose);
    if (style.alwaysShowThumb) list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return new ChoiceSheetPage(title, list, maxHeight, closeButton);
  };
  // A presenter gets the same content, but the shape, background and drag handle options below do
  // not reach it.
  if (style.presenter) return style.presenter(context, std::move(build));
  AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  options.background = Theme::of(context).colors().background;
  // Without scroll control the sheet would stop at 9/16 of the height, below the default factor of
  // 0.8.
  options.scrollControlled = true;
  options.showDragHandle = style.dragHandle;
  return showAppModalSheet(std::move(build), context, std::move(options));
}

}  // namespace orvane::common::widgets
