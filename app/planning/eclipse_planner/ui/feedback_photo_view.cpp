/*
 * Shows the exposure test photo and lets the user mark a subject's region on it. The thumbnail
 * decodes its JPEG once and reports a tap through a callback; the chooser reports a subject; the
 * dialog edits one region. Inside the dialog the photo widget sorts mouse events into taps and
 * drags and hands them to the dialog, which turns pixels into a region, stores it and asks the
 * photo to repaint. Neither chooser nor dialog closes itself: they only call back, and the caller
 * does the rest.
 */
#include "planning/eclipse_planner/ui/feedback_photo_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kPhotoHeight = 144;
constexpr double kCornerRadius = 8;

// The image scaled to fit inside `box`, centred (contain).
QRectF containedRect(const QImage& image, const QRectF& box) {
  // A null image would lead to a division by zero below.
  if (image.isNull() || image.height() == 0) return box;
  // The smaller ratio wins, so the whole image fits: 400x200 in a 216x144 box scales by 0.54 to
  // 216x108, with bands of 18 px above and below.
  const double scale = std::min(box.width() / image.width(), box.height() / image.height());
  const QSizeF size(image.width() * scale, image.height() * scale);
  return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// Region edges are fractions of the whole box, not of the picture inside it, so one region fits
// both the thumbnail and the larger dialog photo. Left 0.25 and right 0.5 on a 520 px box give a
// rectangle from x 130 to 260.
void drawRegion(QPainter& painter, const SubjectRegion& r, const QSizeF& box, const QColor& accent) {
  painter.setPen(QPen(accent, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(r.left * box.width(), r.top * box.height(), (r.right - r.left) * box.width(),
                          (r.bottom - r.top) * box.height()));
}

// The photo of the region dialog; mouse gestures go to the dialog.
class RegionPhoto : public QWidget {
 public:
  RegionPhoto(RegionDialog* dialog, QImage photo, double aspect)
      : QWidget(dialog), dialog_(dialog), photo_(std::move(photo)) {
    setObjectName(QStringLiteral("regionDialogPhoto"));
    // The height follows from the fixed width: an aspect of 1.5 gives 520 / 1.5, rounded to 347.
    // The aspect must be positive and finite, which the dialog sees to before it creates this
    // widget.
    setFixedSize(kRegionDialogPhotoWidth, static_cast<int>(std::round(kRegionDialogPhotoWidth / aspect)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(containedRect(photo_, rect()), photo_);
    // The region is read from the dialog at each paint, so a change needs no more than an update()
    // here.
    if (dialog_->region()) {
      drawRegion(painter, *dialog_->region(), size(), platform::ui::Theme::of(this).colors().accent);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    pressAt_ = event->position();
    dragging_ = false;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!pressAt_) return;
    // Movement below 4 px, across and down added together, still counts as a tap, so a shaky click
    // does not become a drag; 2 px right and 2 px down is enough to start one.
    if (!dragging_ && (event->position() - *pressAt_).manhattanLength() >= 4) {
      dragging_ = true;
      // The drag starts from the press position, not the current one, so the few pixels before the
      // threshold are not lost.
      dialog_->dragStart(*pressAt_);
    }
    if (dragging_) dialog_->dragUpdate(event->position());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A drag has already set its region while moving, so only a press that never became a drag is
    // reported here.
    if (pressAt_ && !dragging_) dialog_->tapAt(event->position());
    pressAt_.reset();
    dragging_ = false;
  }

 private:
  RegionDialog* dialog_;
  QImage photo_;
  // Set from press to release; moves and releases without a press are ignored.
  std::optional<QPointF> pressAt_;
  bool dragging_ = false;
};

}  // namespace

// The aspect is read from inputs_, since the parameter has been moved from by then. This relies on
// inputs_ being declared before aspect_.
FeedbackPhotoView::FeedbackPhotoView(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), aspect_(feedbackPhotoAspect(inputs_.width, inputs_.height)) {
  setObjectName(QStringLiteral("schedule_ae_feedback_image"));
  // Bytes that do not decode leave the box empty rather than failing the card.
  image_.loadFromData(inputs_.jpeg, "JPEG");
  setFixedHeight(kPhotoHeight);
  // The width follows the aspect at the fixed height: 1.5 gives 216 px.
  setFixedWidth(static_cast<int>(std::round(kPhotoHeight * aspect_)));
  if (inputs_.tappable) setCursor(Qt::PointingHandCursor);
}

QSize FeedbackPhotoView::sizeHint() const {
  return {static_cast<int>(std::round(kPhotoHeight * aspect_)), kPhotoHeight};
}

void FeedbackPhotoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  // Set before any drawing, so the rounded corners cut the background, the photo and the region
  // frames alike.
  painter.setClipPath(clip);
  // Stays visible in the bands beside a photo of another shape, and across the box when there is
  // no decoded image.
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().surfaceAlt);
  painter.drawImage(containedRect(image_, rect()), image_);
  for (const auto& [subject, region] : inputs_.regions) {
    drawRegion(painter, region, size(), platform::ui::Theme::of(this).colors().accent);
  }
}

void FeedbackPhotoView::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // The release must be with the left button and inside the widget, so the user can cancel a tap
  // by moving off before letting go.
  if (inputs_.tappable && inputs_.onTap && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    inputs_.onTap();
  }
}

