/*
 * Shows the steps of a model script as a scrolling list, either as full-width tiles with drag
 * handles or, in source mode, as wrapping chips. A view reads its steps only while it is
 * constructed and changes none of them itself: taps, chip drops and finished reorders go out
 * through the callbacks in its actions. Each view enters a shared list of live stacks, which the
 * static functions search to find and mark the stack under a dragged palette chip. Reordering runs
 * separately, through an event filter on the handles that follows press, move and release.
 */
#include "user_data/model_builder/ui/block_stack_view.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/wrap_layout.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/block_names.h"
#include "user_data/model_builder/ui/builder_bars.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {
namespace {

// Holds non-owning pointers to the stacks between the end of their constructor and their
// destructor. It has no lock, so it belongs to the GUI thread like the widgets in it.
std::vector<BlockStackView*>& liveStacks() {
  static std::vector<BlockStackView*> stacks;
  return stacks;
}

// `base` moved a share of the way towards `towards`.
QColor blended(const QColor& base, const QColor& towards, double share) {
  // Each channel is interpolated on its own: a red of 0.2 moved 0.12 of the way towards 1.0 gives
  // 0.296. Alpha is not passed on, so the result is opaque even when an input is translucent.
  return QColor::fromRgbF(static_cast<float>(base.redF() + (towards.redF() - base.redF()) * share),
                          static_cast<float>(base.greenF() + (towards.greenF() - base.greenF()) * share),
                          static_cast<float>(base.blueF() + (towards.blueF() - base.blueF()) * share));
}

}  // namespace

