/*
 * Shows a captured picture in a modal sheet with a discard and a share button. openPictureSheet
 * reads the texts from the page and passes a builder for the sheet, which decodes the bytes for
 * its preview and keeps the encoded ones for sharing. Discard just closes the sheet. Share runs as
 * a detached task that hands the bytes to the platform, offers to save them where sharing is
 * unavailable, and finally closes the sheet if it still shows.
 */
#include "viewfinder/capture/ui/picture_sheet.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <vector>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

// Used by both sizeHint and paintEvent, so the room measured for the icon matches what is drawn.
constexpr int kIconSize = 19;

// The picture fitted into its box with rounded corners.
class RoundedPicture : public QWidget {
 public:
  explicit RoundedPicture(QImage image, QWidget* parent = nullptr) : QWidget(parent), image_(std::move(image)) {
    setObjectName(QStringLiteral("pictureSheetPicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  // Makes the layout ask for a height to suit the width, so the picture keeps its proportions as
  // the sheet's width changes.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Bytes that cannot be decoded leave a null image; returning 0 takes up no height and avoids a
    // division by zero.
    if (image_.isNull() || image_.width() == 0) return 0;
    // Multiplying before dividing keeps the integer result exact enough: 4000 x 3000 at a width of
    // 320 gives 240, where dividing first would give 0.
    const int natural = width * image_.height() / image_.width();
    const QWidget* top = window();
    // The height is capped at half the window's. While the widget is its own window there is no
    // outer height to use, and twice the natural height makes the cap equal to the natural height.
    const int screenHeight = top != nullptr && top != this ? top->height() : natural * 2;
    return std::min(natural, screenHeight / 2);
  }
  QSize sizeHint() const override { return {320, heightForWidth(320)}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // When the height is capped the whole picture still shows, centred with free space beside it:
    // 4000 x 3000 in a 320 x 120 widget is drawn 160 x 120 with 80 px at each side.
    const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF box((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    QPainterPath clip;
    // The rounded clip follows the fitted picture, not the widget, so the corners stay rounded
    // when there is free space around it.
    clip.addRoundedRect(box, 16, 16);
    painter.setClipPath(clip);
    painter.drawImage(box, image_);
  }

 private:
  QImage image_;
};

// The sheet's drag handle, 40 x 4 px in the border colour.
class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(40, 4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::Theme::of(this).colors().border);
    painter.drawRoundedRect(rect(), 2, 2);
  }
};

}  // namespace

PictureSheetButton::PictureSheetButton(const char* icon, const QString& label, bool primary, QWidget* parent)
    : QPushButton(label, parent), icon_(icon), primary_(primary) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Uses the same font as paintEvent, and the two must change together or the label no longer fits.
// The width is icon, 8 px gap, label and 14 px of padding at each side: a 60 px label gives 19 + 8
// + 60 + 28 = 115.
QSize PictureSheetButton::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(1.15, 700));
  return {kIconSize + 8 + metrics.horizontalAdvance(text()) + 28, std::max(kIconSize, metrics.height()) + 28};
}

// Replaces the QPushButton drawing entirely, so the pressed state has to be shown here, by a
// darker background.
void PictureSheetButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const QColor background = primary_ ? colors.accent : colors.surface;
  const QColor border = primary_ ? colors.accentBorder : colors.border;
  const QColor ink = primary_ ? colors.accentInk : colors.text;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(border, 0.9));
  painter.setBrush(isDown() ? background.darker(110) : background);
  // The inset is half the 0.9 px pen, so the border lies fully inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.45, 0.45, -0.45, -0.45), 14, 14);

  const QFont font = platform::ui::Theme::of(this).font(1.15, 700);
  const int labelWidth = QFontMetrics(font).horizontalAdvance(text());
  const int rowWidth = kIconSize + 8 + labelWidth;
  // Icon, gap and label are centred as one row: with a 60 px label in a 200 px button the row is
  // 87 px wide and starts at 56.
  const int left = (width() - rowWidth) / 2;
  painter.drawPixmap(left, (height() - kIconSize) / 2,
                     platform::ui::materialQIcon(icon_, ink, kIconSize).pixmap(kIconSize, kIconSize));
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRect(left + kIconSize + 8, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

PictureSheet::PictureSheet(QByteArray picture, const QString& discardLabel, const QString& shareLabel, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {
  setObjectName(QStringLiteral("pictureSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 14, 18, 18);
  column->setSpacing(0);
  column->addWidget(new DragHandle(this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  // Only the preview is decoded; picture_ keeps the original bytes, so sharing sends them without
  // encoding the image again.
  column->addWidget(new RoundedPicture(QImage::fromData(picture_), this));
  column->addSpacing(18);
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  discard_ = new PictureSheetButton("close", discardLabel, false, this);
  discard_->setObjectName(QStringLiteral("pictureSheetDiscard"));
  share_ = new PictureSheetButton("share", shareLabel, true, this);
  share_->setObjectName(QStringLiteral("pictureSheetShare"));
  // Equal stretch factors, with the buttons' expanding width policy, share the row between both
  // buttons.
  row->addWidget(discard_, 1);
  row->addWidget(share_, 1);
  column->addLayout(row);
  connect(discard_, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this); });
  // The bytes are passed by value, so the detached task keeps its own copy when the sheet is
  // destroyed before it ends.
  connect(share_, &QPushButton::clicked, this, [this] { platform::runDetached(sharePicture(this, picture_)); });
}

void openPictureSheet(QWidget* page, QByteArray picture) {
  if (page == nullptr) return;
  common::AppModalSheetOptions options{.shape = platform::ui::CornerRadii::top(22),
                                       .background = platform::ui::Theme::of(page).colors().background,
                                       .scrollControlled = true};
  // The sheet is made before it stands in the window, so its texts are read here.
  const QString discard = common::viewMessage(page, "action_discard");
  const QString share = common::viewMessage(page, "label_ar_share");
  platform::runDetached(common::showAppModalSheet(
      [picture = std::move(picture), discard, share]() -> QWidget* { return new PictureSheet(picture, discard, share); },
      page, std::move(options)));
}

QCoro::Task<> sharePicture(QWidget* sheetWidget, QByteArray picture) {
  // The sheet can be destroyed while the share is awaited, so it is reached through this pointer
  // and checked again after each wait.
  const QPointer<QWidget> sheet(sheetWidget);
  // The share button runs this detached, with no caller to handle a failure, so exceptions are
  // logged here and the sheet still gets closed below.
  try {
    platform::services::ShareRequest request{
        .text = sheet ? common::viewMessage(sheet, "text_share") : QString(),
        .files = {platform::services::SharedFile{.bytes = picture, .mimeType = QStringLiteral("image/jpeg")}}};
    const platform::services::ShareOutcome outcome = co_await platform::services::shareContent(std::move(request));
    // The save offer is made through the sheet, so it is skipped when the sheet no longer exists.
    if (outcome.status == platform::services::ShareOutcome::Status::unavailable && sheet) {
      // This desktop cannot hand files to other applications: the picture
      // would be lost, so it is offered for saving instead.
      std::vector<unsigned char> bytes(picture.begin(), picture.end());
      co_await common::saveBytesToFile(sheet, std::move(bytes), "orvane_picture.jpg");
    }
    platform::services::playHaptic(platform::services::HapticKind::success);
  } catch (...) {
    platform::logLine("share failed: " + platform::describeError(std::current_exception()));
  }
  // Reached after success and failure alike; a sheet that is already gone or hidden is left alone.
  if (sheet && sheet->isVisible()) common::closeSheetOrPop(sheet);
}

}  // namespace orvane::viewfinder
