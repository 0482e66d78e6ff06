#include "community/feedback/core/submission_sort.h"

#include <algorithm>
#include <cctype>

namespace orvane::community {

namespace {

std::string lowered(const std::string& text) {
  std::string out = text;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// -1, 0 or 1 by the order's key alone.
int compareKeys(const ModelSubmission& a, const ModelSubmission& b, SubmissionSort sort) {
  switch (sort) {
    case SubmissionSort::nameAscending:
    case SubmissionSort::nameDescending: {
      const int order = lowered(a.name).compare(lowered(b.name));
      const int sign = (order > 0) - (order < 0);
      return sort == SubmissionSort::nameAscending ? sign : -sign;
    }
    case SubmissionSort::newest:
    case SubmissionSort::oldest: {
      if (!a.submittedAt || !b.submittedAt) return a.submittedAt ? -1 : (b.submittedAt ? 1 : 0);
      const auto ta = a.submittedAt->microsecondsSinceEpoch();
      const auto tb = b.submittedAt->microsecondsSinceEpoch();
      const int sign = (ta > tb) - (ta < tb);
      return sort == SubmissionSort::oldest ? sign : -sign;
    }
  }
  return 0;
}

}  // namespace

std::string_view submissionSortName(SubmissionSort sort) {
  switch (sort) {
    case SubmissionSort::newest: return "newest";
    case SubmissionSort::oldest: return "oldest";
    case SubmissionSort::nameAscending: return "nameAscending";
    case SubmissionSort::nameDescending: return "nameDescending";
  }
  return "newest";
}

std::string_view submissionSortMenuKey(SubmissionSort sort) {
  switch (sort) {
    case SubmissionSort::newest: return "msub_time_newest";
    case SubmissionSort::oldest: return "msub_time_oldest";
    case SubmissionSort::nameAscending: return "msub_name_ascending";
    case SubmissionSort::nameDescending: return "msub_name_descending";
  }
  return "msub_time_newest";
}

std::string_view submissionSortButtonKey(SubmissionSort sort) {
  return sort == SubmissionSort::newest || sort == SubmissionSort::oldest ? "text_time" : "text_name";
}

std::string_view submissionSortArrow(SubmissionSort sort) {
  return sort == SubmissionSort::newest || sort == SubmissionSort::nameDescending ? "\u2193" : "\u2191";
}

std::vector<ModelSubmission> visibleSubmissions(const std::vector<ModelSubmission>& submissions, SubmissionSort sort,
                                                std::string_view filter) {
  std::vector<ModelSubmission> out;
  for (const ModelSubmission& submission : submissions) {
    if (filter == "all" || submission.status == filter) out.push_back(submission);
  }
  std::stable_sort(out.begin(), out.end(), [sort](const ModelSubmission& a, const ModelSubmission& b) {
    const int order = compareKeys(a, b, sort);
    return order != 0 ? order < 0 : a.markerId < b.markerId;
  });
  return out;
}

std::size_t countSubmissions(const std::vector<ModelSubmission>& submissions, std::string_view filter) {
  if (filter == "all") return submissions.size();
  return static_cast<std::size_t>(std::count_if(submissions.begin(), submissions.end(),
                                                [filter](const ModelSubmission& s) { return s.status == filter; }));
}

}  // namespace orvane::community
