/*
 * Draws and lays out the panels of device pages: a switch, a titled section with a body, a
 * bordered box, content that animates between two heights, and an expandable entry built on that
 * content. State comes down from the owner: a tap runs the callback it was given, and the owner
 * answers with setOn or setExpanded, which change the display without running the tap callbacks.
 * Colours are looked up in Theme while painting. Where one child's size depends on another's, the
 * children are placed by hand in resizeEvent, and updateGeometry makes the outer layout ask for
 * sizeHint again.
 */
#include "common/widgets/device/device_panels.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;
using namespace std::chrono_literals;

// One line of bold text, ellipsised to the width it is given.
class TitleText : public QWidget {
 public:
  TitleText(QString text, bool dim, QWidget* parent) : QWidget(parent), text_(std::move(text)), dim_(dim) {
    Theme::repaintOnChange(this);
  }
  void setDim(bool dim) {
    dim_ = dim;
    update();
  }
  QFont titleFont() const { return Theme::of(this).font(1.0, 700); }
  // Rounded up so that a title given exactly this width is not ellipsised: a text 80.3 px wide
  // needs 81, as 80 would already cut it.
  int naturalWidth() const { return int(std::ceil(QFontMetricsF(titleFont()).horizontalAdvance(text_))); }
  QSize sizeHint() const override {
    return QSize(naturalWidth(), int(std::ceil(QFontMetricsF(titleFont()).height())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const auto& colors = Theme::of(this).colors();
    painter.setFont(titleFont());
    painter.setPen(dim_ ? colors.dimText : colors.text);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont()).elidedText(text_, Qt::ElideRight, width()));
  }

 private:
  QString text_;
  bool dim_;
};

// Lays `widgets` out in a row (each with the gap before it), vertically centred.
void placeInRow(QWidget* row, const std::vector<std::pair<QWidget*, int>>& widgets, QWidget* stretching) {
  // The non-stretching widgets must already have their final width, since it is read here and not
  // computed. In a 200 px row with a 90 px title, a 42 px switch after a gap of 4 and a stretching
  // widget after a gap of 6, fixed is 90 + 46 + 6 = 142 and the stretching one gets 58.
  int fixed = 0;
  for (const auto& [widget, gap] : widgets) fixed += gap + (widget == stretching ? 0 : widget->width());
  int x = 0;
  for (const auto& [widget, gap] : widgets) {
    x += gap;
    const int w = widget == stretching ? std::max(0, row->width() - fixed) : widget->width();
    const int h = std::min(row->height(), widget->sizeHint().height());
    widget->setGeometry(x, (row->height() - h) / 2, w, h);
    x += w;
  }
}

}  // namespace

// --- CompactSwitch ---

CompactSwitch::CompactSwitch(bool on, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), on_(on), onToggle_(std::move(onToggle)) {
  setFixedSize(42, 32);
  // Without a callback the switch is disabled, which paintEvent shows at half opacity.
  setEnabled(static_cast<bool>(onToggle_));
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

void CompactSwitch::setOn(bool on) {
  on_ = on;
  update();
}

void CompactSwitch::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the switch cancels the tap. The callback is tested too, because calling an
  // empty std::function throws.
  if (!onToggle_ || !rect().contains(event->position().toPoint())) return;
  // Passes on the wanted state but leaves on_ as it is; the knob moves when the owner calls setOn,
  // so an owner that declines the change has nothing to undo.
  onToggle_(!on_);
}

void CompactSwitch::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.5);
  const QRectF track(4, 8, 34, 16);
  painter.setPen(on_ ? Qt::NoPen : QPen(colors.border, 1.5));
  painter.setBrush(on_ ? colors.accent : colors.off);
  painter.drawRoundedRect(track, 8, 8);
  // The knob's centre stays one corner radius (8) inside the track's end: x = 38 - 8 = 30 when on,
  // 4 + 8 = 12 when off.
  const double knobX = on_ ? track.right() - 8 : track.left() + 8;
  painter.setPen(Qt::NoPen);
  painter.setBrush(on_ ? colors.accentInk : colors.dimText);
  painter.drawEllipse(QPointF(knobX, track.center().y()), on_ ? 6 : 5, on_ ? 6 : 5);
}

// --- SectionPanel ---

