#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The six scales a marker's place is rated on, in display order; each has six
// grades (0 to 5) and a "not set" state.
enum class RatingScale { scenic, photographic, road, trail, protection, permit };

// One scale: its name in JSON and in a marker's explicit ratings, its older
// JSON key ("r" and its 1-based position), the message key of its title, the
// word its grade labels' message keys use, and whether a higher grade is
// the better one (the rating row's colours follow it).
struct RatingKind {
  RatingScale scale;
  std::string_view key;
  std::string_view legacyKey;
  std::string_view titleKey;
  std::string_view labelWord;
  bool higherIsBetter;

  // The 1-based position of the scale (the digit of its legacy key).
  int position() const { return static_cast<int>(scale) + 1; }
};

inline constexpr std::array<RatingKind, 6> kRatingKinds{{
    {RatingScale::scenic, "scenic", "r1", "udl_rating_scenic_value", "scenic", true},
    {RatingScale::photographic, "photographic", "r2", "udl_rating_photographic_interest", "photo", true},
    {RatingScale::road, "road", "r3", "udl_rating_road_difficulty", "road", false},
    {RatingScale::trail, "trail", "r4", "udl_rating_trail_difficulty", "trail", false},
    {RatingScale::protection, "protection", "r5", "udl_rating_protection_status", "protect", false},
    {RatingScale::permit, "permit", "r6", "udl_rating_permit_status", "permit", false},
}};

// The number of grades of every scale.
inline constexpr int kRatingGrades = 6;

// The message keys of a grade's short and long labels
// ("me_rating_photo_short_2", "me_rating_permit_long_5").
std::string ratingShortLabelKey(const RatingKind& kind, int grade);
std::string ratingLongLabelKey(const RatingKind& kind, int grade);

// The colour step of a grade on the rating row's palette: 0 muted, 1, 2 and 3
// the three graded colours. A higher-is-better scale takes muted for 0 and 1,
// the second colour for 2 and 3 and the first for 4 and 5; the others the
// first, second and third colour for 0-1, 2-3 and 4-5.
int ratingColourStep(const RatingKind& kind, int grade);

}  // namespace orvane::user_data
