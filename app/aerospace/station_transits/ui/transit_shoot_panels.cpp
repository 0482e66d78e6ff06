/*
 * Builds the panels of the transit shoot page from parameter structs: the setup card, the row of
 * controls, the capture-mode button and the summary. Their contents are worked out once, at
 * construction, so a change in the source, the mode or the armed state needs a new panel. A
 * connected source decides much of what appears: without one the setup card drops its auto-shoot
 * section and notices, and the summary hides itself. Choices travel back through the callbacks in
 * the parameters.
 */
#include "aerospace/station_transits/ui/transit_shoot_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "aerospace/station_transits/core/capture_format_label.h"
#include "aerospace/station_transits/sharpcap_capture_format.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "camera/astro_capture/capture_sidecars.h"
#include "camera/astro_capture/capture_source_status.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/camera_status_header.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// A null source counts as not connected, so code behind a true result may dereference the source.
bool isConnected(const std::shared_ptr<camera::AstroCaptureSource>& source) {
  return source && source->connected();
}

}  // namespace

TransitSetupCard::TransitSetupCard(TransitSetupCardParams params, QWidget* parent) : QWidget(parent) {
  setObjectName("transitSetupCard");
  const auto catalogue = common::appLocalizationsOf(parent != nullptr ? static_cast<const QObject*>(parent) : this);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(parent != nullptr ? parent : this).colors();
  const bool connected = isConnected(params.source);
  // Auto shoot that is switched on but neither armed nor rehearsing gets no highlight.
  highlighted_ = params.autoShoot && params.armedOrRehearsing;

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // The header names the capture mode the page shoots in.
  const QString mode = params.captureMode == AirplaneCaptureMode::movie ? q(messages.stationTransitsShootModeMovie())
                                                                        : q(messages.stationTransitsShootModeBurst());
  column->addWidget(new common::CameraStatusHeader(camera::cameraStatusOf(params.source),
                                                   common::cameraStatusHeaderTexts(content, " · " + mode), content));
  // The row keeps this function beyond the constructor, so it captures the catalogue by value and
  // builds Messages on each call instead of referring to the local `messages`.
  column->addWidget(new ShootClockRow(
      params.clock, 0.85,
      [catalogue](std::int64_t ms) { return q(l10n::cards::Messages(*catalogue).eclipseShootClockSynced(ms)); },
      q(messages.eclipseShootClockSyncing()), q(messages.eclipseShootClockDevice()), content));
  if (connected) {
    // Adding the section to the column makes `content` its parent, and so it is destroyed with the
    // card.
    if (params.autoShootSection != nullptr) column->addWidget(params.autoShootSection);
    if (params.scanText) column->addWidget(noticeRow(*params.scanText, colours.accent, content));
    // `connected` has already ruled out a null source here. The warning concerns bursts fired by
    // auto shoot, so movie mode and manual shooting skip it.
    if (params.autoShoot && params.captureMode == AirplaneCaptureMode::burst && params.source->bracketDriveLocked()) {
      column->addWidget(noticeRow(q(messages.stationTransitsShootBracketStuck()), colours.statusBad, content));
    }
  } else {
    // The section shows only while a source is connected.
    delete params.autoShootSection;
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new common::HighlightPanel(highlighted_, content, QMargins(16, 8, 16, 8), QMargins(12, 10, 12, 10)));
}