// The title, switch, trailing and extra elements, placed by hand: the title's
// width depends on which of the others are present.
class SectionPanel::TitleRow : public QWidget {
 public:
  TitleRow(TitleText* title, CompactSwitch* toggle, QWidget* trailing, QWidget* extra, QWidget* parent)
      : QWidget(parent), title_(title), switch_(toggle), trailing_(trailing), extra_(extra) {
    // Takes over the parts, which may have been created without a parent. The title is required;
    // the other three may be null.
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(switch_), trailing_, extra_}) {
      if (w) w->setParent(this);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    int width = title_->naturalWidth();
    int height = title_->sizeHint().height();
    for (QWidget* w : {static_cast<QWidget*>(switch_), trailing_, extra_}) {
      if (!w) continue;
      width += 6 + w->sizeHint().width();
      height = std::max(height, w->sizeHint().height());
    }
    return QSize(width, height);
  }
  // Lets the row shrink below its natural width, down to the 48 px that titleWidthLimit keeps for
  // the title.
  QSize minimumSizeHint() const override { return QSize(48, sizeHint().height()); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const double limit = titleWidthLimit(width(), switch_, trailing_, extra_);
    // The title is sized before placeInRow, which reads its width. It takes no more than its text
    // needs, so what a short title leaves over goes to the extra element.
    title_->resize(int(std::min<double>(title_->naturalWidth(), limit)), title_->sizeHint().height());
    std::vector<std::pair<QWidget*, int>> items{{title_, 0}};
    if (switch_) items.emplace_back(switch_, 4);
    if (trailing_) {
      trailing_->resize(trailing_->sizeHint());
      items.emplace_back(trailing_, 4);
    }
    if (extra_) items.emplace_back(extra_, 6);
    placeInRow(this, items, extra_);
  }

 private:
  TitleText* title_;
  CompactSwitch* switch_;
  QWidget* trailing_;
  QWidget* extra_;
};

// Keeps room for the parts beside the title: 46 is the 42 px switch plus its gap of 4, and 64
// leaves the extra element 58 px after its gap of 6. A 200 px row with both gives 200 - 46 - 64 =
// 90; a 100 px row would give -10 and is raised to 48.
double SectionPanel::titleWidthLimit(double rowWidth, bool hasSwitch, bool hasTrailing, bool hasExtra) {
  return std::max(48.0, rowWidth - (hasSwitch ? 46 : 0) - (hasTrailing ? 34 : 0) - (hasExtra ? 64 : 0));
}

SectionPanel::SectionPanel(SectionPanelParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(9, 5, 6, 6);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(0);
  icon_ = new StatusIcon(params_.icon, params_.on ? StatusLevel::on : StatusLevel::off, {}, header);
  headerRow->addWidget(icon_);
  headerRow->addSpacing(5);
  // The title is dim when the switch is shown but is off and has no callback, so the user cannot
  // turn it on; setOn repeats this test.
  auto* title = new TitleText(params_.title, params_.showSwitch && !params_.onToggle && !params_.on, nullptr);
  title_ = title;
  if (params_.showSwitch) switch_ = new CompactSwitch(params_.on, params_.onToggle);
  headerRow->addWidget(new TitleRow(title, switch_, params_.trailing, params_.extra, header), 1);
  if (params_.badgeText) {
    headerRow->addSpacing(4);
    headerRow->addWidget(
        new AutoShootControllerBadge(*params_.badgeText, params_.onBadgeTap, params_.badgeActive, header));
  }
  if (params_.onHelp) {
    auto* help = new CompactIconButton("help_outline", params_.onHelp, params_.helpTooltip.value_or(QString()), header);
    help->setFixedSize(28, 28);
    help_ = help;
    headerRow->addWidget(help);
  }
  column->addWidget(header);

  // The 3 px gap above the body belongs to this holder, so hiding the holder removes the gap
  // together with the body, children and footer.
  bodyHolder_ = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(bodyHolder_);
  bodyColumn->setContentsMargins(0, 3, 0, 0);
  bodyColumn->setSpacing(0);
  // A body takes precedence over children, which otherwise share one row with equal stretch. The
  // footer follows in either case.
  if (params_.body) {
    bodyColumn->addWidget(params_.body);
  } else if (!params_.children.empty()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* child : params_.children) row->addWidget(child, 1);
    bodyColumn->addLayout(row);
  }
  if (params_.footer) bodyColumn->addWidget(params_.footer);
  column->addWidget(bodyHolder_);
  bodyHolder_->setVisible(bodyShown());
  Theme::repaintOnChange(this);
}

bool SectionPanel::bodyShown() const { return params_.on || params_.alwaysShowBody; }

int SectionPanel::titleWidth() const { return title_->width(); }

void SectionPanel::setOn(bool on) {
  // An unchanged state returns early, which saves rebuilding the icon.
  if (params_.on == on) return;
  params_.on = on;
  // The icon's colour follows the switch: rebuilt as the owner's rebuild would.
  auto* icon = new StatusIcon(params_.icon, on ? StatusLevel::on : StatusLevel::off, {}, icon_->parentWidget());
  // replaceWidget hands back the layout item that held the old icon. Deleting that item does not
  // delete the widget, so the icon is deleted separately on the next line.
  delete icon_->parentWidget()->layout()->replaceWidget(icon_, icon);
  delete icon_;
  icon_ = icon;
  // A widget created under a parent that is already visible starts hidden.
  icon_->show();
  static_cast<TitleText*>(title_)->setDim(params_.showSwitch && !params_.onToggle && !on);
  if (switch_) switch_->setOn(on);
  bodyHolder_->setVisible(bodyShown());
  update();
}

