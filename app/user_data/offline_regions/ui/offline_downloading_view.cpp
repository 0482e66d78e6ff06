/*
 * Draws the current download in three forms from the same shared job: a detailed progress view,
 * the sheet page around it and a small round chip. Each listens to the shared values from its
 * constructor on. The progress view rebuilds its whole content at each change, the page rebuilds
 * only when its finished state changes, and the chip repaints. Pause, resume and cancel do not
 * touch the views: they alter the flow state, whose listeners then bring about the rebuild.
 * Failure text belongs to the page, which shows it in place of the progress view.
 */
#include "user_data/offline_regions/ui/offline_downloading_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "map/engines/offline_download_controller.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/core/offline_progress_text.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_controls.h"
#include "user_data/offline_regions/ui/offline_download_control.h"

namespace orvane::user_data {
namespace {

// HexArgb keeps the alpha channel, in the #AARRGGBB form that Qt style sheets read.
QString hex(const QColor& colour) { return colour.name(QColor::HexArgb); }

QLabel* noteLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(static_cast<int>(platform::ui::Theme::of(parent).textSize(0.85)));
  label->setFont(font);
  label->setStyleSheet("color: " + hex(platform::ui::Theme::of(parent).colors().dimText) + ";");
  return label;
}

QWidget* iconNote(QWidget* parent, const std::string& icon, int size, const QColor& colour, const QString& text,
                  const char* name) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* glyph = new QLabel(platform::ui::materialIcon(icon), row);
  glyph->setFont(platform::ui::materialIconFont(size));
  glyph->setStyleSheet("color: " + hex(colour) + ";");
  glyph->setAlignment(Qt::AlignTop);
  layout->addWidget(glyph, 0, Qt::AlignTop);
  layout->addWidget(noteLabel(row, text), 1);
  return row;
}

// Widgets added to a shown view show at once, not a turn later.
void showAll(QVBoxLayout* layout) {
  for (int i = 0; i < layout->count(); ++i) {
    if (QWidget* widget = layout->itemAt(i)->widget()) widget->show();
  }
}

void clear(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // A rebuild can start inside the click of a button held here, such as pause, because the
    // changed value calls rebuild(). deleteLater() leaves that button alive until its handler has
    // returned; a plain delete would destroy it in the middle of its own signal.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    // takeAt() hands the item over to the caller, so it is deleted here even when it is a spacer
    // without a widget.
    delete item;
  }
}

}  // namespace

OfflineProgressView::OfflineProgressView(std::function<void()> close, QWidget* parent)
    : QWidget(parent), close_(std::move(close)), layout_(new QVBoxLayout(this)) {
  setObjectName("offline_progress_view");
  layout_->setContentsMargins(20, 8, 20, 8);
  jobListener_ = map::offlineDownloadJob().addListener([this] { rebuild(); });
  // pauseOfflineDownload() changes the paused value and not the job, so without this listener the
  // button would still offer to pause.
  pausedListener_ = OfflineFlowState::instance().offlineDownloadPaused.addListener([this] { rebuild(); });
  networkListener_ =
      OfflineFlowState::instance().offlineDownloadWaitingForNetwork.addListener([this] { rebuild(); });
  rebuild();
}

OfflineProgressView::~OfflineProgressView() = default;

