#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_post.h"
#include "community/feedback/ui/feedback_form_config.h"

namespace orvane::community {

// What a submissions list shows; the page owns every value.
struct SubmissionsListInputs {
  std::vector<FeedbackPost> posts;
  bool loading = false;
  std::optional<QString> errorText;
  std::map<std::string, int> unreadByPost;  // a missing post counts 0
  std::function<QString(const std::string& kindCode)> kindLabel;
  std::function<void(const FeedbackPost&)> onOpen;
  std::function<void()> onNew;  // absent while a message is being sent
};

// The user's earlier submissions: a progress ring while loading, else the
// error, else the new-feedback entry ("feedback-conversation-new") when
// there are none, else one row per post ("feedback-conversation-<id>") with
// its kind, public badge ("feedback-public-<id>"), date, preview and unread
// badge ("feedback-unread-<id>").
QWidget* submissionsList(const FeedbackFormConfig& config, SubmissionsListInputs inputs);

// The red unread pill: the count, "99+" from 100 on.
QWidget* unreadCountBadge(int count);
// The small "Public" pill.
QWidget* publicBadge(const FeedbackFormConfig& config);

// The date of a row: the clock time today, month and day this year, the
// date with the year before.
QString submissionDateText(const base::DateTime& time);

}  // namespace orvane::community
