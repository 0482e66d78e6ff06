#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>

#include "community/feedback/community_list_state.h"
#include "community/feedback/core/community_list.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::community {

class FeedbackReplyTracker;

// The route name of the community page.
inline constexpr const char* kCommunityPageRoute = "CommunityPage";

// Opens the feedback composer in community mode ("community_compose") on
// `kind`: bug reports and feature suggestions as they are, any other kind
// as general feedback; completes when it closes.
QCoro::Task<> openCommunityCompose(const QWidget* context, FeedbackType kind = FeedbackType::generalFeedback);

// The view on which community pages are pushed. Modal page scopes with a
// navigator of their own do not exist on the desktop, so this is `context`.
const QWidget* communityNavigatorContext(const QWidget* context);

// The community board: the app bar with mark-all-read, the filter bar, the
// list body and the "Ask or Post" bar, over one CommunityListState.
class CommunityPage : public QWidget {
 public:
  CommunityPage(std::unique_ptr<CommunityListState> state, FeedbackReplyTracker& tracker, QWidget* parent = nullptr);
  ~CommunityPage() override;

  CommunityListState& state() { return *state_; }

  // Opens a post: the public post page, or the own private post's conversation.
  QCoro::Task<> openCommunityEntry(CommunityListEntry entry);
  // Opens the composer on the selected kind and reloads afterwards.
  QCoro::Task<> composeCommunityPost();

 protected:
  bool event(QEvent* event) override;

 private:
  void buildComposeBar();
  void rebuild();
  QWidget* buildAppBar();
  QWidget* buildBody();

  std::unique_ptr<CommunityListState> state_;
  FeedbackReplyTracker& tracker_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool built_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* appBar_ = nullptr;
  QWidget* filterBar_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle stateListener_;
  platform::ListenerHandle unreadListener_;
  platform::ListenerHandle totalListener_;
};

}  // namespace orvane::community
