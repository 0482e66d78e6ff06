#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "community/feedback/core/model_submission.h"

namespace orvane::community {

// The orders of submission lists; the names are what the backend is sent.
enum class SubmissionSort { newest, oldest, nameAscending, nameDescending };

inline constexpr std::array<SubmissionSort, 4> kSubmissionSorts{SubmissionSort::newest, SubmissionSort::oldest,
                                                                SubmissionSort::nameAscending,
                                                                SubmissionSort::nameDescending};

// "newest", "oldest", "nameAscending", "nameDescending".
std::string_view submissionSortName(SubmissionSort sort);
// The message key of the order's menu label ("msub_time_newest", ...).
std::string_view submissionSortMenuKey(SubmissionSort sort);
// The message key of the sort button's label: "text_time" or "text_name".
std::string_view submissionSortButtonKey(SubmissionSort sort);
// The button's arrow: "↓" for newest and name Z–A, "↑" for oldest and name A–Z.
std::string_view submissionSortArrow(SubmissionSort sort);

// The submissions whose status equals `filter` ("all" keeps every one),
// sorted by `sort`: names compared lower-cased, times with undated ones last
// in both orders, ties broken by marker id ascending.
std::vector<ModelSubmission> visibleSubmissions(const std::vector<ModelSubmission>& submissions, SubmissionSort sort,
                                                std::string_view filter);

// How many submissions have the status `filter` ("all": every one).
std::size_t countSubmissions(const std::vector<ModelSubmission>& submissions, std::string_view filter);

}  // namespace orvane::community
