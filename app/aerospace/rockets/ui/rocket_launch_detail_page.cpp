/*
 * Shows one launch on a page with a fixed title bar above a scrolling body. The first show builds
 * the frame; rebuild() then makes the whole body anew whenever server parameters, tracks, the
 * picture, the language or the observer's place change. Between rebuilds a one-second tick
 * rewrites just the countdown text. The observer data lives in state_ and outlasts the bodies,
 * while pointers such as countdown_ and photoCard_ refer to the current body and are reset with
 * it. The detached loads hold a shared alive flag and check it before they touch the page again.
 */
#include "aerospace/rockets/ui/rocket_launch_detail_page.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/rockets/core/launch_detail_facts.h"
#include "aerospace/rockets/launch_page_actions.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/ui/launch_countdown_row.h"
#include "aerospace/rockets/ui/launch_info_row.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_page_buttons.h"
#include "aerospace/rockets/ui/launch_timeline_view.h"
#include "aerospace/rockets/ui/rocket_placeholder_tile.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/feature_services/pad_local_time.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }

// QLabel draws its text with the WindowText role, so only that role of the palette changes.
void setColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// One line of text that ends in an ellipsis when it does not fit.
class ElidedLabel : public QLabel {
 public:
  // The Ignored policy lets the layout make the label narrower than its text; otherwise a long
  // title would push the bar wider. The visible text is first set by resizeEvent, when the width
  // is known.
  ElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text)) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(full_);
  }
  const QString& fullText() const { return full_; }
  void setFullText(QString text) {
    full_ = std::move(text);
    setToolTip(full_);
    setText(QFontMetricsF(font()).elidedText(full_, Qt::ElideRight, width()));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Shortening starts from full_ and not from the text on show, so letters cut off earlier come
    // back when the label widens.
    setText(QFontMetricsF(font()).elidedText(full_, Qt::ElideRight, width()));
  }

 private:
  QString full_;
};

// The launch picture in a 16:9 box, scaled to cover it.
class CoverImage : public QWidget {
 public:
  CoverImage(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  // Multiplying before dividing keeps the integer result close: 400 wide gives 3600 / 16 = 225,
  // the same as the size hint.
  int heightForWidth(int width) const override { return width * 9 / 16; }
  QSize sizeHint() const override { return QSize(400, 225); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // This must come before the scale, which divides by the picture's width and height; a null
    // image has zero for both.
    if (image_.isNull()) return;
    const QSizeF box = size();
    // The larger ratio makes the picture cover the box. For a box of 320 by 180 and a picture of
    // 400 by 400 the ratios are 0.8 and 0.45, so it is drawn at 320 by 320 from y = -70, and 70
    // pixels are cut off at the top and at the bottom.
    const double scale = std::max(box.width() / image_.width(), box.height() / image_.height());
    const QSizeF drawn(image_.width() * scale, image_.height() * scale);
    painter.drawImage(QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn),
                      image_);
  }

 private:
  QImage image_;
};

// A box of 16:9 holding one child that fills it.
class SixteenByNine : public QWidget {
 public:
  explicit SixteenByNine(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  // A child of fixed size sits in the middle on the surfaceAlt colour; any other fills the box.
  void setChild(QWidget* child) {
    // The child is placed right away, since no resize event need follow when the box already has
    // its size.
    child_ = child;
    child_->setParent(this);
    place();
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width * 9 / 16; }
  QSize sizeHint() const override { return QSize(400, 225); }

 protected:
  // The scroll column does not ask its rows for a height by width; the box
  // keeps its own height to its width instead.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Setting the height causes another resize, and the comparison ends that loop once the height
    // fits: a width of 640 settles at 360.
    if (height() != heightForWidth(width())) setFixedHeight(heightForWidth(width()));
    place();
  }
  void paintEvent(QPaintEvent*) override {
    // Equal minimum and maximum sizes mark a child of fixed size. Only such a child leaves part of
    // the box uncovered, so only then is a background painted. place() uses the same test, and the
    // two must agree.
    if (child_ && child_->minimumSize() == child_->maximumSize()) {
      QPainter(this).fillRect(rect(), Theme::of(this).colors().surfaceAlt);
    }
  }

