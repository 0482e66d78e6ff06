#include "user_data/account/ui/desktop_qr_login_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/account/account_service.h"
#include "user_data/account/ui/form_label.h"
#include "user_data/account/ui/qr_code_view.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

constexpr int kMaxContentWidth = 640;
constexpr int kPadding = 24;
constexpr char32_t kScanMarker = 0xE000;
constexpr char32_t kGearMarker = 0xE001;

// A centred label at `factor` times the theme's text size.
QLabel* centredLabel(const QWidget* themed, double factor, const QColor& color, int weight = 400) {
  QLabel* label = formLabel(themed, qRound(Theme::of(themed).textSize(factor)), color, weight);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The round chip that stands for a button of the other device's menu inside
// the instructions: `diameter` wide, container fill and outline, the glyph at
// 0.58 of the diameter.
QImage instructionChip(const char* glyph, double diameter, const platform::ui::ThemeColors& colors, double ratio) {
  const int side = static_cast<int>(std::ceil(diameter * ratio));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, 0.5, diameter - 1, diameter - 1);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawEllipse(box);
  platform::ui::paintMaterialIcon(painter, box, glyph, colors.text, diameter * 0.58);
  return image;
}

}  // namespace

DesktopQrLoginDialog::DesktopQrLoginDialog(LoginChannelClient& client, AccountService& account,
                                           std::function<QCoro::Task<>()> usePassword, QWidget* parent)
    : QWidget(parent), account_(account), usePasswordAction_(std::move(usePassword)) {
  setObjectName(QStringLiteral("desktopQrLoginDialog"));
  QPointer<DesktopQrLoginDialog> self(this);
  state_ = DesktopQrLoginState::create(
      client, DesktopQrLoginState::Hooks{
                  .changed = [self] { if (self) self->showState(); },
                  .notice = [self](const char* key) {
                    if (self) common::showSnackMessage(self, common::viewMessage(self, key));
                  },
                  .closeDialog = [self] { if (self) self->close(); },
              });
  setMaximumWidth(kMaxContentWidth);
}

DesktopQrLoginDialog::~DesktopQrLoginDialog() { state_->close(); }

bool DesktopQrLoginDialog::event(QEvent* event) {
  if (!started_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
      common::LocalizationScope::nearest(this) != nullptr) {
    started_ = true;
    build();
    state_->startQrLogin();
  }
  return QWidget::event(event);
}

void DesktopQrLoginDialog::build() {
  const auto& colors = Theme::of(this).colors();
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, colors.surface);
  setPalette(background);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  QLabel* title = centredLabel(this, 1.2, colors.text, 700);
  title->setText(common::viewMessage(this, "computer_login_desktop_title"));
  column->addWidget(title);
  column->addSpacing(20);

  loading_ = new common::LoadingSpinner;
  column->addWidget(loading_, 0, Qt::AlignHCenter);

  live_ = new QWidget;
  auto* liveColumn = new QVBoxLayout(live_);
  liveColumn->setContentsMargins(0, 0, 0, 0);
  liveColumn->setSpacing(0);
  qrCode_ = new QrCodeView(240);
  liveColumn->addWidget(qrCode_, 0, Qt::AlignHCenter);
  liveColumn->addSpacing(10);
  QLabel* liveCode = centredLabel(this, 0.85, colors.dimText);
  liveCode->setText(common::viewMessage(this, "computer_login_desktop_live_code"));
  liveColumn->addWidget(liveCode);
  liveColumn->addSpacing(20);

  // The instructions, with the two markers drawn as chips of the other
  // device's scan button and settings gear.
  instructions_ = new QTextEdit;
  instructions_->setObjectName(QStringLiteral("qrLoginInstructions"));
  instructions_->setReadOnly(true);
  instructions_->setFrameShape(QFrame::NoFrame);
  instructions_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  instructions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  instructions_->viewport()->setAutoFillBackground(false);
  instructions_->setFont(Theme::of(this).font());
  const double diameter = 24 * Theme::of(this).baseFontSize() / Theme::kDefaultBaseFontSize;
  const double ratio = devicePixelRatioF();
  QTextDocument* document = instructions_->document();
  document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chip:scan")),
                        instructionChip("qr_code_scanner", diameter, colors, ratio));
  document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chip:gear")),
                        instructionChip("settings", diameter, colors, ratio));
  const QString text = common::viewMessage(this, "computer_login_desktop_instructions",
                                           {{"scan", std::string("\xEE\x80\x80")}, {"gear", std::string("\xEE\x80\x81")}});
  QString html = QStringLiteral("<p align=\"center\" style=\"line-height: 160%; color: %1;\">").arg(colors.text.name());
  const QString chip = QStringLiteral("<img src=\"chip:%1\" width=\"%2\" height=\"%2\" style=\"vertical-align: middle;\">");
  for (const char32_t c : text.toStdU32String()) {
    if (c == kScanMarker || c == kGearMarker) {
      html += QStringLiteral("&#8239;") +
              chip.arg(c == kScanMarker ? QStringLiteral("scan") : QStringLiteral("gear")).arg(diameter) +
              QStringLiteral("&#8239;");
    } else {
      html += QString::fromStdU32String(std::u32string(1, c)).toHtmlEscaped();
    }
  }
  html += QStringLiteral("</p>");
  instructions_->setHtml(html);
  liveColumn->addWidget(instructions_);
  liveColumn->addSpacing(16);

  auto* statusRow = new QHBoxLayout;
  statusRow->addStretch(1);
  spinner_ = new common::LoadingSpinner(14, 2);
  statusRow->addWidget(spinner_);
  statusRow->addSpacing(10);
  statusLine_ = centredLabel(this, 1.0, colors.dimText);
  statusLine_->setWordWrap(false);
  statusRow->addWidget(statusLine_);
  statusRow->addStretch(1);
  liveColumn->addLayout(statusRow);
  if (usePasswordAction_) {
    liveColumn->addSpacing(20);
    usePassword_ = new QPushButton(common::viewMessage(this, "computer_login_use_password"));
    usePassword_->setFlat(true);
    usePassword_->setCursor(Qt::PointingHandCursor);
    usePassword_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 12px; }").arg(colors.accent.name()));
    connect(usePassword_, &QPushButton::clicked, this, [this] { platform::runDetached(useQrPasswordInstead()); });
    liveColumn->addWidget(usePassword_, 0, Qt::AlignHCenter);
  }
  column->addWidget(live_);

  outcome_ = new QWidget;
  auto* outcomeColumn = new QVBoxLayout(outcome_);
  outcomeColumn->setContentsMargins(0, 0, 0, 0);
  outcomeColumn->setSpacing(0);
  icon_ = new QLabel;
  icon_->setAlignment(Qt::AlignCenter);
  outcomeColumn->addWidget(icon_);
  outcomeColumn->addSpacing(16);
  message_ = centredLabel(this, 1.0, colors.text);
  message_->setObjectName(QStringLiteral("qrLoginMessage"));
  outcomeColumn->addWidget(message_);
  outcomeColumn->addSpacing(20);
  refresh_ = new QPushButton(common::viewMessage(this, "computer_login_desktop_refresh"));
  refresh_->setCursor(Qt::PointingHandCursor);
  refresh_->setMinimumHeight(40);
  refresh_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px;"
                                         " font-weight: 600; padding: 6px 18px; }")
                              .arg(colors.accent.name(), colors.accentInk.name()));
  connect(refresh_, &QPushButton::clicked, this, [this] { state_->startQrLogin(); });
  outcomeColumn->addWidget(refresh_, 0, Qt::AlignHCenter);
  column->addWidget(outcome_);
  column->addStretch(1);
  showState();
}

