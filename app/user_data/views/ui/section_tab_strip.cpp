/*
 * Draws the section tabs, tells a tap from a drag, and carries a drag through to the reorder call.
 * The pressed SectionTab feeds its mouse events to its recognizer; once that starts a drag, the
 * tab reports to the strip through beginDrag, dragMoved and dragEnded, in global positions. The
 * strip keeps what concerns more than one tab: the dragged index, the hovered tab and the floating
 * image. Sizing and painting share one font and one way of breaking lines, so the title fits the
 * box computed for it.
 */
#include "user_data/views/ui/section_tab_strip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextLayout>
#include <cmath>

#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 3;
constexpr int kTabSpacing = 4;

QFont tabFont(const QWidget* view) { return platform::ui::Theme::of(view).font(0.6, 600); }

// `text` broken into lines of at most `width`, the second of two cut with an
// ellipsis when more would follow.
QStringList twoLines(const QString& text, const QFont& font, double width) {
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The second line takes all the remaining text, not just what the layout would fit, so that
    // elidedText can see whether it is too wide and needs the ellipsis.
    if (lines.size() == 1) {
      lines << metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

double skewOffset(double height) { return std::abs(std::tan(SectionTab::kSkew)) * height; }

}  // namespace

HoldOrMoveDragRecognizer::HoldOrMoveDragRecognizer(Starter onDragStart, QObject* parent)
    : QObject(parent), onDragStart_(std::move(onDragStart)) {
  timer_.setSingleShot(true);
  timer_.setInterval(HoldOrMovePointerState::kHoldMilliseconds);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (state_) state_->timerFired();
  });
}

void HoldOrMoveDragRecognizer::pointerDown(QPointF position) {
  down_ = position;
  // Each press gets a new state, so nothing of an earlier hold or drag carries over.
  state_ = std::make_unique<HoldOrMovePointerState>(
      position.x(), position.y(),
      // Nothing else competes for a press on a tab: its claim is accepted at once.
      [this] {
        if (state_) state_->accepted(onDragStart_);
      },
      [this] { timer_.stop(); });
  timer_.start();
}

void HoldOrMoveDragRecognizer::pointerMoved(QPointF position) {
  if (!state_) return;
  const QPointF moved = position - down_;
  // The distance is measured straight from the press point, not from the last event, so slow
  // movement adds up: 6 right and 8 down give 10.
  state_->pointerMoved(std::hypot(moved.x(), moved.y()), QGuiApplication::styleHints()->startDragDistance());
}

void HoldOrMoveDragRecognizer::pointerUp() {
  timer_.stop();
  // Without a state dragging() is false, and later moves are ignored until the next press.
  state_.reset();
}

SectionTab::SectionTab(int index, QString title, std::function<void()> onTap, bool draggable, SectionTabStrip* strip,
                       QWidget* parent)
    : QWidget(parent), index_(index), title_(std::move(title)), onTap_(std::move(onTap)), draggable_(draggable),
      strip_(strip) {
  setObjectName(QStringLiteral("sectionTab"));
  setToolTip(title_);
  setAccessibleName(title_);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (draggable_) {
    // Exists only for draggable tabs; the mouse handlers take a null recognizer to mean that a
    // press can only be a tap.
    recognizer_ = new HoldOrMoveDragRecognizer(
        [this](double x, double y) {
          if (strip_) strip_->beginDrag(index_, mapToGlobal(QPointF(x, y)).toPoint());
        },
        this);
  }
}

QString SectionTab::shownTitle() const {
  return twoLines(title_, tabFont(this), kMaxWidth - 2 * kPaddingX).join(QLatin1Char('\n'));
}

QSize SectionTab::sizeHint() const {
  const QFontMetricsF metrics(tabFont(this));
  const QStringList lines = shownTitle().split(QLatin1Char('\n'));
  double textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  // The 108 limit covers title and padding; the slant is added after it. A one-line title 50.2
  // wide in a 22-high tab gives 51 + 16 = 67, plus 4 for the slant: 71 x 22.
  const int height = std::max(kMinHeight, static_cast<int>(std::ceil(lines.size() * metrics.height())) + 2 * kPaddingY);
  const int width = std::min(kMaxWidth, static_cast<int>(std::ceil(textWidth)) + 2 * kPaddingX);
  return {width + static_cast<int>(std::ceil(skewOffset(height))), height};
}

void SectionTab::setDropHovered(bool hovered) {
  if (dropHovered_ == hovered) return;
  dropHovered_ = hovered;
  update();
}

void SectionTab::setDragPlaceholder(bool placeholder) {
  if (placeholder_ == placeholder) return;
  placeholder_ = placeholder;
  update();
}

QPixmap SectionTab::faceImage(double opacity) const {
  const qreal ratio = devicePixelRatioF();
  // Allocated in device pixels but painted in logical ones, so the drag image stays sharp on
  // high-density screens.
  QPixmap image(size() * ratio);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintFace(painter, opacity);
  return image;
}