 private:
  void place() {
    if (!child_) return;
    if (child_->minimumSize() == child_->maximumSize()) {
      // A child fixed at 120 by 120 in a box of 320 by 180 lands at (100, 30).
      QRect box(QPoint(0, 0), child_->minimumSize());
      box.moveCenter(rect().center());
      child_->setGeometry(box);
    } else {
      child_->setGeometry(rect());
    }
  }

  QWidget* child_ = nullptr;
};

// A filled circle in one colour; the size is fixed so that the row's layout cannot stretch it.
class StatusDot : public QWidget {
 public:
  StatusDot(QColor colour, QWidget* parent) : QWidget(parent), colour_(std::move(colour)) { setFixedSize(10, 10); }
  const QColor& colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(rect());
  }

 private:
  QColor colour_;
};

QWidget* cardOf(QWidget* content, QWidget* parent) { return common::buildRoundedCard(content, parent); }

}  // namespace

// A precision name without a message key is returned as it came, so an unfamiliar name is still
// shown, untranslated.
std::string launchPrecisionLabel(const common::AppLocalizations& messages, const std::string& precisionName) {
  if (const auto key = launchPrecisionMessageKey(precisionName)) return messages.message(*key);
  return precisionName;
}

RocketLaunchDetailPage::RocketLaunchDetailPage(std::optional<RocketLaunch> launch, RocketLaunchDetailHooks hooks,
                                               QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), hooks_(std::move(hooks)) {
  // The fill uses the palette's Window colour, which buildFrame() sets to the theme's background.
  setAutoFillBackground(true);
  // Without a launch there is no timer, listener or load; the page will only show the not-found
  // text. ticker_ then stays null, which the destructor allows for.
  if (!launch_) return;
  // Set-up, in order: the ticker, the track revision, the track cache, the
  // server parameters.
  ticker_ = std::make_unique<QTimer>();
  ticker_->setInterval(1000);
  // A hidden page does not tick; showEvent() catches up when it appears again.
  QObject::connect(ticker_.get(), &QTimer::timeout, this, [this] {
    if (isShownPage()) tick();
  });
  ticker_->start();
  revisionListener_ = RocketTrajectoryStore::instance().rocketTrackRevision().addListener([this] {
    // The observer data is cleared even while the page is hidden, because it was worked out from
    // the earlier tracks. Only a page on show is rebuilt at once.
    state_.clearObserver();
    if (isShownPage()) rebuild();
  });
  RocketTrajectoryStore::instance().loadRocketTrackCache(launch_->id);
  // With no hook there is nothing to wait for, so the parameters count as loaded from the start.
  if (hooks_.ensureServerLaunchParams) {
    platform::runDetached(loadServerParams());
  } else {
    state_.paramsLoaded = true;
  }
}

// Coroutines that are still waiting share the flag, so it outlives the page and tells them to
// leave its members alone.
RocketLaunchDetailPage::~RocketLaunchDetailPage() {
  *alive_ = false;
  if (ticker_) ticker_->stop();
}

QCoro::Task<> RocketLaunchDetailPage::loadServerParams() {
  // The flag and the id are copied before the first wait because the page may be destroyed during
  // it; the log line in the handler therefore uses the copy of the id and not launch_.
  const std::shared_ptr<bool> alive = alive_;
  const std::string id = launch_->id;
  try {
    co_await hooks_.ensureServerLaunchParams(id);
  } catch (const std::exception& error) {
    // The refresh promises not to fail; a failure still lets the local track through.
    platform::logLine(std::string("[rockets] launch parameters of ") + id + " not refreshed: " + error.what());
  }
  // From here on members are used, so the check has to come first. Success and failure both pass
  // through here and mark the parameters as loaded.
  if (!*alive) co_return;
  state_.paramsLoaded = true;
  state_.clearObserver();
  if (isShownPage()) rebuild();
}

// The observer refresh and the countdown both take their time from here, so a clock given in the
// hooks drives them together.
base::DateTime RocketLaunchDetailPage::now() const {
  return hooks_.clock ? hooks_.clock() : base::DateTime::now();
}

