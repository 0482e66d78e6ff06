#include "user_data/account_page/ui/auth_mode_switch.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <utility>

#include "user_data/account_page/ui/account_controls.h"

namespace orvane::user_data {
namespace {

constexpr int kHeight = 44;
constexpr int kPadding = 4;
constexpr double kRadius = 12;

// One segment: its label centred, raised while selected.
class ModeSegment : public QAbstractButton {
 public:
  ModeSegment(const AccountPalette& palette, const QString& label) : palette_(palette) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(accountFont(this, 14, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 16, kHeight - 2 * kPadding}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette_.raisedSurface);
      painter.drawRoundedRect(QRectF(rect()), kRadius - kPadding, kRadius - kPadding);
    }
    painter.setPen(isChecked() ? palette_.primaryText : palette_.secondaryText);
    painter.setFont(font());
    const QRect box = rect().adjusted(6, 0, -6, 0);
    // At most two lines; what does not fit is elided on the second.
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(text()) <= box.width()) {
      painter.drawText(box, Qt::AlignCenter, text());
    } else {
      painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                       metrics.elidedText(text(), Qt::ElideRight, box.width() * 2));
    }
  }

 private:
  AccountPalette palette_;
};

}  // namespace

AuthModeSwitch::AuthModeSwitch(const AccountPageConfig& config, bool registerMode,
                               std::function<void(bool)> onModeChanged, QWidget* parent)
    : QWidget(parent), palette_(config.palette), registerMode_(registerMode) {
  setObjectName(QStringLiteral("authModeSwitch"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  row->setSpacing(0);
  const QString labels[2] = {config.strings.loginMode, config.strings.registerMode};
  for (int i = 0; i < 2; ++i) {
    segments_[i] = new ModeSegment(palette_, labels[i]);
    row->addWidget(segments_[i], 1);
    connect(segments_[i], &QAbstractButton::clicked, this, [this, i, onModeChanged] {
      // The tapped segment stays selected until the page says otherwise.
      setRegisterMode(registerMode_);
      if (onModeChanged) onModeChanged(i == 1);
    });
  }
  setRegisterMode(registerMode);
}

void AuthModeSwitch::setRegisterMode(bool registerMode) {
  registerMode_ = registerMode;
  segments_[0]->setChecked(!registerMode);
  segments_[1]->setChecked(registerMode);
  update();
}

void AuthModeSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette_.outline, 1));
  painter.setBrush(palette_.cardFill);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace orvane::user_data