void SectionTab::paintFace(QPainter& painter, double opacity) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const double h = height();
  const double offset = skewOffset(h);
  // Skewed along x: the top edge leans right of the bottom edge.
  QTransform skew(1, 0, std::tan(kSkew), 1, offset, 0);
  painter.save();
  // Maps x to x + y * tan(kSkew) + offset: at height 22 the top edge moves right by 3.55 and the
  // bottom edge by 0, which keeps the face inside the widget.
  painter.setTransform(skew, true);
  // The half-pixel inset keeps the 1 px border from being cut off at the widget's edge.
  const QRectF face(0.5, 0.5, width() - offset - 1, h - 1);
  painter.setPen(QPen(dropHovered_ ? colors.accent : colors.border, dropHovered_ ? 2 : 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRect(face);
  // Drops the skew before the title is drawn, so the text stands upright.
  painter.restore();
  painter.setPen(colors.text);
  painter.setFont(tabFont(this));
  painter.drawText(QRectF(offset / 2, 0, width() - offset, h), Qt::AlignCenter, shownTitle());
}

bool SectionTab::event(QEvent* event) {
  // Holding a draggable tab starts a drag; its tooltip waits to be asked for
  // (What's This), so that it does not cover the drag.
  if (event->type() == QEvent::ToolTip && draggable_) {
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void SectionTab::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  paintFace(painter, placeholder_ ? 0.3 : 1.0);
}

void SectionTab::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  if (recognizer_) recognizer_->pointerDown(event->position());
  event->accept();
}

void SectionTab::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  if (recognizer_) {
    recognizer_->pointerMoved(event->position());
    // Asked after the recognizer has seen the move, so the move that starts a drag can already
    // place the image and the hover frame.
    if (recognizer_->dragging() && strip_) strip_->dragMoved(event->globalPosition().toPoint());
  }
  event->accept();
}

void SectionTab::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  // Must be read before pointerUp, which discards the state and would make every drag look like a
  // tap.
  const bool dragged = recognizer_ && recognizer_->dragging();
  if (recognizer_) recognizer_->pointerUp();
  event->accept();
  if (dragged) {
    if (strip_) strip_->dragEnded(event->globalPosition().toPoint());
    return;
  }
  // Releasing outside the tab cancels the tap.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

SectionTabStrip::SectionTabStrip(std::vector<QString> titles, std::function<void(int)> onSectionTap,
                                 std::function<void(int, int)> onReorder, QWidget* parent)
    : QWidget(parent), onReorder_(std::move(onReorder)) {
  setObjectName(QStringLiteral("sectionTabStrip"));
  // No layout and no tabs are made here; tabs_ stays empty, so beginDrag rejects any index.
  if (titles.empty()) {
    setFixedHeight(0);
    return;
  }
  auto* layout = new common::WrapLayout(this, kTabSpacing, kTabSpacing);
  layout->setContentsMargins(0, 0, 0, 0);
  const bool draggable = static_cast<bool>(onReorder_);
  // A tab's index equals its place in tabs_; beginDrag and dragEnded look tabs up by it. The tabs
  // are children of the strip, which owns them through Qt.
  for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
    auto* tab = new SectionTab(
        i, titles[static_cast<std::size_t>(i)], [onSectionTap, i] { if (onSectionTap) onSectionTap(i); }, draggable,
        this, this);
    tabs_.push_back(tab);
    layout->addWidget(tab);
  }
}

SectionTab* SectionTabStrip::tabAt(QPoint globalPosition) const {
  // Tests geometry rather than asking for the topmost widget, so the drag image under the pointer
  // does not hide the tab. The spacing between tabs belongs to none.
  for (SectionTab* tab : tabs_) {
    if (tab->rect().contains(tab->mapFromGlobal(globalPosition))) return tab;
  }
  return nullptr;
}

void SectionTabStrip::beginDrag(int index, QPoint globalPosition) {
  if (!onReorder_ || index < 0 || index >= static_cast<int>(tabs_.size())) return;
  dragged_ = index;
  SectionTab* source = tabs_[static_cast<std::size_t>(index)];
  source->setDragPlaceholder(true);
  // The image is a child of the window, not of the strip, so it can follow the pointer beyond the
  // strip's edges.
  QWidget* top = window();
  dragImage_ = new QLabel(top);
  dragImage_->setObjectName(QStringLiteral("sectionTabDragImage"));
  dragImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dragImage_->setAttribute(Qt::WA_TranslucentBackground);
  dragImage_->setPixmap(source->faceImage(0.92));
  dragImage_->resize(source->size());
  // Centres the image on the pointer: a 71 x 22 tab is placed 35 left of it and 11 above.
  dragImage_->move(top->mapFromGlobal(globalPosition) - QPoint(source->width() / 2, source->height() / 2));
  dragImage_->show();
  dragImage_->raise();
}

void SectionTabStrip::dragMoved(QPoint globalPosition) {
  if (!dragged_) return;
  if (dragImage_) {
    dragImage_->move(window()->mapFromGlobal(globalPosition) - QPoint(dragImage_->width() / 2, dragImage_->height() / 2));
  }
  SectionTab* over = tabAt(globalPosition);
  // The dragged tab is no target for itself, so it gets no hover frame.
  if (over && !over->acceptsPayload(*dragged_)) over = nullptr;
  if (hovered_ != over) {
    if (hovered_) hovered_->setDropHovered(false);
    hovered_ = over;
    if (hovered_) hovered_->setDropHovered(true);
  }
}

void SectionTabStrip::dragEnded(QPoint globalPosition) {
  if (!dragged_) return;
  const int source = *dragged_;
  // All drag state is cleared before onReorder_ runs, so the handler finds no drag in progress.
  // The index was copied first because the placeholder and the drop still need it.
  dragged_.reset();
  if (hovered_) hovered_->setDropHovered(false);
  hovered_ = nullptr;
  tabs_[static_cast<std::size_t>(source)]->setDragPlaceholder(false);
  if (dragImage_) {
    dragImage_->deleteLater();
    dragImage_ = nullptr;
  }
  // The target comes from the release position, not from the last hovered tab. Dropping tab 0 on
  // tab 2 calls onReorder_(0, 2); dropping it on itself or beside the tabs calls nothing.
  SectionTab* target = tabAt(globalPosition);
  if (target && target->acceptsPayload(source) && onReorder_) onReorder_(source, target->index());
}

}  // namespace orvane::user_data
