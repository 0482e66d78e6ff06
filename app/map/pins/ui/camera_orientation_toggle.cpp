/*
 * Offers landscape and portrait as a pair of self-painted checkable buttons and reports which one
 * was pressed. The shown choice lives in portrait_, and a press does not change it: the click
 * handler puts the old selection back and then calls the callback. The selection moves when the
 * owner answers with setPortraitShown, which writes portrait_ and both checked states together.
 */
#include "map/pins/ui/camera_orientation_toggle.h"

#include <QHBoxLayout>
#include <QPainter>

#include "map/painters/frame_corners_glyph_painter.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr double kGlyphBox = 22;

// One half of the toggle: the frame corners drawn wide or tall.
class OrientationButton : public QAbstractButton {
 public:
  OrientationButton(bool tall, QWidget* parent) : QAbstractButton(parent), tall_(tall) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(44, 34);
    platform::ui::Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override { return {48, 34}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& c = platform::ui::Theme::of(this).colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(isChecked() ? c.accent : c.border, 1));
    painter.setBrush(isChecked() ? c.accentSoft : Qt::transparent);
    painter.drawRoundedRect(box, 8, 8);
    // The frame-corners glyph in a 22 × 22 box, a quarter turn for portrait.
    painter.translate(box.center());
    // The turn sits between the two moves so that the glyph spins about its own middle: the origin
    // goes to the centre, then back by 11 each way.
    if (tall_) painter.rotate(90);
    painter.translate(-kGlyphBox / 2, -kGlyphBox / 2);
    FrameCornersGlyphPainter{c.text}.paint(painter, QSizeF(kGlyphBox, kGlyphBox));
  }

 private:
  bool tall_;
};

}  // namespace

CameraOrientationToggle::CameraOrientationToggle(bool portrait, std::function<void(bool)> setPortrait,
                                                 QWidget* parent)
    : QWidget(parent), portrait_(portrait) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  landscape_ = new OrientationButton(false, this);
  landscape_->setObjectName("orientationLandscape");
  portraitButton_ = new OrientationButton(true, this);
  portraitButton_->setObjectName("orientationPortrait");
  row->addWidget(landscape_);
  row->addWidget(portraitButton_);
  setPortraitShown(portrait);
  // A checkable button has already flipped itself when clicked arrives, so the old selection is
  // restored first. The callback runs last, so a setPortraitShown made inside it is not undone.
  auto press = [this, setPortrait](bool value) {
    setPortraitShown(portrait_);  // the selection follows the state, not the click
    if (setPortrait) setPortrait(value);
  };
  connect(landscape_, &QAbstractButton::clicked, this, [press] { press(false); });
  connect(portraitButton_, &QAbstractButton::clicked, this, [press] { press(true); });
}

void CameraOrientationToggle::setPortraitShown(bool portrait) {
  portrait_ = portrait;
  // setChecked emits toggled but not clicked, so this does not call back into press.
  landscape_->setChecked(!portrait);
  portraitButton_->setChecked(portrait);
}

}  // namespace orvane::map
