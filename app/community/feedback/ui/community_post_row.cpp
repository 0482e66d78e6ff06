/*
 * Draws one post of the community list as a row and turns a left click on it into a callback. The
 * constructor does all the display work from a single entry and unread count: it picks the avatar,
 * joins the meta line and adds reply count, visibility badge and unread badge only where they
 * apply. Nothing is updated afterwards, so changed counts or dates need a new row. The row keeps
 * its own copy of the entry, which callers can read back.
 */
#include "community/feedback/ui/community_post_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "base/wall_clock.h"
#include "common/format/icu_date_text.h"
#include "common/l10n/view_message.h"
#include "community/feedback/ui/community_page_parts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::community {
namespace {

QString createdText(const base::DateTime& created, const base::DateTime& now) {
  const base::DateTime local = created.toLocal();
  const icu::Locale locale = common::icuLocale("");
  // Both years are compared in local time. A post created on 31 December 2024 at 23:30 UTC is from
  // 1 January 2025 in a zone one hour ahead, so during 2025 it is shown without a year.
  const char* skeleton = local.year() == now.toLocal().year() ? "MMMd" : "yMMMd";
  const base::WallClock reading{.year = local.year(), .month = local.month(), .day = local.day()};
  return QString::fromStdString(common::formatWallClock(locale, common::skeletonPattern(locale, skeleton), reading));
}

QLabel* iconLabel(std::string_view icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(platform::ui::materialIcon(icon), parent);
  label->setFont(platform::ui::materialIconFont(size));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
  return label;
}

std::string_view avatarIcon(const FeedbackPost& post) {
  // The pin is tested before the type, so a pinned bug report shows the pin and not the bug.
  if (isPinnedIdea(post.objectId)) return "push_pin";
  if (post.type == "bug_report") return "bug_report";
  if (post.type == "feature_suggestion") return "lightbulb";
  return "chat_bubble";
}

}  // namespace

QString unreadBadgeText(int count) { return count < 100 ? QString::number(count) : QStringLiteral("99+"); }

QString communityMetaText(const QWidget* context, const CommunityListEntry& entry, const base::DateTime& now) {
  // The kind is the one part that is present in every case; the others are appended only when they
  // exist, so an own post without a date shows no stray separator.
  QStringList parts{feedbackKindLabel(context, entry.post.type)};
  if (!entry.mine && !entry.authorName.empty()) parts << QString::fromStdString(entry.authorName);
  if (entry.post.createdAt) parts << createdText(*entry.post.createdAt, now);
  return parts.join(QStringLiteral(" · "));
}

CommunityPostRow::CommunityPostRow(CommunityListEntry entry, int unread, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), onTap_(std::move(onTap)) {
  // The parameter has been moved from by now, so the body must read entry_ and not entry.
  setObjectName(QString::fromStdString("community-post-" + entry_.post.objectId));
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto* avatar = iconLabel(avatarIcon(entry_.post), colors.accent, 20, this);
  avatar->setObjectName(QStringLiteral("community-row-avatar"));
  avatar->setFixedSize(36, 36);
  avatar->setAlignment(Qt::AlignCenter);
  QColor tint = colors.accent;
  tint.setAlphaF(0.16);
  // Replaces the style sheet set by iconLabel, so the colour is repeated. HexArgb keeps the 0.16
  // alpha, which a plain name() would drop, and the radius of 18 is half of 36, giving a circle.
  avatar->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 18px;")
                            .arg(colors.accent.name(), tint.name(QColor::HexArgb)));
  row->addWidget(avatar, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  const QString idea = QString::fromStdString(entry_.post.idea).trimmed();
  QWidget* title = buildCommunityTitle(this, idea, entry_.post.isPublic);
  column->addWidget(title);

  auto* meta = new QHBoxLayout;
  meta->setSpacing(6);
  // The current time is read once here, so the year rule of the date is fixed when the row is
  // built.
  auto* metaText = new QLabel(communityMetaText(this, entry_, base::DateTime::now()), this);
  metaText->setObjectName(QStringLiteral("community-row-meta"));
  metaText->setWordWrap(true);
  metaText->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  meta->addWidget(metaText, 1);
  if (entry_.replyCount > 0) {
    meta->addWidget(iconLabel("mode_comment_outlined", colors.dimText, 14, this));
    auto* count = new QLabel(QString::number(entry_.replyCount), this);
    count->setObjectName(QStringLiteral("community-row-replies"));
    count->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
    meta->addWidget(count);
  }
  if (entry_.mine) meta->addWidget(buildVisibilityBadge(this, entry_.post.isPublic));
  column->addLayout(meta);
  row->addLayout(column, 1);
  // Zero or a negative count adds no badge, and the column then takes the full width.
  if (unread > 0) {
    auto* badge = new QLabel(unreadBadgeText(unread), this);
    badge->setObjectName(QString::fromStdString("community-unread-" + entry_.post.objectId));
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumWidth(22);
    badge->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: %1; border-radius: 10px; "
                                        "padding: 2px 6px;")
                             .arg(colors.statusBad.name()));
    row->addWidget(badge, 0, Qt::AlignTop);
  }
}

void CommunityPostRow::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the row cancels the tap. The callback runs before the base class call below,
  // so it must not delete the row directly; deleteLater is fine.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::community
