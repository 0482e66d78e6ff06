#include "planning/eclipse_planner/ui/auto_exposure_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/device/device_panels.h"
#include "planning/eclipse_planner/core/auto_exposure_texts.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"
#include "planning/eclipse_planner/ui/expose_for_sheet.h"
#include "planning/eclipse_planner/ui/feedback_photo_view.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A label that answers a click.
class TappableLabel : public QLabel {
 public:
  TappableLabel(const QString& text, std::function<void()> onTap, QWidget* parent)
      : QLabel(text, parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// An outlined button: an icon (a spinner while busy) and a label.
QPushButton* outlinedActionButton(QWidget* parent, const char* name, const char* icon, const QString& label, bool busy,
                                  const QColor& colour, std::function<void()> onTap) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setEnabled(static_cast<bool>(onTap));
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(10, 4, 10, 4);
  row->setSpacing(6);
  if (busy) {
    auto* spinner = new common::LoadingSpinner(16, 2, colour, button);
    spinner->setObjectName(QStringLiteral("actionSpinner"));
    row->addWidget(spinner);
  } else {
    auto* glyph = new QLabel(platform::ui::materialIcon(icon), button);
    glyph->setFont(platform::ui::materialIconFont(16));
    row->addWidget(glyph);
  }
  auto* text = new QLabel(label, button);
  text->setObjectName(QStringLiteral("actionLabel"));
  text->setFont(theme.font(0.85, 600));
  row->addWidget(text, 1);
  QColor shown = colour;
  if (!button->isEnabled()) shown.setAlphaF(0.4);
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; min-height: 30px; }"
                                       " QLabel { color: %1; background: transparent; }")
                            .arg(colourCss(shown)));
  button->setMinimumWidth(row->sizeHint().width() + 4);
  if (onTap) QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
  return button;
}

QString sentenceText(const QObject* context, const AutoExposureSentence& sentence) {
  if (!sentence.coverage.empty()) {
    return common::viewMessage(context, sentence.key, {{"covered", sentence.coverage}, {"target", sentence.target}});
  }
  return common::viewMessage(context, sentence.key);
}

}  // namespace

QString autoExposureStatusText(const QObject* context, const ShootSchedulePageState& state) {
  return sentenceText(context, autoExposureStatusSentence(state.autoExposureFacts()));
}