// built_ is part of the test because visibility alone does not mean that scroll_ and the body
// exist yet.
bool RocketLaunchDetailPage::isShownPage() const { return built_ && isVisible(); }

void RocketLaunchDetailPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!built_) {
    // The order matters: rebuild() returns at once unless built_ is set, and it needs the scroll
    // area that buildFrame() creates.
    built_ = true;
    buildFrame();
    rebuild();
  } else {
    // The countdown stood still while the page was hidden, so it is brought up to date without
    // waiting for the next timer tick.
    tick();
  }
}

void RocketLaunchDetailPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Before the first show nothing needs translating, as the frame and body will be built in the
  // language of that moment.
  if (event->type() == QEvent::LanguageChange && built_) {
    // The launch texts follow the interface language (Chinese names for Chinese sites).
    if (launch_) {
      // The title sits in the bar, outside the body that rebuild() replaces, so it needs its own
      // update. The cast holds because buildFrame() assigns title_ an ElidedLabel.
      static_cast<ElidedLabel*>(title_)->setFullText(
          q(localizeLaunchTitle(this, launch_->name, launch_->padLocationName.value_or(""))));
    }
    state_.clearObserver();
    rebuild();
  }
}

void RocketLaunchDetailPage::buildFrame() {
  const Theme& theme = Theme::of(this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, theme.colors().background);
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 16, 0);
  barRow->setSpacing(4);
  // The back button may be null, in which case the bar starts with the title.
  if (QWidget* back = common::buildBackButton(platform::ui::Navigator::of(this), bar)) barRow->addWidget(back);
  const QString title =
      launch_ ? q(localizeLaunchTitle(this, launch_->name, launch_->padLocationName.value_or(""))) : QString();
  title_ = new ElidedLabel(title, bar);
  title_->setFont(theme.font(1.15, 700));
  setColour(title_, theme.colors().text);
  barRow->addWidget(title_, 1);
  column->addWidget(bar);
  scroll_ = new QScrollArea(this);
  // The body follows the viewport's width, so word-wrapped labels break there and no sideways
  // scrolling is needed.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_, 1);
}

// Expects a launch; tick() and rebuild() both return before this call when there is none. The
// coordinates come from the hook if one is set, otherwise from the reference place.
void RocketLaunchDetailPage::refreshObserver() {
  const auto [latitude, longitude] =
      hooks_.observer ? hooks_.observer()
                      : std::pair{common::readReferenceLatitude(), common::readReferenceLongitude()};
  if (refreshLaunchObserverData(state_, *launch_, latitude, longitude, RocketTrajectoryStore::instance().tables(),
                                now().toUtc())) {
    // A new shared track is made only when the refresh reports a change. Between changes the photo
    // card keeps receiving the same object, and a change that leaves no track resets it to null.
    trackObject_ = state_.track ? std::make_shared<const RocketAscentTrack>(*state_.track) : nullptr;
  }
}

void RocketLaunchDetailPage::tick() {
  if (!launch_ || !built_) return;
  // The coordinates are noted before the refresh, since the refresh itself may overwrite them;
  // comparing afterwards shows whether the observer moved.
  const auto lastLatitude = state_.lastLatitude, lastLongitude = state_.lastLongitude;
  refreshObserver();
  if (state_.lastLatitude != lastLatitude || state_.lastLongitude != lastLongitude) {
    rebuild();  // the observer moved: the photo figures change
    return;
  }
  if (countdown_) {
    // Only the label's text changes here, so the scroll position and the rest of the body are left
    // alone.
    countdown_->setText(q(formatLaunchCountdown(*common::appLocalizationsOf(this), launch_->net, true, now())));
  }
}

