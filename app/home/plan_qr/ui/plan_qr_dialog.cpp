/*
 * Shows a finished QR picture with buttons to copy, save and close, and reports the outcome of a
 * copy or save in a status line. The constructor builds the layout with the status hidden; the
 * button handlers start coroutines that work on the stored PNG bytes and then call setStatus. The
 * dialog may be closed or deleted while such a coroutine waits, so each checks for that before
 * touching it again.
 */
#include "home/plan_qr/ui/plan_qr_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/format/file_names.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/file_dialogs.h"
#include "home/plan_qr/picture_files.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "user_data/plans/active_plan.h"

namespace orvane::home {
namespace {

constexpr int kPictureSide = 240;

}  // namespace

PlanQrDialog::PlanQrDialog(QByteArray pngBytes, QWidget* parent) : QDialog(parent), png_(std::move(pngBytes)) {
  setObjectName(QStringLiteral("planQrDialog"));
  const auto& theme = platform::ui::Theme::of(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 16);
  // Keeps the window between the layout's minimum and maximum size, following changes in the
  // content.
  outer->setSizeConstraint(QLayout::SetMinAndMaxSize);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignHCenter);
  auto* picture = new QLabel(content);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setFixedSize(kPictureSide, kPictureSide);
  // Scales the picture to the label's fixed side for display only; copying and saving use the
  // full-size bytes in png_.
  picture->setScaledContents(true);
  QPixmap pixmap;
  pixmap.loadFromData(png_, "PNG");
  picture->setPixmap(pixmap);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  // Messages are looked up from the parent, not from the dialog; the status texts do the same
  // through parentWidget().
  auto* title = new QLabel(common::viewMessage(parent, "share_qr_title"), content);
  title->setFont(theme.font(1.15, 600));
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(6);
  auto* hint = new QLabel(common::viewMessage(parent, "share_qr_hint"), content);
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  hint->setAlignment(Qt::AlignHCenter);
  hint->setFixedWidth(300);
  column->addWidget(hint, 0, Qt::AlignHCenter);
  // The gap above the status is a widget of its own because a hidden widget takes no room in the
  // layout, whereas addSpacing would leave a blank strip before the first status.
  statusGap_ = new QWidget(content);
  statusGap_->setFixedHeight(10);
  statusGap_->hide();
  column->addWidget(statusGap_);
  statusLabel_ = new QLabel(content);
  statusLabel_->setObjectName(QStringLiteral("status"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().accent.name(QColor::HexArgb)));
  statusLabel_->setAlignment(Qt::AlignHCenter);
  statusLabel_->setFixedWidth(300);
  statusLabel_->hide();
  column->addWidget(statusLabel_, 0, Qt::AlignHCenter);
  // A taller window leaves its room below the content, not between the lines.
  column->addStretch(1);

  // Scrolls when the window is shorter than the content.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  // The width includes the vertical scroll bar, since there is no horizontal one to reach content
  // it would push aside. The height is the content plus 60, up to 520: content of 400 gives 460,
  // content of 500 gives 520. The hint is taken while the status is hidden and does not count it.
  scroll->setMinimumSize(content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 8,
                         std::min(content->sizeHint().height() + 60, 520));
  outer->addWidget(scroll);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  copy_ = new QPushButton(common::viewMessage(parent, "action_copy"), this);
  save_ = new QPushButton(common::viewMessage(parent, "action_save"), this);
  close_ = new QPushButton(common::viewMessage(parent, "action_close"), this);
  for (QPushButton* button : {copy_, save_, close_}) buttons->addWidget(button);
  outer->addLayout(buttons);
  // A click handler cannot wait for a coroutine, so the copy, like the save below, runs detached
  // and reports through the status line.
  connect(copy_, &QPushButton::clicked, this, [this] { platform::runDetached(copyPlanQrPicture()); });
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(savePlanQrPicture()); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void PlanQrDialog::setStatus(const QString& text) {
  status_ = text;
  statusLabel_->setText(text);
  statusGap_->show();
  statusLabel_->show();
}

QCoro::Task<> PlanQrDialog::copyPlanQrPicture() {
  // After the wait `this` may be gone, so from there on only the guarded pointer is used.
  const QPointer<PlanQrDialog> self(this);
  QCoro::Task<bool> copying = copyImageToClipboard(png_);
  const bool copied = co_await copying;
  // The null test has to come first, as isVisible() needs a living dialog. One that is closed but
  // not yet deleted is skipped too.
  if (self.isNull() || !self->isVisible()) co_return;
  self->setStatus(common::viewMessage(self->parentWidget(), copied ? "share_qr_copied" : "share_failed"));
}

std::string PlanQrDialog::planQrFileName() {
  const auto& active = user_data::activePlanNotifier().value();
  // Without an active plan, or with one whose title is empty, the name is built on "Orvane",
  // giving "Orvane QR.png" if safeFileName leaves that unchanged.
  const std::string title = active && !active->title.empty() ? active->title : "Orvane";
  return common::safeFileName(QString::fromStdString(title)).toStdString() + " QR.png";
}

QCoro::Task<> PlanQrDialog::savePlanQrPicture() {
  const QPointer<PlanQrDialog> self(this);
  // The bytes are copied into a vector of their own, so the save does not depend on png_ outliving
  // the wait.
  QCoro::Task<std::optional<std::string>> saving = common::saveBytesToFile(
      this, std::vector<unsigned char>(png_.begin(), png_.end()), planQrFileName(), false);
  const std::optional<std::string> path = co_await saving;
  if (!path || self.isNull() || !self->isVisible()) co_return;
  self->setStatus(common::viewMessage(self->parentWidget(), "share_saved_to", {{"path", *path}}));
}

}  // namespace orvane::home
