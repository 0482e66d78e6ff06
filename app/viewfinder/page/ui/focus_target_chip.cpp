/*
 * Shows the page's focus target as a mark on the aimed point and a text chip that opens into three
 * focus choices. installFocusTargetChip creates both hidden and registers a callback with the
 * page; through it followChip reads the page state, then shows, fills and places the two views.
 * Taps run the other way: the chip calls its actions, which change the page state through
 * toggleFocusChip or applyChoice. The chip's size follows from its text, the width allowed and the
 * open row of choices, so its inputs have to be set before it is measured and placed.
 */
#include "viewfinder/page/ui/focus_target_chip.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/animation.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/core/selected_item_callout_rules.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/page/ui/focus_target_actions.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kArrowSize = 18;
constexpr int kArrowGap = 4;
constexpr int kChoicesGap = 6;
constexpr int kMaxTextLines = 4;
// The side of the mark's square widget. A widget clips its own painting, so the ring and its pen
// must fit inside.
constexpr int kMarkBox = 48;

// The second control point lies above 1, so the curve runs a little past its end and settles back,
// which gives the arrival a slight bounce.
const platform::ui::CubicCurve kMarkArrivalCurve{0.175, 0.885, 0.32, 1.275};

// Values that are not finite also read as infinity, NaN included, so the formatter gets finite
// metres only.
QString distanceText(double metres, bool atInfinity) {
  return atInfinity || !std::isfinite(metres) ? QStringLiteral("\u221E")
                                              : QString::fromStdString(common::formatDistanceMeters(metres));
}

// `text` broken into lines `width` px wide, the last of at most `maxLines`
// ending in an ellipsis when more is left.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides how much text the line takes, so the line's start and length may be read
    // only after this call.
    line.setLineWidth(width);
    // The last permitted line is handed all the remaining text. elidedText returns it unchanged
    // when it fits, so the ellipsis shows only when something is cut. Line breaks in the rest
    // become spaces through simplified().
    if (lines.size() == maxLines - 1) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// A font is sized in pixels or in points, and pixelSize() is -1 for the latter, so the one in use
// is scaled. 20 pixels give 17, and a tiny font stops at 1 because Qt takes no pixel size of 0.
QFont subtitleFont(const QFont& base) {
  QFont font = base;
  if (base.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(base.pixelSize() * 0.85))));
  } else {
    font.setPointSizeF(base.pointSizeF() * 0.85);
  }
  return font;
}

// Looks at the page's direct children only and gives the first match, or null when there is none.
template <typename T>
T* childOfType(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* view = dynamic_cast<T*>(child)) return view;
  }
  return nullptr;
}

// Where the focus target shows on the page: where its direction projects
// under the current pose, else where it was aimed.
QPointF focusAnchor(const ViewfinderPage& page, const FocusTarget& target) {
  const ViewfinderPageState& state = page.state();
  // A direction follows the scene as the camera turns, while the stored anchor is a fixed place on
  // the page. The anchor serves when an angle is unset, the direction projects to no point or a
  // coordinate is not finite.
  if (target.azimuth && target.altitude) {
    const ViewportSize viewport{double(page.width()), double(page.height())};
    const std::optional<common::PlanePoint> projected =
        projectAltAz(buildViewProjection(renderCameraPose(state.pose), viewport), *target.azimuth, *target.altitude);
    if (projected && std::isfinite(projected->x) && std::isfinite(projected->y)) return {projected->x, projected->y};
  }
  return {target.anchor.x, target.anchor.y};
}

// Turns one of the three choices into a new focus target based on the current one, with its own
// distance, label and infinity flag. Without a current target there is nothing to refocus and the
// call does nothing.
void applyChoice(ViewfinderPage& page, FocusChoice choice) {
  const std::optional<FocusTarget>& target = page.state().focusTarget;
  if (!target) return;
  const FocusChoiceResult result = focusChoiceResult(choice, *target, hyperfocalDistance(page));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(&page));
  std::string label;
  switch (choice) {
    case FocusChoice::hyperfocal:
      label = cards.textHyperfocal();
      break;
    case FocusChoice::custom:
      label = l10n::viviz::Messages(*common::appMessagesOf(&page)).tlPresetCustom();
      break;
    case FocusChoice::infinity:
      label = cards.textInfinity();
      break;
  }
  const FocusTarget chosen =
      copyFocusTarget(*target, {.distance = result.distance, .label = label, .isInfinity = result.isInfinity});
  // The mode is written first and applyFocusTarget is told to keep it; otherwise that call would
  // replace it with plain infinity or subject. The last argument asks for the beep.
  page.update([&](ViewfinderPageState& state) { state.focusMode = result.mode; });
  applyFocusTarget(page, chosen, true, true);
}

