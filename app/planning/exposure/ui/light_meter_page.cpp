/*
 * Shows the light meter as one card: the reading, the recording panel and, once a lux value
 * exists, the calibration row and the exposure solver. Taps call methods of the state object,
 * which reports back through onChanged; that queues a rebuild, and the whole card is made anew
 * from the state. The views therefore keep no copy of the state that would need updating.
 * Calibration runs in a separate sheet that hands back a reference EV, which the page turns into
 * an offset and saves. Nothing is built before the page is first shown.
 */
#include "planning/exposure/ui/light_meter_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/core/light_meter_metering.h"
#include "planning/exposure/painters/light_meter_history_painter.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;
using platform::ui::Theme;

// Word wrap is on for each text made here, so a long translation grows downwards instead of
// widening the card. The colour goes through the palette, leaving the label free of a style sheet.
// The optional name becomes the object name by which the view can be found.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent,
              const char* name = nullptr) {
  auto* view = new QLabel(text, parent);
  view->setFont(font);
  view->setWordWrap(true);
  QPalette palette = view->palette();
  palette.setColor(QPalette::WindowText, colour);
  view->setPalette(palette);
  if (name) view->setObjectName(QString::fromLatin1(name));
  return view;
}

// The card's column is left-aligned; these views take its width.
constexpr int kContentWidth = 388;

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

// A box whose whole area is one tap target.
class TapArea : public QWidget {
 public:
  TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release has to fall inside the area, so a press that is dragged off it does nothing. The
    // labels placed inside do not handle the release themselves, and Qt passes it up to this
    // widget. The callback comes last because it may set off the removal of the view it was called
    // from.
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The history chart, repainted only for a new reading or a new scale.
class HistoryChart : public QWidget {
 public:
  // The chart keeps a reference, not a copy, so the state must outlive it. The page owns the state
  // and makes its charts inside its own card.
  HistoryChart(const LightMeterPageState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("lightMeterHistoryChart"));
    setFixedHeight(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // As wide as the card lets it be.
  QSize sizeHint() const override { return {2000, 120}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The painter object is made afresh for each paint from the state as it is at that moment, so
    // the chart has no cached readings to invalidate.
    LightMeterHistoryPainter(state_.readings, state_.chartCapacity, state_.revision).paint(painter, size());
  }

 private:
  const LightMeterPageState& state_;
};

// The icon is a glyph set in the same string as the text, two spaces ahead of it, so both share
// one font and one colour. An empty icon leaves the text alone, without the leading spaces.
QPushButton* textButton(const QString& icon, const QString& text, const QColor& colour, QWidget* parent,
                        const char* name) {
  auto* button = new QPushButton(icon.isEmpty() ? text : icon + QStringLiteral("  ") + text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name(QColor::HexArgb)));
  return button;
}

// The thresholds are lower bounds that match the scene table: 15 gives direct sun, 12 shade and 6
// the indoor window. A scene added at 13 would also be called shade, so check these limits when
// the table changes.
QString sceneName(const QObject* context, int referenceEv) {
  if (referenceEv >= 15) return viewMessage(context, "lm_calib_scene_direct_sun");
  if (referenceEv >= 12) return viewMessage(context, "lm_calib_scene_shade");
  return viewMessage(context, "lm_calib_scene_indoor_window");
}

}  // namespace

// Built once on the first call and shared after that. The order here is the order of the rows in
// the sheet, and the EV doubles as part of each row's object name, so it should stay unique.
const std::vector<CalibrationScene>& calibrationScenes() {
  static const std::vector<CalibrationScene> scenes = {
      {QString::fromUtf8("\u2600\uFE0F"), 15}, {QString::fromUtf8("\U0001F324"), 12}, {QString::fromUtf8("\U0001F3E0"), 6}};
  return scenes;
}

// Takes the old offset out of the reading and returns what must be added to reach the reference.
// With a reading of 13.4 that includes an offset of 0.4, choosing 15 gives 15 - (13.4 - 0.4) =
// 2.0. Passing an ev without the old offset in it would shift the result by that offset.
double calibrationOffsetFor(int referenceEv, double ev, double currentOffset) {
  return referenceEv - (ev - currentOffset);
}

