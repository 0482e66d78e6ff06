/*
 * Builds the sheet that reports how an interval run went, and opens it over a page.
 * captureRunOutcome reduces the summary to one of three outcomes, from which the constructor picks
 * the headline's icon and one status colour shared by that icon, the missed pill and the error
 * panel. The blocks are then stacked from top to bottom, and the pill, some detail lines and the
 * error panel appear only when the summary gives a reason for them. The summary is turned into
 * label texts on the spot, so it need not outlive the constructor. Done runs the caller's
 * callback, or else closes the surrounding route through closeSheetRoute.
 */
#include "camera/ui/capture_run_summary_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/short_seconds.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/sheets/result_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"

namespace orvane::camera {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// HexArgb writes #AARRGGBB, which Qt style sheets read with its alpha; the default name() would
// drop the alpha and make the tints from withAlpha opaque.
QString css(const QColor& color) { return color.name(QColor::HexArgb); }

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(alpha);
  return color;
}

// The fixed size keeps a layout from stretching the label beyond the icon's square.
QLabel* iconLabel(const char* name, const QColor& color, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(platform::ui::materialIconPixmap(name, color, size));
  label->setFixedSize(size, size);
  return label;
}

}  // namespace

// Looks the route up from the widget itself, so it removes the route that holds `content` rather
// than popping whatever is on top. Does nothing when the widget is in no route or its route is not
// active.
void closeSheetRoute(QWidget* content) {
  platform::ui::Route* route = platform::ui::Route::of(content);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
}

// The order of the checks decides: an error outranks missed shots, so a run that ended with an
// error and 3 missed shots is failed, not partial.
CaptureRunOutcome captureRunOutcome(const CaptureRunSummary& summary) {
  if (summary.error) return CaptureRunOutcome::failed;
  if (missedShots(summary) > 0) return CaptureRunOutcome::partial;
  return CaptureRunOutcome::complete;
}