QWidget* buildAutoExposureCard(QWidget* parent, ShootSchedulePageState& state,
                               const camera::AstroCaptureSource* source, AutoExposureCardActions actions) {
  const auto& theme = platform::ui::Theme::of(parent);
  const auto& colors = theme.colors();
  ExposureRampController& ramp = state.rampController();
  const bool ready = autoExposureSourceReady(source != nullptr, source && source->connected(),
                                             source && source->canChangeSettings(),
                                             source ? source->shutterSettable() : std::nullopt);
  const bool feedback = source != nullptr && source->connected() && ShootSchedulePageState::isShootController(source);
  const bool on = ramp.enabled();
  const AutoExposureStatusFacts facts = state.autoExposureFacts();
  const bool blocked = facts.block.has_value();
  const bool hasPhoto = !ramp.lastPhoto().empty();

  // Parented at once: its rows look up the texts and the theme above it.
  auto* body = new QWidget(parent);
  body->setObjectName(QStringLiteral("autoExposureBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* subtitle = new QLabel(ramp.metering() ? common::viewMessage(parent, "schedule_ae_status_metering")
                                              : QString::fromStdString(formatEvOffset(ramp.currentShiftEv())),
                              body);
  subtitle->setObjectName(QStringLiteral("autoExposureShift"));
  subtitle->setWordWrap(true);
  subtitle->setMaximumHeight(subtitle->fontMetrics().lineSpacing() * 2 + 2);
  subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(blocked ? colors.statusCaution : colors.dimText)));
  column->addWidget(subtitle);
  column->addWidget(buildEclipseCameraLinkRow(body));

  const auto messages = common::appLocalizationsOf(parent);
  auto* pills = new QHBoxLayout;
  pills->setSpacing(6);
  auto* exposeFor = new common::widgets::DropdownPill(
      {.label = QString::fromStdString(exposeForText(*messages)), .onTap = actions.pickExposeFor,
       .leadingIcon = std::string("tune")},
      body);
  exposeFor->setObjectName(QStringLiteral("exposeForPill"));
  pills->addWidget(exposeFor);
  if (hasPhoto) {
    auto* brightness = new common::widgets::DropdownPill(
        {.label = common::viewMessage(parent, "schedule_ae_brightness",
                                      {{"ev", formatEvOffset(ramp.compensationEv())}}),
         .onTap = actions.pickCompensation, .leadingIcon = std::string("exposure")},
        body);
    brightness->setObjectName(QStringLiteral("brightnessPill"));
    pills->addWidget(brightness);
  }
  pills->addStretch(1);
  column->addLayout(pills);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  const bool checking = state.aeCheckBusy;
  const char* checkKey = state.aeCheckCancelRequested && checking ? "schedule_ae_cancelling"
                         : checking                               ? "schedule_ae_checking"
                                                                  : "schedule_ae_check_exposure";
  std::function<void()> onCheck;
  if (on && feedback && !state.standaloneWriteBusy() && !state.aeCheckCancelRequested) {
    onCheck = checking ? std::function<void()>([&state] { state.cancelExposureCheck(); }) : actions.runCheck;
  }
  buttons->addWidget(outlinedActionButton(body, "checkExposureButton", checking ? "close" : "photo_camera",
                                          common::viewMessage(parent, checkKey), checking,
                                          checking ? colors.statusBad : colors.accent, onCheck),
                     1);
  const bool canRead = ShootSchedulePageState::isShootController(source) && !state.readingCamera &&
                       !state.aeCheckBusy && !source->busy();
  buttons->addWidget(
      outlinedActionButton(body, "readCameraButton", "sync",
                           common::viewMessage(parent, state.readingCamera ? "schedule_ae_reading_camera"
                                                                           : "schedule_ae_read_camera"),
                           state.readingCamera, colors.accent, canRead ? actions.readCamera : std::function<void()>()),
      1);
  column->addLayout(buttons);
  if (hasPhoto) {
    column->addSpacing(8);
    FeedbackPhotoView::Inputs photo;
    photo.jpeg = QByteArray::fromStdString(ramp.lastPhoto());
    if (const auto& size = ramp.lastPhotoSize()) {
      photo.width = size->width();
      photo.height = size->height();
    }
    photo.tappable = static_cast<bool>(actions.tapPhoto);
    photo.onTap = actions.tapPhoto;
    auto* view = new FeedbackPhotoView(std::move(photo), body);
    view->setObjectName(QStringLiteral("feedbackPhoto"));
    column->addWidget(view);
  }

  auto* footer = new QWidget(parent);
  footer->setObjectName(QStringLiteral("autoExposureFooter"));
  auto* lines = new QVBoxLayout(footer);
  lines->setContentsMargins(0, 6, 0, 0);
  lines->setSpacing(2);
  if (feedback) {
    const QColor colour = blocked || facts.checkFailed ? colors.statusCaution : colors.dimText;
    auto* status = new TappableLabel(autoExposureStatusText(parent, state), actions.showStatus, footer);
    status->setObjectName(QStringLiteral("autoExposureStatus"));
    status->setWordWrap(true);
    QFont font = theme.font(0.9);
    font.setUnderline(true);
    status->setFont(font);
    status->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colour)));
    lines->addWidget(status);
    if (const auto& camera = state.cameraExposure) {
      auto* read = new QLabel(common::viewMessage(parent, "schedule_ae_camera_exposure",
                                                  {{"shutter", common::formatExposureTime(camera->shutterSeconds)},
                                                   {"aperture", common::formatNumberTrimmed(camera->fNumber)},
                                                   {"iso", std::to_string(camera->iso)}}),
                              footer);
      read->setObjectName(QStringLiteral("cameraExposureLine"));
      read->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colors.dimText)));
      lines->addWidget(read);
    }
  } else {
    auto* unavailable = new QLabel(common::viewMessage(parent, "schedule_ae_unavailable"), footer);
    unavailable->setObjectName(QStringLiteral("autoExposureStatus"));
    unavailable->setWordWrap(true);
    unavailable->setFont(theme.font(0.85));
    unavailable->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colors.dimText)));
    lines->addWidget(unavailable);
  }

  std::function<void(bool)> toggle;
  if (autoExposureSwitchEnabled(ready, on)) toggle = [&state](bool value) { state.setAutoExposure(value); };
  auto* card = new common::SectionPanel({.icon = "exposure",
                                         .title = common::viewMessage(parent, "text_auto_exposure"),
                                         .on = on,
                                         .onToggle = std::move(toggle),
                                         .showSwitch = true,
                                         .body = body,
                                         .footer = footer},
                                        parent);
  card->setObjectName(QStringLiteral("autoExposureCard"));
  return card;
}

QWidget* buildAutoExposureStatusDialog(const QWidget* context, const ShootSchedulePageState& state) {
  const auto& theme = platform::ui::Theme::of(context);
  const auto& colors = theme.colors();
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("autoExposureStatusDialog"));
  view->setAttribute(Qt::WA_StyledBackground);
  view->setStyleSheet(QStringLiteral("#autoExposureStatusDialog { background: %1; }").arg(colourCss(colors.background)));
  view->setMinimumWidth(340);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 22, 24, 16);
  auto* title = new QLabel(common::viewMessage(context, "text_auto_exposure"), view);
  title->setFont(theme.font(1.15, 700));
  title->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colors.text)));
  column->addWidget(title);
  QString text = autoExposureStatusText(context, state);
  if (state.aeCheckError) text += QStringLiteral("\n\n") + QString::fromStdString(*state.aeCheckError);
  auto* sentence = new QLabel(text, view);
  sentence->setObjectName(QStringLiteral("autoExposureStatusSentence"));
  sentence->setWordWrap(true);
  sentence->setStyleSheet(QStringLiteral("color: %1;").arg(colourCss(colors.dimText)));
  column->addWidget(sentence);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* done = new QPushButton(common::viewMessage(context, "action_done"), view);
  done->setObjectName(QStringLiteral("autoExposureStatusDone"));
  QObject::connect(done, &QPushButton::clicked, view, [view] {
    platform::ui::Route* route = platform::ui::Route::of(view);
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
  });
  row->addWidget(done);
  column->addLayout(row);
  return view;
}

}  // namespace orvane::planning