// The texts object is used for message lookups while the rows are being built and is not kept by
// them. The reading is fixed at construction, so the differences shown do not move while the sheet
// is open.
CalibrationSheet::CalibrationSheet(const QObject* texts, double ev, std::function<void(int)> onChosen,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("lightMeterCalibrationSheet"));
  const Theme& theme = Theme::application();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->addWidget(label(viewMessage(texts, "lm_calibrate_title"), theme.font(1.15, 700), theme.colors().text, this));
  column->addWidget(label(viewMessage(texts, "lm_calibrate_prompt", {{"ev", oneDecimal(ev).toStdString()}}),
                          theme.font(0.9), theme.colors().dimText, this));
  for (const CalibrationScene& scene : calibrationScenes()) {
    // How far the scene lies above the reading, which is also the amount the offset will change
    // by. For a reading of 13.4 the rows say +1.6 EV for 15 and -1.4 EV for 12.
    const double d = scene.referenceEv - ev;
    auto* row = new TapArea(
        [this, onChosen, scene] {
          onChosen(scene.referenceEv);
          // The sheet closes once the offset is set.
          platform::ui::Route* route = platform::ui::Route::of(this);
          if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
        },
        this);
    row->setObjectName(QStringLiteral("calibrationScene%1").arg(scene.referenceEv));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 10, 4, 10);
    line->addWidget(label(scene.symbol + QStringLiteral("  EV %1 — ").arg(scene.referenceEv) +
                              sceneName(texts, scene.referenceEv),
                          theme.font(1.0, 600), theme.colors().text, row),
                    1);
    // A negative number brings its own minus sign, so just the plus is added by hand.
    const QString difference = (d > 0 ? QStringLiteral("+") : QString()) + oneDecimal(d) + QStringLiteral(" EV");
    line->addWidget(label(difference, theme.font(0.9),
                          std::abs(d) < 0.1 ? theme.colors().accent : theme.colors().dimText, row, "difference"));
    column->addWidget(row);
  }
}

