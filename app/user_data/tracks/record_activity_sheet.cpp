/*
 * Lets the user choose what to record and starts the recorder with the choice.
 * startRecordingFromMenu shows the sheet and waits; a clicked row closes it with the activity's
 * member name, which travels back as a JSON string and is turned into an activity again. The
 * recorder's answer then decides between going back to the home page with the recording panel open
 * and a message about location access. The calling view may disappear during either wait, so it is
 * checked after both.
 */
#include "user_data/tracks/record_activity_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/recording/record_activity_text.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

// The order here is the order of the rows in the sheet. An activity missing from both lists cannot
// be chosen.
constexpr RecordActivity kTrackActivities[] = {RecordActivity::walk,  RecordActivity::hike,  RecordActivity::run,
                                               RecordActivity::cycle, RecordActivity::drive, RecordActivity::fly};
constexpr RecordActivity kMeasureActivities[] = {RecordActivity::findCenter, RecordActivity::findAverage};

// The switch has no default, so compilers can warn when a new activity lacks a symbol; the last
// return covers values outside the enumeration.
const char* activityIcon(RecordActivity activity) {
  switch (activity) {
    case RecordActivity::walk: return "directions_walk";
    case RecordActivity::hike: return "hiking";
    case RecordActivity::run: return "directions_run";
    case RecordActivity::cycle: return "directions_bike";
    case RecordActivity::drive: return "directions_car";
    case RecordActivity::fly: return "flight";
    case RecordActivity::findCenter: return "radio_button_unchecked";
    case RecordActivity::findAverage: return "my_location";
  }
  return "directions_walk";
}

// The pixel size replaces the size of the theme's font, while its family and the given weight
// stay.
QLabel* sizedLabel(const QString& text, QWidget* parent, int pixelSize, int weight, const QColor& colour,
                   double lineHeight = 1.0) {
  QFont font = Theme::of(parent).font(1.0, weight);
  font.setPixelSize(pixelSize);
  auto* label = common::wrappedLabel(text, font, colour, parent);
  if (lineHeight != 1.0) {
    // QLabel has no line height for plain text, so other heights go through rich text: 1.3 becomes
    // "line-height:130%". The text is escaped because a "<" in a message would otherwise be read
    // as markup.
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<div style=\"line-height:%1%;\">%2</div>")
                       .arg(static_cast<int>(lineHeight * 100))
                       .arg(text.toHtmlEscaped()));
  }
  return label;
}

QWidget* padded(QWidget* child, int left, int top, int right, int bottom, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(left, top, right, bottom);
  // The layout moves the child under the box, so the parent the child was created with does not
  // remain its owner.
  layout->addWidget(child);
  return box;
}

