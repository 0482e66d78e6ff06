/*
 * Builds the rail's glass button from stacked child widgets: a glass body, a highlight and a
 * content view, while the button itself paints nothing. The children let the mouse through, so the
 * button gets the presses; the highlight listens in with an event filter and repaints from the
 * button's current state. RailFaceView draws an icon, an icon over an arrow, or text, and works
 * out its colour at each paint.
 */
#include "home/rail/glass_rail_button.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {

using platform::ui::Theme;

RailFaceView::RailFaceView(RailFace face, QWidget* parent) : QWidget(parent), face_(std::move(face)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  Theme::repaintOnChange(this);
}

void RailFaceView::setFace(RailFace face) {
  face_ = std::move(face);
  update();
}

QColor RailFaceView::shownColour() const { return face_.colour.value_or(Theme::of(this).colors().text); }

void RailFaceView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour = shownColour();
  // An arrow needs an icon: with arrow set and no icon, the face falls through to its text.
  if (!face_.icon.empty() && face_.arrow) {
    constexpr double kIcon = 17;
    constexpr double kArrow = kIcon * 14 / 17;
    constexpr double kArrowBox = kArrow * 9 / 14;
    // Icon and arrow box are centred as one 26 px stack: at height 42 and no offset, top is (42 -
    // 17 - 9) / 2 = 8, so the icon spans 8 to 25 and the arrow box 25 to 34.
    const double top = (height() - kIcon - kArrowBox) / 2 + face_.iconOffset;
    platform::ui::paintMaterialIcon(painter, QRectF(0, top, width(), kIcon), face_.icon, colour, kIcon);
    // The arrow glyph is square and centred on its lower box.
    platform::ui::paintMaterialIcon(painter, QRectF(0, top + kIcon, width(), kArrowBox),
                                    face_.arrowUp ? "arrow_drop_up" : "arrow_drop_down", colour, kArrow);
    return;
  }
  if (!face_.icon.empty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(rect()).translated(0, face_.iconOffset), face_.icon, colour, 20);
    return;
  }
  QFont font = Theme::of(this).font(1.0, face_.textWeight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, face_.letterSpacing);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(rect(), Qt::AlignCenter, face_.text);
}

GlassRailButton::GlassRailButton(QWidget* content, QString label, std::function<void()> onPressed, int height,
                                 QWidget* parent)
    : QAbstractButton(parent), label_(std::move(label)), content_(content) {
  setFixedSize(kWidth, height);
  setCursor(Qt::PointingHandCursor);
  body_ = new common::GlassChromePanel(common::BoxDecoration{}, this);
  body_->setAttribute(Qt::WA_TransparentForMouseEvents);
  body_->setGeometry(rect());
  ink_ = new RailPressInk(this);
  ink_->setGeometry(rect());
  content_->setParent(this);
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  content_->setGeometry(rect());
  // Children created later lie on top, which puts the ink over the body; raise() keeps the content
  // above both, so the highlight does not tint it.
  content_->raise();
  setLabel(label_);
  // An empty std::function throws when called, so without an action clicked stays unconnected.
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  Theme::repaintOnChange(this, [this] { restyle(); });
  restyle();
}

void GlassRailButton::setLabel(QString label) {
  label_ = std::move(label);
  setAccessibleName(label_);
  common::setAppTooltip(this, label_);
}

void GlassRailButton::restyle() {
  // The radius depends on the height, so resizeEvent comes back here: height 42 gives 21, height
  // 30 gives 15, and above 42 the width caps it at 21.
  common::BoxDecoration box = common::panelDecoration(
      Theme::of(this).colors(), platform::ui::CornerRadii::all(std::min(height(), kWidth) / 2.0));
  // The rail's cells carry no border of their own.
  box.borderWidth = 0;
  box.borderColor = QColor();
  body_->setDecoration(std::move(box));
}

void GlassRailButton::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  body_->setGeometry(rect());
  ink_->setGeometry(rect());
  content_->setGeometry(rect());
  restyle();
}

// The body, the ink and the content paint the button.
void GlassRailButton::paintEvent(QPaintEvent*) {}

RailPressInk::RailPressInk(QAbstractButton* button) : QWidget(button), button_(button) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  button_->installEventFilter(this);
}

bool RailPressInk::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      // The filter sees the event before the button handles it; update() only schedules a paint,
      // which then reads the button's new state. The base call returns false, so the event goes on
      // to the button.
      update();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void RailPressInk::paintEvent(QPaintEvent*) {
  if (!button_->isDown() && !button_->underMouse()) return;
  QPainter painter(this);
  painter.fillRect(rect(), common::withOpacity(Theme::of(this).colors().text, 0.10));
}

GlassRailButton* glassIconButton(const std::string& icon, QString label, std::function<void()> onPressed, int height,
                                 QWidget* parent) {
  return new GlassRailButton(new RailFaceView(RailFace{.icon = icon}), std::move(label), std::move(onPressed), height,
                             parent);
}

RailFaceView* railFaceOf(const QAbstractButton* button) {
  const auto* glass = dynamic_cast<const GlassRailButton*>(button);
  // A glass button answers from its direct content alone, giving nullptr for another kind of
  // widget; other buttons are searched through all descendants, and a null button gives nullptr.
  if (glass != nullptr) return dynamic_cast<RailFaceView*>(glass->content());
  return button != nullptr ? button->findChild<RailFaceView*>() : nullptr;
}

}  // namespace orvane::home