// Brings both views in line with the page state. The order matters: visibility first, then the
// mark, then the chip's inputs, and only then the chip's size and place, which depend on them.
void followChip(ViewfinderPage& page, FocusTargetChip& chip, FocusMarkView& mark, std::optional<FocusTarget>& shown) {
  const std::vector<SceneLayer>& layers = sceneViewPlan(page.layerFlags()).layers;
  const ViewfinderPageState& state = page.state();
  // Both a focus target and the marker's layer in the present view plan are needed.
  const bool visible =
      state.focusTarget && std::find(layers.begin(), layers.end(), SceneLayer::focusMarker) != layers.end();
  chip.setVisible(visible);
  mark.setVisible(visible);
  if (!visible) {
    // Forgetting the target makes the next one count as new, so the mark plays its arrival again
    // even at the same spot.
    shown.reset();
    return;
  }
  const FocusTarget& target = *state.focusTarget;
  // Only the anchor and the point are compared. A target that changes just in distance or label,
  // as after a focus choice, leaves the mark standing without a new arrival.
  const bool newTarget = !shown || shown->anchor != target.anchor || shown->point != target.point;
  shown = target;
  const QPointF anchor = focusAnchor(page, target);
  mark.showAt(anchor, newTarget);

  const l10n::cards::Messages cards(*common::appLocalizationsOf(&chip));
  // The area left free by the control column, the top bar and whatever covers the bottom. In
  // fullscreen the top inset is 0.
  const BodyRect room = calloutBounds({.width = double(page.width()),
                                       .height = double(page.height()),
                                       .rightPanel = state.panels.controlColumnRect,
                                       .topInset = state.fullscreen ? 0 : kTopBarOffset,
                                       .bottomInset = bottomOccupancy(page)});
  const common::PlaneRect bounds{room.left, room.top, room.right - room.left, room.bottom - room.top};
  const FocusChipPlacement placement = focusChipPlacement({anchor.x(), anchor.y()}, bounds);
  chip.setInputs(
      {.text = QString::fromStdString(target.label) + QStringLiteral(" \u00b7 ") +
               distanceText(target.distance, target.isInfinity),
       .expanded = state.focusChipExpanded,
       .mode = state.focusMode,
       .hyperfocalTitle = QString::fromStdString(cards.textHyperfocal()),
       .hyperfocalDistance = distanceText(hyperfocalDistance(page), false),
       .customTitle = QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(&chip)).tlPresetCustom()),
       .infinityTitle = QString::fromStdString(cards.textInfinity()),
       .maxWidth = static_cast<int>(placement.maxWidth)});
  // Read after setInputs, since text and choices decide the hint. The open row can ask for more
  // than the placement allows, so the size is capped.
  const QSize size = chip.sizeHint().boundedTo(QSize(static_cast<int>(placement.maxWidth), page.height()));
  // Alignments run from -1 to 1. With 400 of room and a chip 100 wide, -1 puts it 0 from the left,
  // 0 puts it at 150 and 1 at 300.
  const double x = bounds.x + (placement.alignX + 1) / 2 * (bounds.width - size.width());
  const double y = bounds.y + (placement.alignY + 1) / 2 * (bounds.height - size.height());
  chip.setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), size.width(), size.height());
  // Raised in this order so that the chip lies over the mark where they overlap.
  mark.raise();
  chip.raise();
}

}  // namespace

FocusChoiceChip::FocusChoiceChip(Inputs inputs, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(inputs_.title);
}

// Measures the same stack that paintEvent draws, the title above an optional smaller subtitle
// inside the padding, so a change to one layout needs the same change in the other.
QSize FocusChoiceChip::sizeHint() const {
  const QFontMetrics title(font());
  int width = title.horizontalAdvance(inputs_.title);
  int height = title.height();
  if (!inputs_.subtitle.isEmpty()) {
    const QFontMetrics sub(subtitleFont(font()));
    width = std::max(width, sub.horizontalAdvance(inputs_.subtitle));
    height += sub.height();
  }
  return {width + 2 * kPadX, height + 2 * kPadY};
}