void OfflineProgressView::rebuild() {
  clear(layout_);
  const auto& colours = platform::ui::Theme::of(this).colors();
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  // Having no job is a normal state: a run publishes one only after its packs have been collected,
  // so a spinner is shown until the listener fires.
  if (!job) {
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, this);
    spinner->setObjectName("offline_progress_waiting");
    layout_->addWidget(spinner, 0, Qt::AlignCenter);
    showAll(layout_);
    return;
  }
  if (job->complete()) {
    layout_->addWidget(iconNote(this, "check_circle", 16, colours.statusGood,
                                common::viewMessage(this, "hmprefs_offline_complete_note"), "offline_complete_note"));
    layout_->addSpacing(14);
    auto* close = new OfflinePrimaryButton(common::viewMessage(this, "action_close"), "check", close_, false, this);
    close->setObjectName("offline_progress_close");
    layout_->addWidget(close);
    layout_->addStretch();
    showAll(layout_);
    return;
  }
  auto* bar = new QProgressBar(this);
  bar->setObjectName("offline_progress_bar");
  bar->setRange(0, 1000);
  // The range of 1000 gives steps of a tenth of a percent: a fraction of 0.1234 becomes 123, where
  // whole percents would show 12.
  bar->setValue(static_cast<int>(std::lround(offlineDownloadFraction(job->done, job->total) * 1000)));
  bar->setTextVisible(false);
  bar->setFixedHeight(8);
  bar->setStyleSheet("QProgressBar { background: " + hex(colours.surfaceAlt) +
                     "; border: none; border-radius: 4px; } QProgressBar::chunk { background: " + hex(colours.accent) +
                     "; border-radius: 4px; }");
  layout_->addWidget(bar);
  layout_->addSpacing(10);
  auto* label = noteLabel(this, offlineProgressLabel(this, *job));
  label->setObjectName("offline_progress_label");
  layout_->addWidget(label);
  if (OfflineFlowState::instance().offlineDownloadWaitingForNetwork.value()) {
    layout_->addSpacing(10);
    layout_->addWidget(iconNote(this, "wifi_off", 16, colours.statusBad,
                                common::viewMessage(this, "hmprefs_offline_waiting_network"),
                                "offline_waiting_network_note"));
  }
  layout_->addSpacing(12);
  auto* actions = new QWidget(this);
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  const bool paused = OfflineFlowState::instance().offlineDownloadPaused.value();
  // Both callbacks work on the shared state and capture nothing, so they do not depend on this
  // view still existing. The new paused value triggers rebuild(), which swaps the button for its
  // counterpart.
  auto* pause = paused ? new OfflineTextIconButton(common::viewMessage(this, "text_resume"), "play_arrow",
                                                   [] { OfflineFlowState::instance().resumeOfflineDownload(); }, false, actions)
                       : new OfflineTextIconButton(common::viewMessage(this, "text_pause"), "pause",
                                                   [] { pauseOfflineDownload(); }, false, actions);
  pause->setObjectName(paused ? "offline_resume" : "offline_pause");
  auto* stop = new OfflineTextIconButton(common::viewMessage(this, "action_cancel"), "stop", [] { stopOfflineDownload(); },
                                         true, actions);
  stop->setObjectName("offline_stop");
  row->addWidget(pause, 1);
  row->addWidget(stop, 1);
  layout_->addWidget(actions);
  layout_->addSpacing(12);
  layout_->addWidget(iconNote(this, "info_outline", 15, colours.dimText,
                              common::viewMessage(this, "hmprefs_offline_foreground_note"), "offline_foreground_note"));
  layout_->addStretch();
  showAll(layout_);
}

OfflineDownloadingView::OfflineDownloadingView(std::optional<QString> error, std::function<void()> close,
                                               std::function<void()> back, std::function<void()> minimise,
                                               QWidget* parent)
    : QWidget(parent),
      error_(std::move(error)),
      close_(std::move(close)),
      back_(std::move(back)),
      minimise_(std::move(minimise)),
      layout_(new QVBoxLayout(this)) {
  setObjectName("offline_downloading_view");
  layout_->setContentsMargins(0, 0, 0, 0);
  // A job update that leaves finished() unchanged needs no rebuild here: the inner
  // OfflineProgressView has its own listener, and the scroll area stays in place.
  jobListener_ = map::offlineDownloadJob().addListener([this] {
    if (shownFinished_ != finished()) rebuild();
  });
  rebuild();
}

OfflineDownloadingView::~OfflineDownloadingView() = default;

bool OfflineDownloadingView::finished() const {
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  // An error outranks the job, so a complete job cannot turn a failed page into the finished one.
  return !error_ && job && job->complete();
}

void OfflineDownloadingView::rebuild() {
  clear(layout_);
  shownFinished_ = finished();
  if (*shownFinished_) {
    layout_->addWidget(offlineSheetHeader(this, common::viewMessage(this, "hmprefs_offline_done"), {}, "close", close_));
  } else {
    layout_->addWidget(offlineSheetHeader(this, common::viewMessage(this, "hmprefs_offline_downloading_title"), back_,
                                          "keyboard_arrow_down", minimise_, common::viewMessage(this, "text_hide")));
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  if (error_) {
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 8, 20, 8);
    auto* failure = new QLabel(common::viewMessage(this, "hmprefs_offline_map_failed", {{"error", error_->toStdString()}}), body);
    failure->setObjectName("offline_download_error");
    failure->setWordWrap(true);
    failure->setStyleSheet("color: " + hex(platform::ui::Theme::of(this).colors().statusBad) + ";");
    column->addWidget(failure);
    column->addStretch();
    scroll->setWidget(body);
  } else {
    // The scroll area owns its content widget, so clearing the page's layout also removes the
    // inner view.
    scroll->setWidget(new OfflineProgressView(close_, scroll));
  }
  layout_->addWidget(scroll, 1);
  showAll(layout_);
}