QWidget* buildSubjectChooser(const std::vector<ProtectedSubject>& subjects,
                             std::function<void(ProtectedSubject)> onChosen, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(QStringLiteral("subjectChooser"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(8, 12, 8, 12);
  for (ProtectedSubject subject : subjects) {
    auto* row = new QPushButton(common::viewMessage(list, protectedSubjectLabelKey(subject)), list);
    row->setObjectName(QStringLiteral("subjectChooserRow"));
    row->setFlat(true);
    row->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 12px;"));
    // Each row keeps its own copy of the callback and its subject. With the list as context, the
    // connection ends when the list is destroyed.
    QObject::connect(row, &QPushButton::clicked, list, [onChosen, subject] {
      if (onChosen) onChosen(subject);
    });
    column->addWidget(row);
  }
  return list;
}

RegionDialog::RegionDialog(ProtectedSubject subject, std::optional<SubjectRegion> initialRegion, QImage photo,
                           double aspect, std::function<void(std::optional<SubjectRegion>)> onClose, QWidget* parent)
    : QWidget(parent), region_(initialRegion) {
  setObjectName(QStringLiteral("regionDialog"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  title_ = common::viewMessage(
      this, "schedule_ae_select_region",
      {{"subject", common::viewMessage(this, protectedSubjectLabelKey(subject)).toStdString()}});
  auto* heading = new QLabel(title_, this);
  heading->setFont(theme.font(1.15, 700));
  column->addWidget(heading);
  // Zero, negative, NaN and infinite aspects fall back to 1.5, because the photo widget divides by
  // this value to get its height.
  photoArea_ = new RegionPhoto(this, std::move(photo), aspect > 0 && std::isfinite(aspect) ? aspect : 1.5);
  column->addWidget(photoArea_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(common::viewMessage(this, "action_cancel"), this);
  done_ = new QPushButton(common::viewMessage(this, "action_done"), this);
  // An initial region can be confirmed as it is; without one the button waits for setRegion.
  done_->setEnabled(region_.has_value());
  connect(cancel_, &QPushButton::clicked, this, [onClose] {
    if (onClose) onClose(std::nullopt);
  });
  // The region is read at the click, not when connecting, so the answer is the latest one marked.
  connect(done_, &QPushButton::clicked, this, [this, onClose] {
    if (onClose && region_) onClose(region_);
  });
  buttons->addWidget(cancel_);
  buttons->addWidget(done_);
  column->addLayout(buttons);
}

QString RegionDialog::title() const { return title_; }

// Taps and drags both end here, which keeps the stored region, the button and the picture in step.
// A region is never cleared again, so the button only ever needs enabling.
void RegionDialog::setRegion(SubjectRegion region) {
  region_ = region;
  done_->setEnabled(true);
  photoArea_->update();
}

void RegionDialog::tapAt(QPointF at) {
  setRegion(regionForTap(photoPoint(at.x(), at.y(), photoArea_->width(), photoArea_->height())));
}

void RegionDialog::dragStart(QPointF at) {
  // The start is kept as a photo point and stays until the next drag replaces it.
  dragFrom_ = photoPoint(at.x(), at.y(), photoArea_->width(), photoArea_->height());
}

void RegionDialog::dragUpdate(QPointF at) {
  // Without a start point there is nothing to span a region from.
  if (!dragFrom_) return;
  const auto region =
      regionForDrag(*dragFrom_, photoPoint(at.x(), at.y(), photoArea_->width(), photoArea_->height()));
  // When the two points yield no region, the previous one stays.
  if (region) setRegion(*region);
}

}  // namespace orvane::planning