CaptureRunSummarySheet::CaptureRunSummarySheet(const CaptureRunSummary& summary, std::function<void()> onDone,
                                               QWidget* parent, const QObject* textContext)
    : QWidget(parent) {
  setObjectName(QStringLiteral("captureRunSummarySheet"));
  // A sheet built with a null `parent` has no ancestors to look its texts and formats up through,
  // so such callers pass a view of the page as `textContext`.
  const QObject* context = textContext ? textContext : static_cast<const QObject*>(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(context));
  const common::FormatContext format = common::formatContextOf(context);
  const common::ThemePalette& palette = common::currentPalette();
  const CaptureRunOutcome outcome = captureRunOutcome(summary);
  // Colour and icon branch on the same outcome and must stay in step when an outcome is added.
  const QColor status = common::toQColor(outcome == CaptureRunOutcome::failed    ? palette.statusBad
                                         : outcome == CaptureRunOutcome::partial ? palette.statusCaution
                                                                                 : palette.statusGood);
  const char* statusIcon = outcome == CaptureRunOutcome::failed    ? "error_outline"
                           : outcome == CaptureRunOutcome::partial ? "warning_amber"
                                                                   : "check_circle";
  const QColor text = common::toQColor(palette.text);
  const QColor dim = common::toQColor(palette.dimText);
  const std::int64_t missed = missedShots(summary);
  // Without a duration the headline shows a dash, and the start and end lines are left out.
  const std::optional<base::Duration> duration = runDuration(summary);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);

  auto* headline = new QHBoxLayout;
  auto* icon = iconLabel(statusIcon, status, 24, this);
  icon->setObjectName(QStringLiteral("statusIcon"));
  icon->setProperty("iconName", QString::fromLatin1(statusIcon));
  headline->addWidget(icon);
  auto* title = new QLabel(q(texts.ridizuIntervalTitle()), this);
  QFont bold = title->font();
  bold.setPixelSize(17);
  bold.setWeight(QFont::Bold);
  title->setFont(bold);
  headline->addWidget(title, 1);
  column->addLayout(headline);

  // CaptureRunSummaryHeadline: the count large, the duration, the missed pill.
  auto* shots = new QLabel(QString::number(summary.framesDone), this);
  shots->setObjectName(QStringLiteral("shotsTaken"));
  // Copied from the title's font, so the count is bold too and differs only in pixel size.
  QFont large = bold;
  large.setPixelSize(40);
  shots->setFont(large);
  column->addWidget(shots);
  auto* durationRow = new QHBoxLayout;
  durationRow->addWidget(iconLabel("hourglass_bottom", dim, 16, this));
  auto* durationText = new QLabel(
      q(duration ? common::formatDurationHms(format.localeName, static_cast<double>(duration->inSeconds())) : "—"),
      this);
  durationText->setObjectName(QStringLiteral("runDuration"));
  // The stretch of 1 gives the text the spare width, which moves the pill, if there is one, to the
  // right edge.
  durationRow->addWidget(durationText, 1);
  // The pill takes the status colour: caution after a partial run, but the bad colour when the run
  // also has an error. Three missed shots read −3.
  if (missed > 0) {
    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("missedPill"));
    // Lets a plain QWidget paint its style-sheet background. The #missedPill selector confines
    // background and radius to the pill; without a selector they would reach the icon and text
    // inside as well.
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("#missedPill { background: %1; border-radius: 10px; }")
                            .arg(css(withAlpha(status, 0.14))));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(8, 2, 8, 2);
    pillRow->addWidget(iconLabel("warning_amber", status, 14, pill));
    auto* missedText = new QLabel(QStringLiteral("−%1").arg(missed), pill);
    missedText->setObjectName(QStringLiteral("missedShots"));
    missedText->setStyleSheet(QStringLiteral("color: %1;").arg(css(status)));
    pillRow->addWidget(missedText);
    durationRow->addWidget(pill);
  }
  column->addLayout(durationRow);

  auto* details = new QGridLayout;
  details->setHorizontalSpacing(16);
  int row = 0;
  // Adds one label and value pair as a grid row. `row` advances only when a line is added, so the
  // lines left out below leave no gap. Capturing by reference works because the lambda is called
  // only within this constructor.
  const auto addLine = [&](const std::string& label, const std::string& value, const char* name) {
    auto* l = new QLabel(q(label), this);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(css(dim)));
    auto* v = new QLabel(q(value), this);
    v->setObjectName(QString::fromLatin1(name));
    v->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(css(text)));
    details->addWidget(l, row, 0);
    details->addWidget(v, row, 1, Qt::AlignRight);
    ++row;
  };
  // An unlimited run has no planned count to compare with, so its line takes only the shots taken;
  // a planned run passes both numbers, such as 97 and 100.
  addLine(texts.ridizuIntervalShots(),
          summary.unlimited ? texts.ridizuIntervalTaken(summary.framesDone)
                            : texts.ridizuIntervalProgress(summary.framesDone, summary.framesPlanned),
          "shotsLine");
  // A gap of 0 is worded as the fastest interval instead of being formatted as a time.
  addLine(texts.ridizuIntervalInterval(),
          summary.gapSeconds > 0 ? common::formatShortSeconds(format.localeName, summary.gapSeconds)
                                 : texts.ridizuIntervalFastest(),
          "gapLine");
  if (summary.exposureSeconds > 0) {
    addLine(texts.textExposureTime(),
            common::formatDurationHms(format.localeName, static_cast<double>(summary.exposureSeconds)),
            "exposureLine");
  }
  // startedAt is dereferenced under this check alone, so runDuration must give a value only for a
  // summary that has a start.
  if (duration) {
    addLine(texts.textStart(), common::formatTimeWithSeconds(format, summary.startedAt->toLocal()), "startLine");
    addLine(texts.textEnd(), common::formatTimeWithSeconds(format, summary.endedAt.toLocal()), "endLine");
  }
  column->addLayout(details);

  if (summary.error) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("errorPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#errorPanel { background: %1; border-radius: 12px; }")
                             .arg(css(withAlpha(status, 0.12))));
    auto* panelColumn = new QVBoxLayout(panel);
    auto* rejected = new QLabel(q(texts.ridizuErrorActionFailed()), panel);
    rejected->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(css(status)));
    rejected->setWordWrap(true);
    panelColumn->addWidget(rejected);
    auto* message = new QLabel(q(*summary.error), panel);
    message->setObjectName(QStringLiteral("errorMessage"));
    // Wrapping lets a long message grow downwards instead of widening the sheet.
    message->setWordWrap(true);
    panelColumn->addWidget(message);
    column->addWidget(panel);
  }

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* done = new QPushButton(q(texts.actionDone()), this);
  done->setObjectName(QStringLiteral("doneButton"));
  // The callback is moved into the connection and so outlives the constructor call. A given
  // callback replaces the closing, so it must close the sheet itself if the sheet is to go away.
  connect(done, &QPushButton::clicked, this, [this, onDone = std::move(onDone)] {
    if (onDone) {
      onDone();
    } else {
      closeSheetRoute(this);
    }
  });
  actions->addWidget(done);
  column->addLayout(actions);
}

// The coroutine takes its data as parameters because those are copied into its frame, whereas
// captures would die with the temporary lambda while the sheet is still awaited. The QPointer
// turns null when the page is destroyed, and a null page opens no sheet.
void showCaptureRunSummarySheet(QWidget* context, const CaptureRunSummary& summary) {
  platform::runDetached([](QPointer<QWidget> context, CaptureRunSummary summary) -> QCoro::Task<> {
    if (!context) co_return;
    co_await common::showAdaptiveSheet(context, [summary, context]() -> QWidget* {
      // The empty callback makes Done close the route; with a null parent, the page has to supply
      // the texts.
      return new CaptureRunSummarySheet(summary, {}, nullptr, context.data());
    });
  }(QPointer(context), summary));
}

}  // namespace orvane::camera