OfflineDownloadChip::OfflineDownloadChip(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName("offline_download_chip");
  setCursor(Qt::PointingHandCursor);
  jobListener_ = map::offlineDownloadJob().addListener([this] {
    // The size hint depends on whether there is a job, so a parent layout has to be told to ask
    // again.
    updateGeometry();
    setVisible(map::offlineDownloadJob().value().has_value());
    update();
  });
  setVisible(map::offlineDownloadJob().value().has_value());
}

OfflineDownloadChip::~OfflineDownloadChip() = default;

QSize OfflineDownloadChip::sizeHint() const {
  // 52 leaves room for the shadow: the circle spans 5 to 47 across and 4 to 46 down, and the
  // largest shadow ellipse reaches from 2 to 50 both ways.
  return map::offlineDownloadJob().value() ? QSize(52, 52) : QSize(0, 0);
}

std::optional<int> OfflineDownloadChip::shownPercent() const {
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  if (!job || job->complete()) return std::nullopt;
  // Rounding is to the nearest percent, so 0.126 gives 13, and 0.996 already gives 100 before the
  // job is complete.
  return static_cast<int>(std::lround(offlineDownloadFraction(job->done, job->total) * 100));
}

void OfflineDownloadChip::paintEvent(QPaintEvent*) {
  const std::optional<map::OfflineDownloadJob>& job = map::offlineDownloadJob().value();
  if (!job) return;
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(5, 4, 42, 42);
  // A soft shadow under the circle.
  for (int i = 3; i >= 1; --i) {
    painter.setPen(Qt::NoPen);
    // Alpha falls from 45 through 30 to 15 out of 255 as the ellipses shrink; they lie inside one
    // another, so the overlaps add up towards the circle.
    painter.setBrush(QColor(0, 0, 0, 15 * i));
    painter.drawEllipse(circle.adjusted(-i, -i + 1, i, i + 1));
  }
  painter.setBrush(colours.background);
  painter.setPen(QPen(colours.border, 1));
  painter.drawEllipse(circle);
  if (job->complete()) {
    painter.setFont(platform::ui::materialIconFont(24));
    painter.setPen(colours.statusGood);
    painter.drawText(circle, Qt::AlignCenter, platform::ui::materialIcon("check"));
    return;
  }
  const double fraction = offlineDownloadFraction(job->done, job->total);
  // The square is inset by half the pen width of 3, since a pen is centred on its path: the path
  // is 27 pixels across and the stroke's outer edge 30.
  const QRectF ring = QRectF(circle.center() - QPointF(15, 15), QSizeF(30, 30)).adjusted(1.5, 1.5, -1.5, -1.5);
  QColor track = colours.dimText;
  track.setAlphaF(0.16);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(track, 3));
  painter.drawEllipse(ring);
  painter.setPen(QPen(colours.accent, 3, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. 90 * 16 starts at
  // the top and the minus sign runs clockwise: a fraction of 0.25 spans -1440, a quarter turn.
  painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
  QFont font = painter.font();
  font.setBold(true);
  // The size is cut to whole pixels and then lowered by one, so 11.9 gives 10; the minimum of 6
  // keeps the value positive, as setPixelSize() requires.
  font.setPixelSize(std::max(6, static_cast<int>(theme.textSize(0.85)) - 1));
  painter.setFont(font);
  painter.setPen(colours.text);
  painter.drawText(circle, Qt::AlignCenter, QString::number(std::lround(fraction * 100)));
}

void OfflineDownloadChip::mouseReleaseEvent(QMouseEvent* event) {
  // A release of another button is ignored, and so is a tap without a callback. In the chip's host
  // the callback reopens the download.
  if (event->button() == Qt::LeftButton && onTap_) onTap_();
}

}  // namespace orvane::user_data