// A dense list row: its layout gives its size.
class ActivityRow : public QPushButton {
 public:
  // Colours and messages are looked up through the context, because the row is built while its
  // sheet may not have a parent yet. The parent argument only gives ownership.
  ActivityRow(RecordActivity activity, const QWidget* context, QWidget* parent) : QPushButton(parent) {
    const auto& colours = Theme::of(context).colors();
    // The member name is a string view, so its length is passed along instead of relying on a
    // terminating null.
    setObjectName(QStringLiteral("recordActivity_") +
                  QString::fromUtf8(recordActivityRules(activity).memberName.data(),
                                    static_cast<qsizetype>(recordActivityRules(activity).memberName.size())));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:left;padding:0;}"
                                 "QPushButton:hover{background:%1;}")
                      .arg(colours.accentSoft.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(16);
    row->addWidget(common::iconLabel(activityIcon(activity), 20, colours.accent, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const common::AppLocalizations& messages = *common::appMessagesOf(context);
    texts->addWidget(common::themedLabel(QString::fromStdString(recordActivityLabel(messages, activity)), this, 1.0, 400,
                                         colours.text));
    texts->addWidget(
        sizedLabel(QString::fromStdString(recordActivityHint(messages, activity)), this, 12, 400, colours.dimText));
    row->addLayout(texts, 1);
    // The handler captures its own copy of the name. This name is the sheet's result, so it must
    // be one that recordActivityNamed accepts.
    const std::string member(recordActivityRules(activity).memberName);
    connect(this, &QPushButton::clicked, this, [this, member] { common::closeSheetOrPop(this, member); });
  }
  // QPushButton computes its size from its own text and icon, both empty here, and ignores the
  // layout. Without these two overrides the rows would be too low for their two lines of text.
  QSize sizeHint() const override { return layout()->sizeHint(); }
  QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

}  // namespace

RecordActivitySheet::RecordActivitySheet(const QWidget* context, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("recordActivitySheet"));
  const auto& colours = Theme::of(context).colors();
  auto* column = new QVBoxLayout(this);
  // The column has no side margins, so a row's hover colour reaches both edges. Headings and rows
  // each bring the same inset of 20 and stay aligned.
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  column->addWidget(padded(sizedLabel(common::viewMessage(context, "trk_record_activity_title"), this, 17, 600,
                                      colours.text),
                           20, 16, 20, 2, this));
  column->addWidget(padded(sizedLabel(common::viewMessage(context, "trk_record_activity_subtitle"), this, 13, 400,
                                      colours.dimText, 1.3),
                           20, 0, 20, 8, this));
  for (RecordActivity activity : kTrackActivities) column->addWidget(new ActivityRow(activity, context, this));
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  QColor dividerColour = colours.dimText;
  dividerColour.setAlphaF(0.2F);
  // HexArgb keeps the alpha of 0.2 in the style sheet; the default colour name would drop it and
  // give a solid line.
  divider->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(dividerColour.name(QColor::HexArgb)));
  column->addWidget(divider);
  column->addWidget(padded(sizedLabel(common::viewMessage(context, "trk_record_measure_title"), this, 17, 600,
                                      colours.text),
                           20, 12, 20, 2, this));
  column->addWidget(padded(sizedLabel(common::viewMessage(context, "trk_record_measure_subtitle"), this, 13, 400,
                                      colours.dimText, 1.3),
                           20, 0, 20, 8, this));
  for (RecordActivity activity : kMeasureActivities) column->addWidget(new ActivityRow(activity, context, this));
}

QCoro::Task<bool> startRecordingFromMenu(QWidget* context) {
  // Cleared by Qt when the view is destroyed, which can happen while this coroutine is suspended.
  QPointer<QWidget> view(context);
  common::AppModalSheetOptions options;
  options.routeName = "user_data.record_activity";
  options.scrollControlled = true;
  // At most nine tenths of the window: a window 800 high allows a sheet of 720.
  if (const QWidget* window = context->window()) options.maxHeight = static_cast<int>(window->height() * 0.9);
  auto asking = common::showAppModalSheet([context] { return new RecordActivitySheet(context); }, context,
                                          std::move(options));
  const nlohmann::json chosen = co_await std::move(asking);
  // Any result that is not a string, as well as a name that matches no activity, counts as no
  // choice.
  const auto activity = chosen.is_string() ? recordActivityNamed(chosen.get<std::string>()) : std::nullopt;
  if (!activity || !view) co_return false;
  auto starting = trackRecorder().start(*activity);
  const bool started = co_await std::move(starting);
  // The recorder has already answered, so its answer is returned even without a view; only the
  // navigation and the message are skipped.
  if (!view) co_return started;
  if (started) {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(view)) {
      // The predicate accepts no route, so no page above the home page ends the popping.
      navigator->popUntil([](const platform::ui::Route&) { return false; });
      // After the next frame, once the home page is back in front.
      QTimer::singleShot(0, navigator, [] { expandRecordingPanel(); });
    }
  } else {
    common::showSnackMessage(view, common::viewMessage(view, "trk_record_needs_location"));
  }
  co_return started;
}

}  // namespace orvane::user_data
