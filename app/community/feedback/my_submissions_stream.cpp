/*
 * Loads the submissions page by page in one task started by the constructor, and replaces the
 * published list after each page. The offset returned by addPage drives the loop: a value asks for
 * the next page, none ends it. A failure keeps the list gathered so far and sets the error beside
 * it.
 */
#include "community/feedback/my_submissions_stream.h"

#include "community/feedback/core/model_review_pages.h"
#include "community/feedback/model_review_client.h"
#include "platform/core/async.h"

namespace orvane::community {

MySubmissionsStream::MySubmissionsStream(std::optional<std::string> ownerId, QObject* parent) : QObject(parent) {
  // Without an owner the task fails before the constructor returns, so that changed() reaches no
  // listener; creators must read done() and error() themselves.
  platform::runDetached(run(std::move(ownerId)));
}

MySubmissionsStream::~MySubmissionsStream() {
  // A refresh waiting for this stream's first list ends with it.
  done_ = true;
  emit changed();
}

QCoro::Task<> MySubmissionsStream::run(std::optional<std::string> ownerId) {
  const std::weak_ptr<int> alive = alive_;
  SubmissionPages pages;
  std::optional<std::int64_t> offset = 0;
  try {
    if (!ownerId) {
      throw FeedbackRequestError(kAccountRefusedStatus, kAccountRefusedCode,
                                 "orvaneMyModelSubmissions: nobody is signed in");
    }
    while (offset) {
      const nlohmann::json answer =
          co_await modelReviewClient().fetchMySubmissionsPage(*ownerId, *offset, SubmissionPages::kPageSize);
      if (alive.expired()) co_return;
      offset = pages.addPage(*offset, answer);
      submissions_ = pages.submissions();
      // Set before the signal, so the last list and the end arrive together.
      done_ = !offset;
      emit changed();
    }
  } catch (const std::exception& failure) {
    if (alive.expired()) co_return;
    error_ = failure.what();
    done_ = true;
    emit changed();
  }
}

}  // namespace orvane::community