void DesktopQrLoginDialog::showState() {
  if (live_ == nullptr) return;
  const auto& colors = Theme::of(this).colors();
  const DesktopQrState state = state_->state();
  const bool live = state == DesktopQrState::waiting || state == DesktopQrState::confirming;
  loading_->setVisible(state == DesktopQrState::loading);
  live_->setVisible(live);
  outcome_->setVisible(!live && state != DesktopQrState::loading);
  if (live) {
    qrCode_->setText(state_->loginCode());
    const bool confirming = state == DesktopQrState::confirming;
    statusLine_->setText(common::viewMessage(
        this, confirming ? "computer_login_desktop_confirming" : "computer_login_desktop_waiting"));
    QPalette palette = statusLine_->palette();
    palette.setColor(QPalette::WindowText, confirming ? colors.accent : colors.dimText);
    statusLine_->setPalette(palette);
    // The document's height once laid out at the column's width.
    instructions_->document()->setTextWidth(std::max(200, width() - 2 * kPadding));
    instructions_->setFixedHeight(static_cast<int>(instructions_->document()->size().height()) + 4);
    return;
  }
  const char* icon = "check_circle";
  const char* key = "computer_login_desktop_signed_in";
  if (state == DesktopQrState::expired) {
    icon = "timer_off";
    key = "computer_login_desktop_expired";
  } else if (state == DesktopQrState::error) {
    icon = "signal_wifi_off";
    key = "computer_login_desktop_error";
  }
  icon_->setPixmap(platform::ui::materialIconPixmap(icon, colors.dimText, 48, devicePixelRatioF()));
  message_->setText(common::viewMessage(this, key));
  refresh_->setVisible(state != DesktopQrState::signedIn);
}

void DesktopQrLoginDialog::close() {
  state_->close();
  common::closeSheetOrPop(this);
}

QCoro::Task<> DesktopQrLoginDialog::useQrPasswordInstead() {
  QPointer<DesktopQrLoginDialog> self(this);
  QCoro::Task<> action = usePasswordAction_();
  co_await std::move(action);
  if (self && account_.currentUser()) self->close();
}

QCoro::Task<> openQrLogin(const QWidget* context, std::function<QCoro::Task<>()> usePassword) {
  common::PageBuilder builder = [usePassword = std::move(usePassword)]() -> QWidget* {
    return new DesktopQrLoginDialog(applicationLoginChannelClient(), accountService(), usePassword);
  };
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context);
  co_await std::move(shown);
}

}  // namespace orvane::user_data