void SectionPanel::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px outline on whole pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, 14, 14);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(colors.surface, 0.22));
  painter.drawPath(shape);
  if (showsEdgeBar()) {
    // The clip gives the bar the panel's rounded corners. It is undone before the outline is
    // drawn, which would otherwise lose its outer half.
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(QRectF(0, 0, 3, height()), colors.accent);
    painter.restore();
  }
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
}

// --- HighlightPanel ---

HighlightPanel::HighlightPanel(bool highlighted, QWidget* child, QMargins margin, QMargins insets, QWidget* parent)
    : QWidget(parent), highlighted_(highlighted), margin_(margin) {
  auto* layout = new QVBoxLayout(this);
  // The margin lies outside the painted box and the insets inside it: with a margin of 4 and
  // insets of 8 the box starts 4 px from the edge and the child 12 px.
  layout->setContentsMargins(margin + insets);
  if (child) layout->addWidget(child);
  Theme::repaintOnChange(this);
}

void HighlightPanel::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  update();
}

void HighlightPanel::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(highlighted_ ? colors.accentBorder : colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect().marginsRemoved(margin_)).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// --- CollapsibleContent ---

CollapsibleContent::CollapsibleContent(bool expanded, QWidget* child, QWidget* collapsedChild, QWidget* parent,
                                       platform::ui::Motion motion)
    : QWidget(parent),
      expanded_(expanded),
      child_(child),
      collapsed_(collapsedChild ? collapsedChild : new QWidget),
      size_(motion) {
  // With no collapsed child an empty widget of height 0 stands in, so the code below can treat
  // both states alike.
  if (!collapsedChild) collapsed_->setFixedHeight(0);
  child_->setParent(this);
  collapsed_->setParent(this);
  child_->installEventFilter(this);
  collapsed_->installEventFilter(this);
  // Starts at the end of the animation, so sizeHint gives the full target height at first. It is
  // set before the listener is added, and from then on each reported change asks the parent for a
  // new layout.
  size_.setValue(1.0);
  sizeListener_ = size_.addListener([this] { updateGeometry(); });
  placeChild();
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* CollapsibleContent::shownChild() const { return expanded_ ? child_ : collapsed_; }

int CollapsibleContent::targetHeight() const {
  QWidget* shown = shownChild();
  // A wrapping child is measured at the current width, once there is one. Otherwise the 0 matters:
  // a plain QWidget without a layout has a sizeHint height of -1.
  if (shown->hasHeightForWidth() && width() > 0) return std::max(0, shown->heightForWidth(width()));
  return std::max({0, shown->sizeHint().height(), shown->minimumHeight()});
}

void CollapsibleContent::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  // Starts from the height on screen now, so reversing halfway through an animation continues from
  // there without a jump.
  fromHeight_ = height();
  expanded_ = expanded;
  placeChild();
  size_.setValue(0.0);
  size_.forward();
}

QSize CollapsibleContent::sizeHint() const {
  // The height runs from fromHeight_ to the target: from 0 to 120, a size_ value of 0.5 gives 60.
  // The target is measured anew on each call, so a child that grows during the animation moves its
  // end.
  const int height = int(std::lround(platform::ui::Animation::lerp(fromHeight_, targetHeight(), size_.value())));
  return QSize(shownChild()->sizeHint().width(), height);
}

void CollapsibleContent::placeChild() {
  // The children swap at once, at the start of the animation; after that just the height moves.
  child_->setVisible(expanded_);
  collapsed_->setVisible(!expanded_);
  QWidget* shown = shownChild();
  // Top-aligned at its own height; the rest is clipped by this widget's bounds.
  shown->setGeometry(0, 0, width(), targetHeight());
  updateGeometry();
}

bool CollapsibleContent::eventFilter(QObject* watched, QEvent* event) {
  // A child's content changed size. The children are placed by hand, so no
  // layout tells this widget: follow the shown one here (at once while open,
  // or as the new end of the animation).
  if (event->type() == QEvent::LayoutRequest && watched == shownChild()) {
    shownChild()->setGeometry(0, 0, width(), targetHeight());
    updateGeometry();
  }
  // The event is passed on, so the child still handles its own layout request.
  return QWidget::eventFilter(watched, event);
}