void FocusChoiceChip::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset centres the 1 wide border on whole pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(inputs_.selected ? colors.accent : colors.border, 1));
  painter.setBrush(inputs_.selected ? colors.accent : platform::ui::withAlpha(colors.surface, 0.92));
  painter.drawRoundedRect(box, 12, 12);
  const QColor ink = inputs_.selected ? colors.accentInk : colors.text;
  painter.setPen(ink);
  const QFontMetrics title(font());
  QRect line = rect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
  line.setHeight(title.height());
  painter.drawText(line, Qt::AlignCenter, inputs_.title);
  if (inputs_.subtitle.isEmpty()) return;
  const QFont sub = subtitleFont(font());
  painter.setFont(sub);
  painter.setPen(inputs_.selected ? ink : colors.dimText);
  // QRect::bottom() is top + height - 1, so the + 1 starts the subtitle on the first row below the
  // title.
  painter.drawText(QRect(line.left(), line.bottom() + 1, line.width(), QFontMetrics(sub).height()), Qt::AlignCenter,
                   inputs_.subtitle);
}

// The tap counts on release and inside the chip, so sliding off before letting go cancels it.
void FocusChoiceChip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  event->accept();
  if (onTap_) onTap_();
}

FocusTargetChip::FocusTargetChip(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("focusTargetChip"));
  setCursor(Qt::PointingHandCursor);
}

// Rebuilds the chip for new inputs: the old row of choices goes, a new one is made when expanded,
// and the widget takes its new size. Placing the chip on the page is left to the caller.
void FocusTargetChip::setInputs(Inputs inputs) {
  // Equal inputs leave everything as it is, so repeated calls do not replace the choice chips
  // between a press and its release. built_ lets the first call through even when its inputs equal
  // the defaults.
  const bool same = built_ && inputs.text == inputs_.text && inputs.expanded == inputs_.expanded &&
                    inputs.mode == inputs_.mode && inputs.hyperfocalTitle == inputs_.hyperfocalTitle &&
                    inputs.hyperfocalDistance == inputs_.hyperfocalDistance &&
                    inputs.customTitle == inputs_.customTitle && inputs.infinityTitle == inputs_.infinityTitle &&
                    inputs.maxWidth == inputs_.maxWidth;
  if (same) return;
  inputs_ = std::move(inputs);
  built_ = true;
  // Deleting the row deletes its chips, which are its children. The pointer is then cleared
  // because sizeHint and choice() take a non-null one as an open row.
  delete choices_;
  choices_ = nullptr;
  if (inputs_.expanded) {
    choices_ = new QWidget(this);
    auto* row = new QHBoxLayout(choices_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kChoicesGap);
    const auto add = [&](FocusChoice which, QString title, QString subtitle, DofFocusMode mode) {
      auto* chip = new FocusChoiceChip(
          {std::move(title), std::move(subtitle), inputs_.mode == mode},
          [this, which] {
            if (actions_.onChoice) actions_.onChoice(which);
          },
          choices_);
      chip->setObjectName(QStringLiteral("focusChoice%1").arg(static_cast<int>(which)));
      row->addWidget(chip);
    };
    // The order of these three calls is part of the contract: choice() uses the enumerator's
    // number as the index into the row's layout.
    add(FocusChoice::hyperfocal, inputs_.hyperfocalTitle, inputs_.hyperfocalDistance, DofFocusMode::hyperfocal);
    add(FocusChoice::custom, inputs_.customTitle, {}, DofFocusMode::custom);
    add(FocusChoice::infinity, inputs_.infinityTitle, QStringLiteral("\u221E"), DofFocusMode::infinity);
    choices_->adjustSize();
    // A child made after its parent is already on screen stays hidden until it is shown.
    choices_->show();
  }
  const QSize size = sizeHint();
  resize(size);
  if (choices_ != nullptr) {
    // The row goes under the text box, centred across the widget. Both measures are taken after
    // the row exists, as it can widen the whole chip.
    const QRect box = textBox();
    choices_->move((size.width() - choices_->width()) / 2, box.bottom() + 1 + kChoicesGap);
  }
  update();
}

