/*
 * Builds the two prompts that go with dragging sky objects: a banner and a closing question. Both
 * take their texts at construction and answer through callbacks; neither hides or closes itself,
 * so that is up to whoever supplied the callback. The helpers at the top style the banner's labels
 * and icons, while the dialog uses the theme's font for its title and files its buttons by choice
 * for later lookup.
 */
#include "viewfinder/overlays/ui/sky_drag_prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Alpha 179 of 255 is the 70 % white of the banner's secondary parts.
const QColor kDimWhite(255, 255, 255, 179);

// Changes copies of the label's own font and palette, so everything but the pixel size and the
// text colour stays inherited. Word wrap lets long translations grow downwards within the banner's
// maximum width.
QLabel* bannerText(const QString& text, int size, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(size);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// A material icon shown as a label of its own size.
QLabel* iconLabel(std::string_view icon, const QColor& color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  // The pixmap is made for the parent's pixel ratio at this moment, while the label is sized in
  // logical pixels; the icon is not drawn again if the ratio changes later.
  label->setPixmap(platform::ui::materialIconPixmap(icon, color, size, parent->devicePixelRatioF()));
  label->setFixedSize(size, size);
  return label;
}

// The banner's close button: a bare close icon.
class BannerCloseButton : public QAbstractButton {
 public:
  // The fixed 32 px square is the whole click area, not just the strokes of the icon.
  explicit BannerCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // QAbstractButton supplies the click handling but no drawing, so this override is required. It
  // looks at no button state: hovered, pressed and idle look the same.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "close", kDimWhite, 18);
  }
};

}  // namespace

SkyDragBanner::SkyDragBanner(SkyDragBannerContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName("skyDragBanner");
  setMaximumWidth(kMaxWidth);
  auto* row = new QHBoxLayout(this);
  // The close button brings blank room around its icon, which is why 6 px on the right stand
  // against 14 px on the left.
  row->setContentsMargins(14, 10, 6, 10);
  row->setSpacing(10);
  if (content_.searching) {
    leading_ = new common::LoadingSpinner(16, 2, kDimWhite, this);
  } else {
    leading_ = iconLabel("pan_tool", kDimWhite, 18, this);
  }
  row->addWidget(leading_, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = bannerText(content_.title, 13, Qt::white, this);
  texts->addWidget(title_);
  if (content_.detail) {
    // The warning flag acts here alone; without a detail it changes nothing.
    detail_ = bannerText(*content_.detail, 12, content_.warning ? QColor::fromRgba(kWarningColor) : kDimWhite, this);
    texts->addWidget(detail_);
  }
  // The texts take all the spare width, which keeps the close button at the right edge.
  row->addLayout(texts, 1);
  close_ = new BannerCloseButton(this);
  close_->setObjectName("skyDragBannerClose");
  const QString closeLabel = qs(l10n::cards::Messages(*common::appLocalizationsOf(parent ? parent : this)).actionClose());
  // The button has no text of its own, so assistive tools need this name to announce it.
  close_->setAccessibleName(closeLabel);
  common::setAppTooltip(close_, closeLabel);
  // Without a callback the button is still shown, but a click does nothing.
  if (content_.onClose) connect(close_, &QAbstractButton::clicked, this, [this] { content_.onClose(); });
  row->addWidget(close_, 0, Qt::AlignVCenter);
}

void SkyDragBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Alpha 138 of 255 gives the 54 % black.
  painter.setBrush(QColor(0, 0, 0, 138));
  painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

SkyDragConfirmDialog::SkyDragConfirmDialog(std::function<void(SkyDragChoice)> onChoice, std::optional<QString> note,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName("skyDragConfirm");
  setMinimumWidth(380);
  const QWidget* context = parent ? parent : this;
  const l10n::viviz::Messages viviz(*common::appMessagesOf(context));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(context));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  title_ = new QLabel(qs(viviz.vrSkyDragConfirmTitle()), this);
  title_->setWordWrap(true);
  title_->setFont(platform::ui::Theme::of(context).font(1.2, 700));
  QString body = qs(viviz.vrSkyDragConfirmBody());
  // The note shares the body's label. One that is present but empty still adds the two line
  // breaks.
  if (note) body += "\n\n" + *note;
  body_ = new QLabel(body, this);
  body_->setWordWrap(true);
  body_->setObjectName("dialogBody");
  column->addWidget(title_);
  column->addWidget(body_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The order here is the order on screen from left to right; button() does not depend on it,
  // because the pointers are filed by enum value.
  const std::pair<SkyDragChoice, QString> choices[] = {
      {SkyDragChoice::cancel, qs(cards.actionCancel())},
      {SkyDragChoice::keepAdjusting, qs(viviz.vrSkyDragKeepAdjusting())},
      {SkyDragChoice::findSpot, qs(viviz.vrSkyDragFindSpot())},
  };
  for (const auto& [choice, label] : choices) {
    auto* button = new QPushButton(label, this);
    button->setFlat(true);
    // Both values are captured by copy, since the parameter and the loop variables are gone by the
    // time a button is clicked.
    connect(button, &QPushButton::clicked, this, [onChoice, choice] {
      if (onChoice) onChoice(choice);
    });
    // Cancel lands at 0, keepAdjusting at 1 and findSpot at 2; a further choice would need a
    // larger buttons_ array.
    buttons_[static_cast<int>(choice)] = button;
    row->addWidget(button);
  }
  column->addLayout(row);
}

QPushButton* SkyDragConfirmDialog::button(SkyDragChoice choice) const { return buttons_[static_cast<int>(choice)]; }

}  // namespace orvane::viewfinder