ShootControlsRow::ShootControlsRow(QWidget* focal, QWidget* mode, QWidget* margin, QWidget* parent) : QWidget(parent) {
  setObjectName("shootControlsRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The stretch factors divide what is left after the two gaps: a row 316 wide has 300 to share,
  // giving 90, 120 and 90 if the controls' size limits allow. Aligning vertically alone lets a
  // control fill its share of the width at its own height.
  row->addWidget(focal, 3, Qt::AlignVCenter);
  row->addWidget(mode, 4, Qt::AlignVCenter);
  row->addWidget(margin, 3, Qt::AlignVCenter);
}

QWidget* buildCaptureModeSelector(CaptureModeSelectorParams params, QWidget* parent) {
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const QString movie = q(messages.stationTransitsShootModeMovie());
  const QString burst = q(messages.stationTransitsShootModeBurst());
  if (params.source && camera::isSharpCapSource(*params.source)) {
    // Named after the bridge's capture format in use. Choosing another waits
    // on the bridge's settings call; until then the button stays disabled,
    // as for a bridge that lists no formats.
    const auto* sharpCap = dynamic_cast<const camera::SharpCapCaptureSource*>(params.source.get());
    // The cast yields null if the source is of another class. That case, like a format without a
    // label, leaves the text empty, and the button falls back to the movie name.
    const std::string format = sharpCap ? captureFormatLabel(currentCaptureFormat(*sharpCap)) : std::string();
    auto* button = new common::LabeledIconButton("settings_remote", format.empty() ? movie : q(format), {}, parent);
    button->setObjectName("captureModeSelector");
    button->setEnabled(false);
    return button;
  }
  // Captures both names by copy because the sheet uses this function after the selector has been
  // built.
  const auto label = [movie, burst](AirplaneCaptureMode mode) { return mode == AirplaneCaptureMode::movie ? movie : burst; };
  std::vector<AirplaneCaptureMode> options{AirplaneCaptureMode::burst};
  if (params.canRecordVideo) options.push_back(AirplaneCaptureMode::movie);
  const QString title = q(messages.textAutoShoot());
  // The sheet opens above the button itself, known once it exists.
  auto self = std::make_shared<QWidget*>(nullptr);
  // The tap callback is needed before the button exists, so it holds a shared slot that is filled
  // right after construction and read at tap time. Passing the button pointer directly would copy
  // it before it had a value.
  auto* button = new common::LabeledIconButton(
      "settings_remote", label(params.captureMode),
      [self, params, options, label, title] {
        platform::runDetached(common::showChoiceSheet<AirplaneCaptureMode>(
            *self, params.captureMode, common::ChoiceText<AirplaneCaptureMode>{.labelOf = label},
            [onChange = params.onChange](const AirplaneCaptureMode& mode) {
              // The button's text was fixed from captureMode when it was built and does not change
              // here; showing the new mode takes a new button.
              if (onChange) onChange(mode);
            },
            title, options));
      },
      parent);
  *self = button;
  button->setObjectName("captureModeSelector");
  return button;
}

CaptureSummaryPanel::CaptureSummaryPanel(CaptureSummaryParams params, QWidget* parent) : QWidget(parent) {
  setObjectName("captureSummaryPanel");
  auto* layout = new QVBoxLayout(this);
  if (!isConnected(params.source)) {
    layout->setContentsMargins(0, 0, 0, 0);
    // Qt keeps an explicitly hidden child hidden when its parent is shown, so the empty panel does
    // not reappear with the page. cautions_ stays empty too.
    hide();
    return;
  }
  const auto catalogue = common::appLocalizationsOf(parent != nullptr ? static_cast<const QObject*>(parent) : this);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(parent != nullptr ? parent : this).colors();
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(6);
  layout->addWidget(common::themedLabel(q(messages.stationPassesShootChecklistTitle()), this, 1.0, 700));
  layout->addWidget(noticeRow(params.windowText + "\n" + params.crossingText, colours.dimText, this));
  // The cautions are collected first and turned into rows afterwards, so cautions() matches what
  // is shown, in the same order. Auto shoot on but not armed, in burst mode with a source note,
  // gives three: waiting, burst buffer, note.
  if (params.autoShoot && !params.armedOrRehearsing) cautions_.push_back(q(messages.stationTransitsShootWaitingAlert()));
  if (params.captureMode == AirplaneCaptureMode::burst) {
    cautions_.push_back(q(messages.stationTransitsShootBurstBufferCaution(params.captureSeconds)));
  }
  if (params.sourceNote) cautions_.push_back(*params.sourceNote);
  for (const QString& caution : cautions_) layout->addWidget(noticeRow(caution, colours.statusCaution, this));
}

void CaptureSummaryPanel::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  // Child widgets are painted after their parent, so this fill lies behind the title and the
  // notices.
  painter.setBrush(colours.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace orvane::aerospace