// Gives null while the chip is collapsed, because the row exists only when expanded.
FocusChoiceChip* FocusTargetChip::choice(FocusChoice which) const {
  if (choices_ == nullptr) return nullptr;
  return dynamic_cast<FocusChoiceChip*>(choices_->layout()->itemAt(static_cast<int>(which))->widget());
}

// Measures the text within the allowed width. With maxWidth 200 the room is 200 - 24 - 4 - 18 =
// 154; a longer text wraps there and the result shrinks to its widest line. At least 1 remains
// when maxWidth is smaller than the padding and arrow.
QSize FocusTargetChip::textSize() const {
  const QFontMetrics metrics(font());
  const int room = std::max(1, inputs_.maxWidth - 2 * kPadX - kArrowGap - kArrowSize);
  // The spare pixel keeps rounding from wrapping a text that just fits.
  const int natural = metrics.horizontalAdvance(inputs_.text) + 1;
  const int width = std::min(room, natural);
  const QStringList lines = wrappedLines(inputs_.text, font(), width, kMaxTextLines);
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  return {std::min(width, widest + 1), static_cast<int>(lines.size()) * metrics.lineSpacing()};
}

// The box is centred in the widget because an open row may be wider: a box of 180 over a row of
// 260 starts at 40. Width and height repeat the sums in sizeHint and must stay equal to them.
QRect FocusTargetChip::textBox() const {
  const QSize text = textSize();
  const int width = text.width() + 2 * kPadX + kArrowGap + kArrowSize;
  const int height = std::max(text.height(), kArrowSize) + 2 * kPadY;
  const int total = sizeHint().width();
  return {(total - width) / 2, 0, width, height};
}

// Leaves out the cap on width for the open row: maxWidth limits the text alone, and followChip
// bounds the total.
QSize FocusTargetChip::sizeHint() const {
  const QSize text = textSize();
  int width = text.width() + 2 * kPadX + kArrowGap + kArrowSize;
  int height = std::max(text.height(), kArrowSize) + 2 * kPadY;
  if (choices_ != nullptr) {
    const QSize row = choices_->sizeHint();
    width = std::max(width, row.width());
    height += kChoicesGap + row.height();
  }
  return {width, height};
}

void FocusTargetChip::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box = textBox();
  painter.setPen(QPen(colors.accentBorder, 1));
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.92));
  painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  const QSize text = textSize();
  const QFontMetrics metrics(font());
  painter.setPen(colors.text);
  const QStringList lines = wrappedLines(inputs_.text, font(), text.width(), kMaxTextLines);
  const int top = box.top() + (box.height() - text.height()) / 2;
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(QRect(box.left() + kPadX, top + i * metrics.lineSpacing(), text.width(), metrics.lineSpacing()),
                     Qt::AlignCenter, lines[i]);
  }
  // The + 1 makes up for QRect::right() lying one less than left + width, so the arrow keeps the
  // full padding on its right.
  const QRectF arrow(box.right() + 1 - kPadX - kArrowSize, box.top() + (box.height() - kArrowSize) / 2.0, kArrowSize,
                     kArrowSize);
  platform::ui::paintMaterialIcon(painter, arrow, inputs_.expanded ? "expand_less" : "expand_more", colors.text,
                                  kArrowSize);
}

void FocusTargetChip::mouseReleaseEvent(QMouseEvent* event) {
  // The test uses the text box and not the widget, so the empty space beside it over a wider row
  // does not toggle the chip.
  if (event->button() != Qt::LeftButton || !textBox().contains(event->position().toPoint())) return;
  event->accept();
  if (actions_.onTap) actions_.onTap();
}

FocusMarkView::FocusMarkView(QWidget* parent)
    : QWidget(parent),
      arrival_(std::make_unique<platform::ui::Animation>(
          platform::ui::Motion{std::chrono::milliseconds(kFocusMarkArrivalMs), kMarkArrivalCurve})) {
  setObjectName(QStringLiteral("focusMark"));
  // Lets presses on the mark go through to what lies under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(kMarkBox, kMarkBox);
  arrivalListening_ = arrival_->addListener([this] { repaintWhenChanged(); });
}

// Defined where Animation is a complete type, as the unique_ptr needs in order to delete it.
FocusMarkView::~FocusMarkView() = default;

