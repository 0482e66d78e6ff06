/*
 * Lets the user pick where a shot goes and answers with that target. chooseShotCalendarTarget
 * builds the sheet, a tapped row closes the sheet's route with its index, and the index is checked
 * and mapped back to the target list. The list given to the sheet and the one used for the mapping
 * must therefore have the same order.
 */
#include "home/shot_calendar/ui/shot_calendar_target_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

constexpr int kIconSize = 24;

// The Microsoft mark: four squares in its four colours.
QIcon microsoftMark() {
  // Drawn at double size, 48 by 48 pixels for a 24-pixel icon, to stay sharp on dense screens.
  QPixmap pixmap(kIconSize * 2, kIconSize * 2);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // Squares are 23 pixels wide and the second ones begin at 25, so they cover 0 to 22 and 25 to 47
  // with a 2-pixel gap.
  const int half = kIconSize - 1;
  painter.fillRect(QRect(0, 0, half, half), QColor(0xF2, 0x50, 0x22));
  painter.fillRect(QRect(kIconSize + 1, 0, half, half), QColor(0x7F, 0xBA, 0x00));
  painter.fillRect(QRect(0, kIconSize + 1, half, half), QColor(0x00, 0xA4, 0xEF));
  painter.fillRect(QRect(kIconSize + 1, kIconSize + 1, half, half), QColor(0xFF, 0xB9, 0x00));
  // Painting has to end before the pixmap is changed and copied into the icon.
  painter.end();
  // Set after painting: with the ratio set earlier, the painter would scale the coordinates above
  // by two.
  pixmap.setDevicePixelRatio(2.0);
  return QIcon(pixmap);
}

// The ink colours only the two material icons; the brand marks keep their own colours.
QIcon targetIcon(ShotCalendarTarget target, const QColor& ink) {
  switch (target) {
    case ShotCalendarTarget::local: return platform::ui::materialQIcon("notifications_active_outlined", ink, kIconSize);
    case ShotCalendarTarget::google: return QIcon(QStringLiteral(":/images/login_google.png"));
    case ShotCalendarTarget::outlook: return microsoftMark();
    case ShotCalendarTarget::icsFile: return platform::ui::materialQIcon("share", ink, kIconSize);
  }
  // Reached only by a value outside the enumeration, which gets an empty icon.
  return {};
}

// Product names are fixed text, while the other two labels are looked up as messages.
QString targetLabel(const QWidget* messagesFrom, ShotCalendarTarget target) {
  switch (target) {
    case ShotCalendarTarget::local: return common::viewMessage(messagesFrom, "text_orvane_viviz");
    case ShotCalendarTarget::google: return QStringLiteral("Google Calendar");
    case ShotCalendarTarget::outlook: return QStringLiteral("Outlook");
    case ShotCalendarTarget::icsFile: return common::viewMessage(messagesFrom, "shot_reminder_target_ics");
  }
  return {};
}

}  // namespace

// The sheet also uses these texts as the rows' object names, so changing one affects lookups by
// name as well as log lines.
std::string shotCalendarTargetText(ShotCalendarTarget target) {
  switch (target) {
    case ShotCalendarTarget::local: return "ShotCalendarTarget.local";
    case ShotCalendarTarget::google: return "ShotCalendarTarget.google";
    case ShotCalendarTarget::outlook: return "ShotCalendarTarget.outlook";
    case ShotCalendarTarget::icsFile: return "ShotCalendarTarget.icsFile";
  }
  return "ShotCalendarTarget.unknown";
}

ShotCalendarTargetSheet::ShotCalendarTargetSheet(const QWidget* messagesFrom, std::vector<ShotCalendarTarget> targets,
                                                 QWidget* parent)
    : QWidget(parent), targets_(std::move(targets)) {
  setObjectName(QStringLiteral("shotCalendarTargetSheet"));
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 20);
  column->setSpacing(4);
  auto* title = new QLabel(common::viewMessage(messagesFrom, "shot_reminder_add_to"), this);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(theme.font(1.2, 600));
  title->setContentsMargins(8, 0, 8, 8);
  column->addWidget(title);
  // The loop runs by index because the index is what a tapped row answers.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    auto* row = new QPushButton(targetIcon(targets_[i], colors.text), targetLabel(messagesFrom, targets_[i]), this);
    row->setObjectName(QString::fromStdString(shotCalendarTargetText(targets_[i])));
    row->setIconSize(QSize(kIconSize, kIconSize));
    row->setFont(theme.font(1.0, 500));
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;padding:12px 8px;border:none;color:%1;}"
                                      "QPushButton:hover{background:%2;border-radius:10px;}")
                           .arg(colors.text.name(QColor::HexArgb), colors.dimText.lighter(170).name(QColor::HexArgb)));
    // The index is captured by value, as the loop variable is gone by the time of a click.
    connect(row, &QPushButton::clicked, this, [this, i] {
      platform::ui::Route* route = platform::ui::Route::of(this);
      // Without an active route a click does nothing.
      if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, static_cast<int>(i));
    });
    column->addWidget(row);
    // Keeps rows_ in step with targets_, which row() relies on.
    rows_.push_back(row);
  }
}

// Answers null for a target that was not offered, and the first row if one was listed twice.
QPushButton* ShotCalendarTargetSheet::row(ShotCalendarTarget target) const {
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i] == target) return rows_[i];
  }
  return nullptr;
}

QCoro::Task<std::optional<ShotCalendarTarget>> chooseShotCalendarTarget(const QWidget* context,
                                                                       ShotCalendarTargetChooser chooser,
                                                                       std::vector<ShotCalendarTarget> targets) {
  if (targets.empty()) co_return std::nullopt;
  if (targets.size() == 1) co_return targets.front();
  // The builder holds its own copy of the targets, so the list below remains for mapping the
  // answer.
  common::SheetBuilder builder = [context, targets] { return new ShotCalendarTargetSheet(context, targets); };
  QCoro::Task<nlohmann::json> showing =
      chooser ? chooser(std::move(builder)) : common::showAppModalSheet(std::move(builder), context);
  const nlohmann::json answer = co_await showing;
  // An answer that is not an integer, such as null, means no choice.
  if (!answer.is_number_integer()) co_return std::nullopt;
  const int index = answer.get<int>();
  // A custom chooser may answer with any number; with four targets only 0 to 3 are accepted.
  if (index < 0 || index >= static_cast<int>(targets.size())) co_return std::nullopt;
  co_return std::as_const(targets[static_cast<std::size_t>(index)]);
}

}  // namespace orvane::home
