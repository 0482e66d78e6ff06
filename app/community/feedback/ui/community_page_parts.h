#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "community/feedback/core/feedback_type.h"

class QPushButton;

namespace orvane::community {

// The label of a feedback kind's wire code; any code outside the known
// kinds (also "general_feedback" and an empty one) is general feedback.
QString feedbackKindLabel(const QWidget* context, std::string_view typeCode);

// A pill-shaped chip: filled with the accent colour and bold when selected,
// outlined otherwise, the optional icon before the label.
QPushButton* buildCommunityFilterChip(QWidget* parent, const QString& label, std::optional<std::string_view> icon,
                                      bool selected, std::function<void()> onTap);

// The row of kind chips (general, bug, feature), a separator and the
// "Only Mine" chip.
QWidget* buildCommunityFilterBar(QWidget* parent, FeedbackType selected, bool onlyMine,
                                 std::function<void(FeedbackType)> onKind, std::function<void()> onToggleMine);

// The privacy badge of an own post: globe and "Public", or lock and "Private".
QWidget* buildVisibilityBadge(QWidget* parent, bool isPublic);

// A row's title: semi-bold; a public post's text through the translatable view.
QWidget* buildCommunityTitle(QWidget* parent, const QString& text, bool isPublic);

// A centred icon, message and, when an action is given, a button.
QWidget* buildCommunityStatePanel(QWidget* parent, std::string_view icon, const QString& message,
                                  std::optional<QString> actionLabel = std::nullopt,
                                  std::function<void()> action = {});

}  // namespace orvane::community