// Centres the square on the anchor, rounded to whole pixels: an anchor at x = 100.4 puts the left
// edge at 76. Without a new target the mark only moves, and an arrival already running goes on.
void FocusMarkView::showAt(QPointF anchor, bool newTarget) {
  move(static_cast<int>(std::lround(anchor.x() - kMarkBox / 2.0)),
       static_cast<int>(std::lround(anchor.y() - kMarkBox / 2.0)));
  if (newTarget) {
    arrival_->setValue(0);
    arrival_->forward();
  }
  repaintWhenChanged();
}

// Animation steps that give the same look cause no repaint. drawn_ is also what paintEvent draws,
// so the picture matches the look last compared.
void FocusMarkView::repaintWhenChanged() {
  const FocusMarkLook look = focusMarkLook(arrival_->value());
  if (look == drawn_) return;
  drawn_ = look;
  update();
}

void FocusMarkView::paintEvent(QPaintEvent*) {
  const FocusMarkLook look = drawn_;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(look.opacity);
  const QColor colour = platform::ui::Theme::of(this).colors().accent;
  const QPointF centre(width() / 2.0, height() / 2.0);
  const double radius = look.size / 2;
  painter.setPen(QPen(colour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  // Four ticks pointing in at the aimed point.
  const double tick = radius * 0.35;
  painter.drawLine(centre + QPointF(0, -radius), centre + QPointF(0, -radius + tick));
  painter.drawLine(centre + QPointF(0, radius), centre + QPointF(0, radius - tick));
  painter.drawLine(centre + QPointF(-radius, 0), centre + QPointF(-radius + tick, 0));
  painter.drawLine(centre + QPointF(radius, 0), centre + QPointF(radius - tick, 0));
  painter.setBrush(colour);
  painter.drawEllipse(centre, 2, 2);
}

// Combines the focal length of the current view, the aperture from the exposure settings and the
// circle of confusion of the camera body. The value is worked out afresh on each call, so it
// follows zoom and settings.
double hyperfocalDistance(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const double focalMm =
      viewFocalLengthMm(state.pose.projection, state.pose.fieldOfView, frameWidthMm(page.frameInputs()));
  const std::optional<common::CameraSensor>& selected = common::selectedCameraNotifier().value();
  // A selected camera without a positive width and height cannot give a circle of confusion, so
  // the fallback body stands in, as it does when none is selected.
  const common::CameraSensor body =
      selected && selected->widthMm > 0 && selected->heightMm > 0 ? *selected : common::fallbackCameraBody();
  return clampedHyperfocalDistance(focalMm, common::exposureAperture().value(), common::circleOfConfusionMm(body));
}

void toggleFocusChip(ViewfinderPage& page) {
  page.update([](ViewfinderPageState& state) { state.focusChipExpanded = !state.focusChipExpanded; });
}

void focusHyperfocal(ViewfinderPage& page) { applyChoice(page, FocusChoice::hyperfocal); }
void focusCustom(ViewfinderPage& page) { applyChoice(page, FocusChoice::custom); }
void focusInfinity(ViewfinderPage& page) { applyChoice(page, FocusChoice::infinity); }

// Call once per page: each call adds another mark and chip. Both are children of the page, which
// deletes them with itself.
void installFocusTargetChip(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> target(&page);
  auto* mark = new FocusMarkView(&page);
  mark->hide();
  auto* chip = new FocusTargetChip({.onTap =
                                        [target] {
                                          if (target) toggleFocusChip(*target);
                                        },
                                    .onChoice =
                                        [target](FocusChoice choice) {
                                          if (target) applyChoice(*target, choice);
                                        }},
                                   &page);
  chip->hide();
  // The last shown target has to survive from one call of the follower to the next. Being shared,
  // it also stays the same one if the callback is copied.
  auto shown = std::make_shared<std::optional<FocusTarget>>();
  page.addOverlay(
      chip, [target, heldChip = QPointer<FocusTargetChip>(chip), heldMark = QPointer<FocusMarkView>(mark), shown] {
        // The guarded pointers turn the callback into a no-op once the page or either view is
        // gone.
        if (target && heldChip && heldMark) followChip(*target, *heldChip, *heldMark, *shown);
      });
}

FocusTargetChip* focusTargetChipOf(const ViewfinderPage& page) { return childOfType<FocusTargetChip>(page); }
FocusMarkView* focusMarkOf(const ViewfinderPage& page) { return childOfType<FocusMarkView>(page); }

}  // namespace orvane::viewfinder