BlockTile::BlockTile(std::size_t index, const BuilderStep& step, const QString& displayName,
                     std::function<void()> onTap, bool sourceMode, bool selected, QWidget* parent)
    : QPushButton(parent), index_(index), stepId_(step.id), sourceMode_(sourceMode), selected_(selected) {
  setObjectName("builderStepTile");
  setProperty("stepId", step.id);
  setCursor(Qt::PointingHandCursor);
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  // The right margin is smaller with a handle, because the handle's 32 px box already leaves 6 px
  // around its 20 px icon.
  row->setContentsMargins(10, 6, sourceMode ? 12 : 4, 6);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  const QColor iconColour = sourceMode && !selected ? colors.dimText : colors.accent;
  icon->setPixmap(platform::ui::materialQIcon(step.kind->icon, iconColour, 20).pixmap(20));
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  auto* name = new QLabel(displayName, this);
  QFont nameFont = name->font();
  nameFont.setPixelSize(13);
  nameFont.setWeight(QFont::DemiBold);
  name->setFont(nameFont);
  name->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(name);
  auto* line = new QLabel(qs(formatStepLine(step)), this);
  line->setObjectName("builderStepTileLine");
  line->setFont(modelTextFont(12));
  // A chip is as wide as its line; a tile wraps it in its width.
  line->setWordWrap(!sourceMode);
  // Caps the command at two lines of text: with a line spacing of 15 px the label stops at 30 px
  // and anything further is cut off, so a long command can't stretch the tile.
  line->setMaximumHeight(2 * line->fontMetrics().lineSpacing());
  line->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
  line->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(line);
  row->addLayout(texts, 1);
  if (!sourceMode) {
    // Unlike the labels, the handle keeps its mouse events, because the stack's event filter has
    // to see them to run a reorder.
    auto* handle = new QLabel(this);
    handle->setObjectName("builderStepHandle");
    handle->setPixmap(platform::ui::materialQIcon("drag_indicator", colors.dimText, 20).pixmap(20));
    handle->setFixedSize(32, 32);
    handle->setAlignment(Qt::AlignCenter);
    handle->setCursor(Qt::OpenHandCursor);
    row->addWidget(handle);
    handle_ = handle;
  }
  setSizePolicy(sourceMode ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMinimumHeight(44);
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// The button has no text or icon of its own, so the size must come from the layout inside it. The
// floor applies to the height alone: 180x38 becomes 180x44.
QSize BlockTile::sizeHint() const { return layout()->sizeHint().expandedTo(QSize(0, 44)); }

QSize BlockTile::minimumSizeHint() const { return layout()->minimumSize().expandedTo(QSize(0, 44)); }

// Draws the whole button without calling the base class, so the style's own button frame never
// appears. Selection is tested first and so wins over the fainter source mode fill.
void BlockTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QColor fill = colors.surface;
  if (selected_) {
    fill = blended(colors.surface, colors.accent, 0.12);
  } else if (sourceMode_) {
    fill = withAlpha(colors.surface, 0.6);
  }
  painter.setBrush(fill);
  painter.setPen(QPen(selected_ ? withAlpha(colors.accent, 0.7) : colors.border, 1));
  // The half pixel inset centres the 1 px pen inside the widget: at a width of 100 the outline
  // runs from 0.5 to 99.5 and its stroke fills 0 to 100 without being clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

BlockStackView::BlockStackView(std::span<const BuilderStep> steps, bool sourceMode, std::optional<int> highlightedId,
                               BlockStackActions actions, QWidget* parent)
    : QWidget(parent), sourceMode_(sourceMode), actions_(std::move(actions)) {
  setObjectName("blockStackView");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, sourceMode ? 6 : 4, 12, 4);
  column->setSpacing(0);
  if (sourceMode) {
    column->addWidget(new SourceModeBanner(actions_.convertToBlocks, this));
    column->addSpacing(8);
  }
  panel_ = new QWidget(this);
  panel_->setObjectName("blockStackPanel");
  auto* panelColumn = new QVBoxLayout(panel_);
  panelColumn->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(panel_);
  scroll->setObjectName("builderStepList");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  body->setObjectName("builderStepListBody");
  // Both the scroll area and its body must be transparent, or they would cover the panel fill that
  // shows hovering.
  scroll->setStyleSheet(QStringLiteral("QScrollArea,#builderStepListBody{background:transparent;}"));
  panelColumn->addWidget(scroll);
  column->addWidget(panel_, 1);

  if (steps.empty()) {
    auto* centred = new QVBoxLayout(body);
    auto* empty = new QLabel(qs(sourceMode ? texts.mbSourceNoShapes() : texts.mbEmptyStack()), body);
    empty->setObjectName("builderStepListEmpty");
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    QFont font = empty->font();
    font.setPixelSize(13);
    empty->setFont(font);
    empty->setStyleSheet(QStringLiteral("color:%1;").arg(colors.dimText.name()));
    centred->addWidget(empty);
  } else {
    QVBoxLayout* vertical = sourceMode ? nullptr : new QVBoxLayout(body);
    QLayout* list = vertical;
    if (vertical != nullptr) {
      vertical->setSpacing(6);
    } else {
      list = new common::WrapLayout(body, 8, 8);
    }
    list->setContentsMargins(8, 8, 8, 8);
    for (std::size_t index = 0; index < steps.size(); ++index) {
      const BuilderStep& step = steps[index];
      const int id = step.id;
      // Captures the id by value and not the step, since the span belongs to the caller and may be
      // gone by the time of a tap. The page must set the callback for its mode, as it is called
      // without a check.
      std::function<void()> tap = sourceMode ? std::function<void()>([this, id] { actions_.toggleHighlight(id); })
                                             : std::function<void()>([this, id] { actions_.openEditor(id); });
      const QString name = qs(blockDisplayName(*step.kind, *common::appMessagesOf(parent)));
      // The body has no parent until it is given to the scroll area further down, so the tile is
      // built on the view's parent to find the theme and then moved into the body. An empty
      // highlightedId equals no id, which leaves every tile unselected.
      auto* tile = new BlockTile(index, step, name, std::move(tap), sourceMode, highlightedId == id, parent);
      tile->setParent(body);
      if (tile->dragHandle() != nullptr) tile->dragHandle()->installEventFilter(this);
      list->addWidget(tile);
      // Tiles are kept in step order, so a position in this vector is also a step index; the
      // reorder code relies on that.
      tiles_.push_back(tile);
    }
    if (vertical != nullptr) vertical->addStretch();
  }
  scroll->setWidget(body);
  // Stands outside the layouts and is placed by hand in this view's coordinates, so it can lie
  // over the scrolled tiles without moving them.
  indicator_ = new QWidget(this);
  indicator_->setObjectName("builderStepDropLine");
  indicator_->setStyleSheet(QStringLiteral("background:%1;").arg(colors.accent.name()));
  indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
  indicator_->hide();
  // Gives the panel its first style, so it must come after the panel is created.
  setHovering(false);
  liveStacks().push_back(this);
}

// Without this the static functions would go on to use a destroyed view.
BlockStackView::~BlockStackView() { std::erase(liveStacks(), this); }

// The whole view accepts the drop, not just the panel, so a chip released on the margin still
// counts. Hidden stacks are passed over.
BlockStackView* BlockStackView::dropTargetAt(QPoint globalPosition) {
  for (BlockStackView* stack : liveStacks()) {
    if (!stack->sourceMode_ && stack->isVisible() && stack->rect().contains(stack->mapFromGlobal(globalPosition))) {
      return stack;
    }
  }
  return nullptr;
}

// Updates every stack, so moving from one to another clears the old mark in the same call. Without
// a position no stack matches and all marks go.
void BlockStackView::hoverChipAt(std::optional<QPoint> globalPosition) {
  BlockStackView* target = globalPosition ? dropTargetAt(*globalPosition) : nullptr;
  for (BlockStackView* stack : liveStacks()) stack->setHovering(stack == target);
}

void BlockStackView::dropChip(const BlockKind& kind) {
  if (!sourceMode_ && actions_.addBlock) actions_.addBlock(kind);
}

QRect BlockStackView::panelRect() const { return panel_->geometry(); }

void BlockStackView::setHovering(bool hovering) {
  // Skips restyling when nothing changed, as this runs on each hover update. The empty style sheet
  // test lets the constructor's call through although hovering_ is already false.
  if (hovering == hovering_ && panel_->styleSheet().size() > 0) return;
  hovering_ = hovering;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QColor fill = hovering ? withAlpha(colors.accent, 0.1) : withAlpha(colors.surface, 0.4);
  const QColor outline = hovering ? withAlpha(colors.accent, 0.5) : colors.border;
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->setStyleSheet(QStringLiteral("#blockStackPanel{background:%1;border:1px solid %2;border-radius:12px;}")
                            .arg(fill.name(QColor::HexArgb), outline.name(QColor::HexArgb)));
}

// With tile middles at 30, 80 and 130, a y of 100 gives 2; above them all gives 0 and below them
// all gives 3, the number of tiles. Mapping to this view takes scrolling into account. The dragged
// tile is counted too, since it stays in place during the drag.
std::size_t BlockStackView::reorderIndexAt(QPoint position) const {
  std::size_t index = 0;
  for (const BlockTile* tile : tiles_) {
    if (tile->mapTo(this, tile->rect().center()).y() < position.y()) ++index;
  }
  return index;
}

bool BlockStackView::eventFilter(QObject* watched, QEvent* event) {
  const auto tile = std::find_if(tiles_.begin(), tiles_.end(),
                                 [&](const BlockTile* candidate) { return candidate->dragHandle() == watched; });
  if (tile == tiles_.end()) return QWidget::eventFilter(watched, event);
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (mouse == nullptr) return QWidget::eventFilter(watched, event);
  // The event's own position is relative to the small handle, so it goes through global
  // coordinates to reach this view's.
  const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      if (mouse->button() != Qt::LeftButton) return true;
      reordering_ = (*tile)->index();
      // The tile takes ownership of the effect, and setting a null effect on release deletes it.
      auto* lifted = new QGraphicsOpacityEffect(*tile);
      lifted->setOpacity(0.6);
      (*tile)->setGraphicsEffect(lifted);
      return true;
    }
    case QEvent::MouseMove: {
      if (!reordering_) return true;
      // The line where the block would land.
      const std::size_t index = reorderIndexAt(at);
      int y = 0;
      if (index < tiles_.size()) {
        y = tiles_[index]->mapTo(this, QPoint(0, 0)).y() - 3;
      } else if (!tiles_.empty()) {
        y = tiles_.back()->mapTo(this, QPoint(0, tiles_.back()->height())).y() + 2;
      }
      indicator_->setGeometry(panelRect().left() + 8, y, panelRect().width() - 16, 2);
      indicator_->show();
      indicator_->raise();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!reordering_ || mouse->button() != Qt::LeftButton) return true;
      // The drag state is copied and cleared before moveBlock runs, because the page may rebuild
      // the stack in answer to the move.
      const std::size_t from = *reordering_;
      reordering_.reset();
      indicator_->hide();
      (*tile)->setGraphicsEffect(nullptr);
      // This is a gap in the old order, with the dragged block still counted. Of four blocks,
      // dragging block 1 below the last reports a move from 1 to 4, while 1 and 2 both mean it
      // stays.
      const std::size_t to = reorderIndexAt(at);
      // Dropping a block just before or after itself leaves it in place.
      if (to != from && to != from + 1 && actions_.moveBlock) actions_.moveBlock(from, to);
      return true;
    }
    default: return QWidget::eventFilter(watched, event);
  }
}

}  // namespace orvane::user_data