LightMeterPage::LightMeterPage(LightMeterServices services, QWidget* parent)
    : QWidget(parent), state_(new LightMeterPageState(std::move(services), this)) {
  setObjectName(QStringLiteral("lightMeterPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The stretch stays last in the layout and pushes the card to the top; rebuild relies on this by
  // inserting at index 0.
  layout->addStretch(1);
  // On a later turn: a change may come from inside a view the rebuild replaces.
  state_->onChanged = [this] {
    QMetaObject::invokeMethod(
        this, [this] { if (built_) rebuild(); }, Qt::QueuedConnection);
  };
  state_->onNotice = [this](const std::string& key, int durationMs) {
    common::showSnackMessage(this, viewMessage(this, key), std::nullopt, std::chrono::milliseconds(durationMs));
  };
}

void LightMeterPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page that is hidden and shown again keeps its card, because changes in between have rebuilt
  // it already.
  if (built_) return;
  built_ = true;
  rebuild();
}

// Returns one of three views: an error text, a start button while there is no reading, or the
// readout. The error is tested first, so it hides an earlier reading and leaves nothing to tap.
QWidget* LightMeterPage::buildReadingCard() {
  const LightMeterPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  if (state.errorCode) {
    const char* key = *state.errorCode == "PERMISSION_DENIED" ? "light_meter_camera_permission"
                                                              : "light_meter_not_available";
    QLabel* caption = label(viewMessage(this, key), theme.font(0.85), theme.colors().dimText, this, "readingError");
    caption->setAlignment(Qt::AlignCenter);
    caption->setMinimumWidth(kContentWidth);
    // Room for two lines plus 8, so a one-line message takes the same height as a two-line one:
    // with a line spacing of 18 that is 44.
    caption->setMinimumHeight(QFontMetrics(caption->font()).lineSpacing() * 2 + 8);
    return caption;
  }
  auto* area = new TapArea(
      [this] {
        // The state is asked at the moment of the tap, not when the view was built, so a tap that
        // comes before a queued rebuild still toggles the right way.
        if (state_->meteringActive) {
          state_->stopMetering();
        } else {
          state_->startMetering();
        }
      },
      this);
  area->setObjectName(QStringLiteral("readingArea"));
  area->setMinimumWidth(kContentWidth);
  auto* column = new QVBoxLayout(area);
  column->setAlignment(Qt::AlignHCenter);
  const QColor alert = theme.colors().statusBad;
  // No value yet, whether metering is off or has just started. In the second case the icon turns
  // to stop and the caption to an ellipsis, and a tap stops metering again.
  if (!state.lastLux) {
    auto* button = new QLabel(platform::ui::materialIcon(state.meteringActive ? "stop" : "lightbulb_outline"), area);
    button->setObjectName(QStringLiteral("startMeteringButton"));
    button->setFont(platform::ui::materialIconFont(32));
    button->setFixedSize(72, 72);
    button->setAlignment(Qt::AlignCenter);
    button->setStyleSheet(QStringLiteral("QLabel { border: 2px solid %1; border-radius: 36px; color: %2; }")
                              .arg(theme.colors().border.name(QColor::HexArgb),
                                   (state.meteringActive ? alert : theme.colors().text).name(QColor::HexArgb)));
    column->addWidget(button, 0, Qt::AlignHCenter);
    QLabel* caption = label(state.meteringActive ? QStringLiteral("…") : viewMessage(this, "light_meter_tap_to_start"),
                            theme.font(0.85), theme.colors().dimText, area, "readingCaption");
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return area;
  }
  // The last value stays on screen after metering stops; dimming it marks it as no longer live.
  const QColor valueColour = state.meteringActive ? theme.colors().text : theme.colors().dimText;
  auto* readout = new QHBoxLayout;
  readout->setAlignment(Qt::AlignHCenter);
  QFont big = theme.font(3.15, 300);
  big.setFamilies({QStringLiteral("Nunito"), big.family()});
  readout->addWidget(label(QString::fromStdString(formatLuxReadout(*state.lastLux)), big, valueColour, area, "luxValue"));
  readout->addWidget(label(QStringLiteral("lux"), theme.font(1.0), theme.colors().dimText, area), 0, Qt::AlignBottom);
  column->addLayout(readout);
  if (const std::optional<double> ev = state.currentEv()) {
    QString line = QStringLiteral("EV ") + oneDecimal(*ev);
    // The correction is named only when one is in force, so the user can tell a corrected EV from
    // a raw one. Zero means uncalibrated throughout this page.
    if (state.calibrationOffset != 0) {
      line += QStringLiteral(" (") +
              viewMessage(this, "lm_ev_correction", {{"offset", formatSignedOffset(state.calibrationOffset)}}) +
              QStringLiteral(")");
    }
    QLabel* evLine = label(line, theme.font(1.15, 600),
                           state.meteringActive ? theme.colors().accent : theme.colors().dimText, area, "evLine");
    evLine->setAlignment(Qt::AlignCenter);
    column->addWidget(evLine);
  }
  QLabel* scene = label(viewMessage(this, sceneForLux(*state.lastLux)), theme.font(0.85), theme.colors().dimText,
                        area, "sceneLine");
  scene->setAlignment(Qt::AlignCenter);
  column->addWidget(scene);
  if (state.meteringActive) {
    QLabel* measuring = label(QStringLiteral("● ") + viewMessage(this, "lm_measuring"), theme.font(0.8), alert, area,
                              "measuring");
    measuring->setAlignment(Qt::AlignCenter);
    column->addWidget(measuring);
  }
  return area;
}

QWidget* LightMeterPage::buildRecordPanel() {
  const LightMeterPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("recordPanel"));
  panel->setMinimumWidth(kContentWidth);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  const QString count =
      state.readings.empty()
          ? viewMessage(this, "light_meter_record_empty")
          : viewMessage(this, "light_meter_record_count", {{"count", static_cast<std::int64_t>(state.readings.size())}});
  QLabel* countLabel = label(count, theme.font(0.9), theme.colors().text, panel, "recordCount");
  // The text may wrap to a second line but not take more height than that, which keeps the row
  // with its two buttons compact.
  countLabel->setMaximumHeight(QFontMetrics(countLabel->font()).lineSpacing() * 2 + 2);
  row->addWidget(countLabel, 1);
  QPushButton* record =
      state.recording
          ? textButton(platform::ui::materialIcon("stop"), viewMessage(this, "text_stop"), theme.colors().statusBad,
                       panel, "recordButton")
          : textButton(platform::ui::materialIcon("fiber_manual_record"), viewMessage(this, "light_meter_record"),
                       theme.colors().accent, panel, "recordButton");
  record->setFont(platform::ui::materialIconFont(14));
  record->setFont(theme.font(0.9, 600));
  connect(record, &QPushButton::clicked, this, [this] {
    // Decided on click from the live state, like the reading area, since the button's label may be
    // one queued rebuild behind.
    if (state_->recording) {
      state_->stopRecording();
    } else {
      state_->startRecording();
    }
  });
  row->addWidget(record);
  QPushButton* exportButton = textButton(QString(), viewMessage(this, "light_meter_export_csv"),
                                         state.readings.empty() ? theme.colors().dimText : theme.colors().accent,
                                         panel, "exportButton");
  exportButton->setEnabled(!state.readings.empty());
  connect(exportButton, &QPushButton::clicked, this, [this] {
    // The export runs on its own after the click returns. Its title is looked up before the call,
    // so the coroutine does not need the page for it.
    platform::runDetached(state_->exportLightMeterCsv(viewMessage(this, "light_meter_export_title")));
  });
  row->addWidget(exportButton);
  column->addLayout(row);
  if (state.recording && state.waitingForLocation) {
    column->addWidget(
        label(viewMessage(this, "seq_no_location"), theme.font(0.85), theme.colors().dimText, panel, "waiting"));
  }
  // The chart appears as soon as recording starts, even with no readings yet, and stays after it
  // stops for as long as there are readings to show.
  if (state.recording || !state.readings.empty()) {
    column->addWidget(new HistoryChart(state, panel));
    QLabel* hint = label(viewMessage(this, "light_meter_record_chart_hint",
                                     {{"capacity", std::to_string(state.chartCapacity)}}),
                         theme.font(0.75), theme.colors().dimText, panel, "chartHint");
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  }
  return panel;
}