void CollapsibleContent::resizeEvent(QResizeEvent* event) {
  shownChild()->setGeometry(0, 0, width(), targetHeight());
  // A wrapping child is taller or shorter at the new width. This runs inside
  // the parent's layout pass, which would drop a request made now.
  if (event->oldSize().width() != width()) {
    QMetaObject::invokeMethod(this, [this] { updateGeometry(); }, Qt::QueuedConnection);
  }
}

// --- ExpandableSection ---

namespace {

// The header row of a section: title, details, chips, then the expand button;
// pressing it anywhere else calls onTap with an 8-radius ink.
class EntryHeaderRow : public QWidget {
 public:
  EntryHeaderRow(EntryHeader header, std::function<void()> onTap, ExpandableSectionHeader* expand, QWidget* parent)
      : QWidget(parent), header_(std::move(header)), onTap_(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 4, 4);
    // Title, details and chips are painted, not widgets, so the layout holds a stretch that pushes
    // the expand button to the right.
    row->addStretch(1);
    row->addWidget(expand);
    if (onTap_) setCursor(Qt::PointingHandCursor);
    Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override {
    const Theme& theme = Theme::of(this);
    // The 10 px cover the 4 px above the title and 6 px below the details.
    const double h = QFontMetricsF(theme.font(1.0, 700)).height() + QFontMetricsF(theme.font(0.85)).height() + 10;
    return QSize(240, std::max(40, int(std::ceil(h))));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    pressed_ = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    pressed_ = false;
    update();
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    const Theme& theme = Theme::of(this);
    const auto& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (pressed_ && onTap_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withOpacity(colors.text, 0.08));
      painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // Leaves the right 40 px to the expand button: its 32 px, the margin of 4 and a gap of 4.
    const double right = width() - 40;
    const QFont titleFont = theme.font(1.0, 700);
    const QFont detailFont = theme.font(0.85);
    const QFont chipFont = theme.font(0.72, 600);
    // Chips sit at the right end of the title line.
    double chipX = right;
    const QFontMetricsF chipMetrics(chipFont);
    const double titleHeight = QFontMetricsF(titleFont).height();
    painter.setFont(chipFont);
    // Goes from the last chip to the first, moving left, so the chips still read in their given
    // order. In a 240 px row, right is 200; a chip with 28 px of text is 40 wide and starts at
    // 160, and chipX ends at 156.
    for (auto it = header_.chips.rbegin(); it != header_.chips.rend(); ++it) {
      const double w = chipMetrics.horizontalAdvance(*it) + 12;
      chipX -= w;
      const QRectF chip(chipX, 4 + (titleHeight - chipMetrics.height() - 4) / 2, w, chipMetrics.height() + 4);
      painter.setPen(QPen(colors.accentBorder, 1));
      painter.setBrush(colors.accentSoft);
      painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
      painter.setPen(colors.accent);
      painter.drawText(chip, Qt::AlignCenter, *it);
      chipX -= 4;
    }
    painter.setFont(titleFont);
    painter.setPen(colors.text);
    // chipX is now the left end of the chips less their gap, or right without chips, so the title
    // is ellipsised before it reaches them.
    painter.drawText(QRectF(8, 4, chipX - 8, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont).elidedText(header_.title, Qt::ElideRight, chipX - 8));
    QStringList details;
    for (const QString& d : header_.details) details << d;
    painter.setFont(detailFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(8, 4 + titleHeight, right - 8, QFontMetricsF(detailFont).height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(detailFont).elidedText(details.join("  "), Qt::ElideRight, right - 8));
  }

 private:
  EntryHeader header_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};

}  // namespace

ExpandableSection::ExpandableSection(ExpandableSectionParams params, QWidget* parent)
    : QWidget(parent), openState_(std::make_shared<platform::ValueNotifier<bool>>(params.expanded)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  expand_ = new ExpandableSectionHeader(params.expanded, params.onToggle);
  // The header and its tap callback are moved out of params here; the fields read further down are
  // not touched by that.
  headerRow_ = new EntryHeaderRow(std::move(params.header), std::move(params.onHeaderTap), expand_, this);
  column->addWidget(headerRow_);
  QWidget* body = params.body ? params.body : new QWidget;
  if (!params.body) body->setFixedHeight(0);
  // Without a body the content starts collapsed, and its placeholder of height 0 keeps it flat
  // even after setExpanded(true).
  content_ = new CollapsibleContent(params.expanded && params.body, body, nullptr, this,
                                    {180ms, platform::ui::CubicCurve(0.215, 0.61, 0.355, 1.0)});
  column->addWidget(content_);
}

void ExpandableSection::setExpanded(bool expanded) {
  // Chevron and content start their animations before openState_ changes, so its listeners find
  // both already switched. Neither onToggle nor onHeaderTap is called from here.
  expand_->setExpanded(expanded);
  content_->setExpanded(expanded);
  openState_->setValue(expanded);
}

}  // namespace orvane::common::widgets