void RocketLaunchDetailPage::rebuild() {
  if (!built_) return;
  ++builds_;
  // The scroll position is read before the old body is taken out and put back at the end, so a
  // rebuild does not throw the reader back to the top.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // These pointers refer to widgets of the old body, which is about to be deleted. Sections that
  // are skipped this time leave theirs null, so a null also tells that the section is absent.
  countdown_ = nullptr;
  status_ = nullptr;
  statusDot_ = nullptr;
  image_ = nullptr;
  imagePlaceholder_ = nullptr;
  mapsPill_ = nullptr;
  livestream_ = nullptr;
  photoCard_ = nullptr;
  timeline_ = nullptr;
  facts_.clear();
  const Theme& theme = Theme::of(this);
  auto* body = new QWidget();
  body->setAutoFillBackground(false);
  // The body finds its messages and theme through the scroll area until it is placed.
  body->setParent(scroll_->viewport());
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(12);
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  if (!launch_) {
    auto* text = new QLabel(q(cards.rocketLaunchNotFound()), body);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(theme.font(0.85));
    setColour(text, theme.colors().dimText);
    // Stretches of 1 above and 2 below place the text about a third of the way down the free
    // space. This branch returns before refreshObserver(), which would read the missing launch.
    column->addStretch(1);
    column->addWidget(text);
    column->addStretch(2);
    replaceBody(body);
    return;
  }
  // Must run before the photo card is built, which takes its shootability and track from the
  // result.
  refreshObserver();
  const RocketLaunch& launch = *launch_;
  const std::string location = launch.padLocationName.value_or("");

  // 1. The picture.
  if (launch.imageUrl) buildImage(column);

  // 2. The status line.
  {
    const QColor colour = isLaunchGo(launch) ? theme.colors().statusGood : theme.colors().statusCaution;
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* dot = new StatusDot(colour, body);
    statusDot_ = dot;
    row->addWidget(dot, 0, Qt::AlignVCenter);
    // An empty status name is shown as a dash, so the dot does not stand alone.
    status_ = new QLabel(q(launch.statusName.empty() ? std::string("—")
                                                      : launchStatusLabel(this, launch.statusName, location)),
                         body);
    status_->setFont(theme.font(0.95, 600));
    setColour(status_, colour);
    row->addWidget(status_, 1);
    column->addLayout(row);
  }

  // 3-5. The countdown card, the photo card, the facts card.
  column->addWidget(cardOf(buildCountdownCard(), body));
  // The hooks are copied so that the default title function is filled in for this card only and
  // hooks_ stays as the caller gave it.
  LaunchPhotoCardHooks photoHooks = hooks_.photoCard;
  if (!photoHooks.launchTitle) {
    photoHooks.launchTitle = [this](const RocketLaunch& l) {
      return localizeLaunchTitle(this, l.name, l.padLocationName.value_or(""));
    };
  }
  column->addWidget(buildLaunchPhotoCard({.launch = launch, .shootability = state_.shootability, .track = trackObject_},
                                         photoHooks, body, &photoCard_));
  column->addWidget(cardOf(buildFactsCard(), body));

  // 6. The livestream.
  if (launch.videoUrl) {
    auto* button = filledLaunchButton(q(cards.rocketWatchLive()), "play_arrow", QColor(0xD3, 0x2F, 0x2F), body);
    // The capture copies the launch itself, although the local name is a reference, so the click
    // does not depend on launch_.
    QObject::connect(button, &QPushButton::clicked, this, [launch] { openLaunchLivestream(launch); });
    livestream_ = button;
    column->addWidget(button);
  }
  column->addStretch(1);
  replaceBody(body);
  // QScrollBar limits the value to its range, so an old position beyond the end is harmless.
  scroll_->verticalScrollBar()->setValue(scrolled);
}

// The old body must be taken out before the new one is set, because QScrollArea::setWidget deletes
// the widget it still holds on the spot. The first call finds nothing to take.
void RocketLaunchDetailPage::replaceBody(QWidget* body) {
  // A rebuild may run inside a click on the old body (removing an import
  // raises the track revision at once): the old body goes after that event.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  scroll_->setWidget(body);
}

