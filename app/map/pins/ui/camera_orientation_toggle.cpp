#include "map/pins/ui/camera_orientation_toggle.h"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

// One half of the toggle: a camera frame drawn wide or tall.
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
    const QColor ink = isChecked() ? c.accent : c.dimText;
    const QSizeF frame = tall_ ? QSizeF(12, 18) : QSizeF(20, 13);
    const QRectF r(box.center().x() - frame.width() / 2, box.center().y() - frame.height() / 2, frame.width(),
                   frame.height());
    painter.setPen(QPen(ink, 1.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(r, 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(r.center(), 2.6, 2.6);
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
  auto press = [this, setPortrait](bool value) {
    setPortraitShown(portrait_);  // the selection follows the state, not the click
    if (setPortrait) setPortrait(value);
  };
  connect(landscape_, &QAbstractButton::clicked, this, [press] { press(false); });
  connect(portraitButton_, &QAbstractButton::clicked, this, [press] { press(true); });
}

void CameraOrientationToggle::setPortraitShown(bool portrait) {
  portrait_ = portrait;
  landscape_->setChecked(!portrait);
  portraitButton_->setChecked(portrait);
}

}  // namespace orvane::map