QWidget* LightMeterPage::buildCalibrationRow() {
  const LightMeterPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("calibrationRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  const bool calibrated = state.calibrationOffset != 0;
  line->addWidget(label(calibrated ? viewMessage(this, "lm_calib_offset",
                                                 {{"offset", formatSignedOffset(state.calibrationOffset)}})
                                   : viewMessage(this, "lm_not_calibrated"),
                        theme.font(0.9), calibrated ? theme.colors().accent : theme.colors().dimText, row,
                        "calibrationLabel"),
                  1);
  QPushButton* calibrate =
      textButton(QString(), viewMessage(this, "text_calibrate"), theme.colors().accent, row, "calibrateButton");
  // An offset can be worked out only against a reading, so without an EV the button is off.
  // openCalibrationSheet checks again, as the EV may have gone since this row was built.
  calibrate->setEnabled(state.currentEv().has_value());
  connect(calibrate, &QPushButton::clicked, this, [this] { openCalibrationSheet(); });
  line->addWidget(calibrate);
  if (calibrated) {
    QPushButton* reset =
        textButton(QString(), viewMessage(this, "action_reset"), theme.colors().dimText, row, "resetButton");
    // Saving 0 is the whole reset: the next rebuild then takes the uncalibrated branch, and this
    // button goes away.
    connect(reset, &QPushButton::clicked, this, [this] { state_->saveCalibrationOffset(0); });
    line->addWidget(reset);
  }
  return row;
}

void LightMeterPage::openCalibrationSheet() {
  const std::optional<double> ev = state_->currentEv();
  if (!ev) return;
  QPointer<LightMeterPage> page(this);
  // The reading is frozen when the sheet opens. Metering may go on underneath, but the differences
  // on the rows and the offset saved are then worked out from the same number.
  const double reading = *ev;
  common::SheetBuilder builder = [page, reading]() -> QWidget* {
    // The builder has to return a widget, so an empty one stands in if the page is destroyed
    // before it runs. The choice callback guards against the same case.
    if (!page) return new QWidget;
    return new CalibrationSheet(page, reading, [page, reading](int referenceEv) {
      if (!page) return;
      page->state().saveCalibrationOffset(
          calibrationOffsetFor(referenceEv, reading, page->state().calibrationOffset));
    });
  };
  // The lambda captures nothing and takes its data as parameters on purpose: parameters are kept
  // in the coroutine's frame, while captures would die with the temporary lambda at the end of
  // this statement, before the sheet closes.
  platform::runDetached([](QWidget* context, common::SheetBuilder builder) -> QCoro::Task<> {
    co_await common::showAppBottomSheet(context, std::move(builder));
  }(this, std::move(builder)));
}

QWidget* LightMeterPage::buildSolveSection() {
  const LightMeterPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  const common::ExposureSettings& shared = common::exposureSettings();
  auto* section = new QWidget(this);
  section->setObjectName(QStringLiteral("solveSection"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  auto* chips = new QHBoxLayout;
  chips->addWidget(label(viewMessage(this, "lm_solve"), theme.font(0.9), theme.colors().dimText, section));
  const std::pair<ExposureSolveTarget, const char*> targets[] = {{ExposureSolveTarget::shutter, "text_shutter"},
                                                                 {ExposureSolveTarget::aperture, "text_aperture"},
                                                                 {ExposureSolveTarget::iso, "text_iso"}};
  for (const auto& [target, key] : targets) {
    const bool selected = state.solveFor == target;
    QPushButton* chip = textButton(QString(), viewMessage(this, key), selected ? theme.colors().accent : theme.colors().text,
                                   section, selected ? "selectedChip" : "chip");
    chip->setFont(theme.font(0.9, selected ? 700 : 500));
    if (selected) {
      // This replaces the style sheet set by textButton rather than adding to it, so the text
      // colour has to be given again.
      chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border-radius: 8px; padding: 4px 10px; }")
                              .arg(theme.colors().accent.name(QColor::HexArgb), theme.colors().accentSoft.name(QColor::HexArgb)));
    }
    // The target is copied into the handler, as the button outlives the loop variable.
    connect(chip, &QPushButton::clicked, this, [this, target = target] { state_->onSolveTargetChosen(target); });
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  // The list's element type picks the ValuePicker type, so one helper serves the double ladders
  // and the integer ISO ladder. It captures by reference and must not be kept beyond this method.
  const auto addPicker = [&](auto values, auto value, auto format, auto onChanged, const char* key, const char* name) {
    using T = typename decltype(values)::value_type;
    common::ValuePickerParams<T> params;
    params.label = viewMessage(this, key);
    params.values = std::move(values);
    params.value = value;
    params.labelOf = format;
    params.onChanged = onChanged;
    auto* picker = new common::ValuePicker<T>(std::move(params), section);
    picker->setObjectName(QString::fromLatin1(name));
    column->addWidget(label(viewMessage(this, key), theme.font(0.85), theme.colors().dimText, section));
    column->addWidget(picker);
  };
  // The quantity being solved for gets no picker, so two of the three are shown. The pickers read
  // and write the shared exposure settings, not a copy held by this page.
  if (state.solveFor != ExposureSolveTarget::shutter) {
    addPicker(std::vector<double>(kShutterSpeedLadder.begin(), kShutterSpeedLadder.end()), shared.shutter.value(),
              [](const double& t) { return QString::fromStdString(common::formatExposureTime(t)); },
              [](const double& t) { common::setExposureShutter(t); }, "text_shutter", "light-meter-shutter-wheel");
  }
  if (state.solveFor != ExposureSolveTarget::aperture) {
    addPicker(std::vector<double>(kFNumberLadder.begin(), kFNumberLadder.end()), shared.aperture.value(),
              [](const double& n) { return QStringLiteral("f/") + QString::fromStdString(formatFNumber(n)); },
              [](const double& n) { common::setExposureApertureSnapped(n); }, "text_aperture",
              "light-meter-aperture-wheel");
  }
  if (state.solveFor != ExposureSolveTarget::iso) {
    addPicker(std::vector<std::int64_t>(kStandardIsoLadder.begin(), kStandardIsoLadder.end()), shared.iso.value(),
              [](const std::int64_t& s) { return QStringLiteral("ISO %1").arg(s); },
              [](const std::int64_t& s) { common::setIsoSetting(s); }, "text_iso", "light-meter-iso-wheel");
  }
  const char* titleKey = state.solveFor == ExposureSolveTarget::shutter    ? "lm_suggested_shutter"
                         : state.solveFor == ExposureSolveTarget::aperture ? "lm_suggested_aperture"
                                                                           : "lm_suggested_iso";
  std::optional<QColor> suggestionColour = theme.colors().text;
  // The colour matters only for a live suggestion: bad status with a hint, accent without one.
  // When metering is off, a remaining suggestion is shown in the plain text colour.
  if (state.meteringActive && state.suggestionText) {
    suggestionColour = state.hintKey ? theme.colors().statusBad : theme.colors().accent;
  }
  auto* suggestion = new common::ResultTile({.title = viewMessage(this, titleKey),
                                             .value = state.suggestionText.value_or(QStringLiteral("—")),
                                             .valueColour = suggestionColour});
  suggestion->setObjectName(QStringLiteral("suggestionTile"));
  const std::optional<double> ev = state.currentEv();
  auto* evTile = new common::ResultTile({.title = QString::fromUtf8("EV₁₀₀"),
                                         .value = ev ? oneDecimal(*ev) : QStringLiteral("—"),
                                         .valueColour = theme.colors().text});
  evTile->setObjectName(QStringLiteral("evTile"));
  column->addWidget(common::buildEvenRow({suggestion, evTile}, section));
  // The same conditions as for the warning colour above, so the tile and its explanation appear
  // and vanish together.
  if (state.hintKey && state.meteringActive && state.suggestionText) {
    column->addWidget(label(platform::ui::materialIcon("warning_amber") + QStringLiteral(" ") +
                                viewMessage(this, *state.hintKey),
                            theme.font(0.85), theme.colors().statusBad, section, "hintRow"));
  }
  return section;
}

void LightMeterPage::rebuild() {
  std::vector<QWidget*> children;
  const auto divider = [this] {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(25);
    line->setMinimumWidth(kContentWidth);
    return line;
  };
  children.push_back(buildReadingCard());
  children.push_back(divider());
  children.push_back(buildRecordPanel());
  // Without a lux value there is nothing to calibrate or solve from, so both sections and their
  // dividers are left out.
  if (state_->lastLux) {
    children.push_back(divider());
    children.push_back(buildCalibrationRow());
    children.push_back(divider());
    children.push_back(buildSolveSection());
  }
  QWidget* card = common::buildSectionCard(std::move(children),
                                           {.title = viewMessage(this, "title_light_meter"),
                                            .infoText = viewMessage(this, "info_light_meter_body"),
                                            .icon = std::string("wb_sunny")},
                                           this);
  card->setObjectName(QStringLiteral("lightMeterCard"));
  // The old card is hidden at once so the two do not overlap, but deleted later, because an event
  // from one of its views may still be in progress.
  if (card_) {
    layout()->removeWidget(card_);
    card_->hide();
    card_->deleteLater();
  }
  card_ = card;
  // The cast holds because the constructor installs a QVBoxLayout. Index 0 keeps the card above
  // the stretch.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, card_);
  // A widget created under a parent that is already visible starts out hidden, so it has to be
  // shown explicitly.
  card_->show();
}

}  // namespace orvane::planning