void RocketLaunchDetailPage::buildImage(QVBoxLayout* column) {
  auto* box = new SixteenByNine(column->parentWidget());
  image_ = box;
  // picture_ belongs to the page and not to the body, so once it has loaded each later rebuild
  // shows it directly.
  if (picture_) {
    box->setChild(new CoverImage(*picture_, box));
  } else {
    // The placeholder stands in until the picture arrives, and for good when it fails.
    auto* placeholder = new RocketPlaceholderTile(120, box);
    imagePlaceholder_ = placeholder;
    box->setChild(placeholder);
    // Rebuilds come often, and without the flag each one made before the picture arrives would
    // start another download. The flag is not reset after a failure, so the page does not try
    // again.
    if (!pictureRequested_) {
      pictureRequested_ = true;  // one request per page
      platform::runDetached(loadImage(*launch_->imageUrl));
    }
  }
  column->addWidget(box);
}

QCoro::Task<> RocketLaunchDetailPage::loadImage(std::string url) {
  // The flag is held from before the request, since the page may close while the answer is
  // awaited.
  const std::shared_ptr<bool> alive = alive_;
  QImage image;
  try {
    platform::HttpResponse response =
        co_await platform::HttpClient().send({.url = url, .timeout = std::chrono::milliseconds(20000)});
    // The length is passed on as an int, so a body that would not fit is turned away before the
    // cast.
    if (response.ok() && !response.body.empty() && response.body.size() < static_cast<std::size_t>(INT32_MAX)) {
      image.loadFromData(reinterpret_cast<const uchar*>(response.body.data()), static_cast<int>(response.body.size()));
    }
    // The image is null after a bad status, an empty body or data that cannot be decoded. A web
    // page sent with status 200 logs "HTTP 200, not a picture", while a missing file logs just
    // "HTTP 404".
    if (image.isNull()) {
      platform::logLine("[rockets] launch picture " + url + " not shown: HTTP " + std::to_string(response.status) +
                        (response.ok() ? ", not a picture" : ""));
    }
  } catch (const std::exception& error) {
    platform::logLine("[rockets] launch picture " + url + " not loaded: " + error.what());
  }
  // The flag is tested before picture_ is written, as the page may be gone. A null image leaves
  // the placeholder in place.
  if (!*alive || image.isNull()) co_return;
  picture_ = std::move(image);
  if (isShownPage()) rebuild();
}

// Builds the time part of the page: the countdown always, and the other lines only when the launch
// has the data for them. Each text is also appended to facts_ in the order shown. The countdown's
// entry there keeps the text from the build, since tick() updates only the label.
QWidget* RocketLaunchDetailPage::buildCountdownCard() {
  const Theme& theme = Theme::of(this);
  const auto messages = common::appLocalizationsOf(this);
  const l10n::cards::Messages cards(*messages);
  const common::FormatContext format = common::viewFormatContext(this);
  const RocketLaunch& launch = *launch_;
  auto* card = new QWidget(scroll_->viewport());
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // Returns the label so that the first call can be kept as countdown_, the one line that changes
  // between rebuilds.
  const auto line = [&](const QString& text, double size, int weight, const QColor& colour) {
    auto* label = new QLabel(text, card);
    label->setWordWrap(true);
    label->setFont(theme.font(size, weight));
    setColour(label, colour);
    facts_.push_back(text);
    column->addWidget(label);
    return label;
  };
  // The body font's digits share one width, so the countdown does not jitter.
  countdown_ = line(q(formatLaunchCountdown(*messages, launch.net, true, now())), 1.85, 700, theme.colors().accent);
  if (launch.net) {
    line(q(cards.rocketLiftoff() + ": " + common::formatDateAndClockTime(format, launch.net->toLocal())), 0.95, 600,
         theme.colors().text);
  }
  if (launch.netPrecision) {
    line(q(cards.rocketPrecision(launchPrecisionLabel(*messages, *launch.netPrecision))), 0.72, 400,
         theme.colors().dimText);
  }
  const auto infoRow = [&](const std::string& icon, const std::string& text) {
    facts_.push_back(q(text));
    column->addWidget(new LaunchInfoRow(icon, q(text), card));
  };
  if (const auto padTime = user_data::padLocalTimeLabel(launch.padTimeZoneName, launch.net, format)) {
    infoRow("schedule", cards.rocketPadLocalTime(*padTime));
  }
  // The start must lie strictly before the end, so an instantaneous window from 14:00 to 14:00
  // gets no row. For 14:00 to 16:30 the start is shown with its date and the end with its clock
  // time alone.
  if (launch.windowStart && launch.windowEnd && *launch.windowStart < *launch.windowEnd) {
    infoRow("timelapse", cards.rocketWindow(common::formatDateAndClockTime(format, launch.windowStart->toLocal()),
                                            common::formatClockTime(format, launch.windowEnd->toLocal())));
  }
  if (launch.probabilityPercent) {
    const std::string percent = std::to_string(*launch.probabilityPercent);
    // The weather concerns are worded into the probability line, so concerns without a percentage
    // are not shown.
    infoRow("thermostat", launch.weatherConcerns ? cards.rocketProbabilityConcerns(percent, *launch.weatherConcerns)
                                                 : cards.rocketProbability(percent));
  }
  return card;
}

