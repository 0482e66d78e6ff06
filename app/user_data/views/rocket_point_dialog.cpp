/*
 * Shows one rocket point in a dialog with a title, a scrollable block of details and a close
 * button. showRocketPointDialog hands a builder to the adaptive dialog helper and waits for it;
 * the dialog's constructor makes the details, which format the fields into labels once. Label
 * texts are looked up through the context widget, while fonts and colours come from the theme at
 * the dialog's own widgets. Closing goes through the route that holds the dialog.
 */
#include "user_data/views/rocket_point_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

using platform::ui::Theme;

constexpr int kDialogWidth = 340;
constexpr int kGap = 12;
constexpr int kSideMargin = 22;

// The texts come from two catalogues: this one serves the time and height labels, cards() the
// close button and the provisional note.
QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

QLabel* textLine(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setFont(Theme::of(parent).font(1.0));
  return label;
}

}  // namespace

std::string formatElapsedAfterLaunch(double seconds) {
  // NaN and infinity count as 0, since llround gives no specified result for them.
  const std::int64_t whole = std::isfinite(seconds) ? std::llround(seconds) : 0;
  const std::int64_t magnitude = std::llabs(whole);
  char text[40];
  // The sign is taken from the rounded value, so -0.4 gives "0:00:00" without a minus. 3725.4
  // rounds to 3725 and gives "1:02:05"; hours are not padded and may pass 24.
  std::snprintf(text, sizeof text, "%s%lld:%02lld:%02lld", whole < 0 ? "-" : "",
                static_cast<long long>(magnitude / 3600), static_cast<long long>(magnitude / 60 % 60),
                static_cast<long long>(magnitude % 60));
  return text;
}

RocketPointDetails::RocketPointDetails(const RocketPointFields& fields, const QWidget* context, QWidget* parent)
    : QWidget(parent) {
  setObjectName("rocket_point_details");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(textLine(QString::fromStdString(fields.confidenceText), "rocket_point_confidence", this));
  column->addSpacing(kGap);
  time_ = textLine(viviz(context, "text_time") + QStringLiteral(": T+") +
                       QString::fromStdString(formatElapsedAfterLaunch(fields.secondsAfterLaunch)),
                   "rocket_point_time", this);
  column->addWidget(time_);
  height_ = textLine(viviz(context, "text_height") + QStringLiteral(": ") +
                         QString::fromStdString(common::format::formatKilometresWhole(fields.heightKm)),
                     "rocket_point_height", this);
  column->addWidget(height_);
  // The note exists only for provisional points, which is why noteText() tests for null while the
  // time and height getters do not.
  if (fields.provisional) {
    column->addSpacing(kGap);
    note_ = textLine(cards(context, "rocket_traj_provisional_note"), "rocket_point_note", this);
    column->addWidget(note_);
  }
  // Takes up spare height when the scroll area stretches this widget, so that the lines stay
  // together at the top.
  column->addStretch(1);
}

QString RocketPointDetails::timeText() const { return time_->text(); }
QString RocketPointDetails::heightText() const { return height_->text(); }
QString RocketPointDetails::noteText() const { return note_ != nullptr ? note_->text() : QString(); }

RocketPointDialog::RocketPointDialog(const RocketPointFields& fields, const QWidget* context, QWidget* parent)
    : QWidget(parent) {
  setObjectName("rocket_point_dialog");
  setFixedWidth(kDialogWidth);
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSideMargin, 20, kSideMargin, 14);
  column->setSpacing(14);

  title_ = new QLabel(QString::fromStdString(fields.title), this);
  title_->setObjectName("rocket_point_title");
  title_->setWordWrap(true);
  title_->setFont(Theme::of(this).font(1.2, 600));
  column->addWidget(title_);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  details_ = new RocketPointDetails(fields, context, scroll);
  scroll->setWidget(details_);
  // setWidget turns the fill on; the dialog's rounded surface shows through.
  details_->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  // The wrapped lines' height at the dialog's inner width, so that the usual
  // content shows whole and only a long text scrolls.
  const int innerWidth = kDialogWidth - 2 * kSideMargin - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Word-wrapped labels grow taller as they get narrower, so the height is asked for that width;
  // the size hint serves a layout without such a dependence.
  scroll->setMinimumHeight(details_->layout()->hasHeightForWidth() ? details_->layout()->heightForWidth(innerWidth)
                                                                   : details_->sizeHint().height());
  column->addWidget(scroll);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(cards(context, "action_close"), this);
  close->setObjectName("rocket_point_close");
  close->setCursor(Qt::PointingHandCursor);
  close->setFont(Theme::of(this).font(1.0, 600));
  close->setStyleSheet(
      QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-radius:10px;padding:8px 16px;}")
          .arg(colors.accent.name(QColor::HexArgb)));
  connect(close, &QPushButton::clicked, this, [this] {
    // The route is looked up at the click, not in the constructor. If it is missing or no longer
    // active, the click does nothing.
    platform::ui::Route* route = platform::ui::Route::of(this);
    if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nullptr);
  });
  buttons->addWidget(close);
  column->addLayout(buttons);
}

QString RocketPointDialog::titleText() const { return title_->text(); }

void RocketPointDialog::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half-pixel inset keeps the 1 pixel pen inside the widget: at width 340 the line's middle
  // runs from 0.5 to 339.5, so its outer edge lies at 0 and 340.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
}

QCoro::Task<> showRocketPointDialog(const QWidget* context, RocketPointFields fields) {
  // The builder owns the fields, but the context is a bare pointer and must stay alive until the
  // dialog has been built.
  common::PageBuilder builder = [fields = std::move(fields), context] { return new RocketPointDialog(fields, context); };
  co_await common::showAdaptiveDialog(std::move(builder), context);
}

}  // namespace orvane::user_data