// Builds the card of launch details. rebuild() calls it after buildCountdownCard(), so its entries
// in facts_ follow the countdown's.
QWidget* RocketLaunchDetailPage::buildFactsCard() {
  const Theme& theme = Theme::of(this);
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const RocketLaunch& launch = *launch_;
  const std::string location = launch.padLocationName.value_or("");
  auto* card = new QWidget(scroll_->viewport());
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const auto factRow = [&](const std::string& label, const std::string& value) {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* name = new QLabel(q(label), card);
    name->setFont(theme.font(0.85));
    setColour(name, theme.colors().dimText);
    // Each row is a layout of its own, so the shared minimum width is what lines the values up. A
    // label wider than 88 pixels pushes only its own value to the right.
    name->setMinimumWidth(88);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(name);
    auto* text = new QLabel(q(value), card);
    text->setWordWrap(true);
    text->setFont(theme.font(0.85, 600));
    setColour(text, theme.colors().text);
    row->addWidget(text, 1);
    // Label and value are stored as two neighbouring entries, label first.
    facts_.push_back(q(label));
    facts_.push_back(q(value));
    column->addLayout(row);
  };
  const auto section = [&](const std::string& title) {
    auto* label = new QLabel(q(title), card);
    label->setFont(theme.font(0.95, 700));
    setColour(label, theme.colors().text);
    facts_.push_back(q(title));
    column->addSpacing(4);
    column->addWidget(label);
  };
  // The vehicle row is added without a check; the rows after it depend on the launch having that
  // detail.
  factRow(cards.textRocket(), launchVehicleLabel(this, launch.vehicleName, location));
  if (!launch.providerName.empty()) factRow(cards.rocketAgency(), launchProviderLabel(this, launch.providerName, location));
  if (launch.orbitName) factRow(cards.rocketOrbit(), launchOrbitLabel(this, *launch.orbitName, location));
  if (launch.padName) factRow(cards.rocketPad(), launchPadLabel(this, *launch.padName, location));
  if (launch.padLocationName) factRow(cards.rocketLocation(), launchLocationLabel(this, *launch.padLocationName));
  // Both coordinates are needed for a point on the map; with only one of them there is no pill and
  // mapsPill_ stays null.
  if (launch.padLatitude && launch.padLongitude) {
    auto* pill = new common::DropdownPill(
        {.label = q(cards.rocketOpenInMaps()), .onTap = [launch] { openPadInMaps(launch); }, .leadingIcon = "map"},
        card);
    mapsPill_ = pill;
    facts_.push_back(pill->params().label);
    column->addWidget(pill, 0, Qt::AlignLeft);
  }
  if (launch.missionDescription) {
    section(cards.rocketMission());
    auto* text = new QLabel(q(*launch.missionDescription), card);
    text->setWordWrap(true);
    text->setFont(theme.font(0.85));
    setColour(text, theme.colors().text);
    facts_.push_back(text->text());
    column->addWidget(text);
  }
  if (!launch.timeline.empty()) {
    section(cards.rocketTimeline());
    // timeline_ is set only here, so it stays null for a launch without timeline events.
    timeline_ = new LaunchTimelineView(launch.timeline, card);
    column->addWidget(timeline_);
  }
  return card;
}

}  // namespace orvane::aerospace
