/*
 * Checks how the collector settles on one JPEG for one shutter press. A collection is armed, fired
 * with the current capture count, and then fed with fetched objects, invalid objects and new
 * counts in any order. It decides once the count has moved, an object has been seen and no fetch
 * is pending; the result is a JPEG or a failure. The decision is made once and reported to the
 * listener by completion number. Helpers that cut a JPEG out of bytes and match files of one
 * capture are tested last.
 */
#include <gtest/gtest.h>

#include "camera/sony/core/sony_still_collector.h"

namespace orvane::camera {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kJpeg{0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};
// Differs from kJpeg so that a test can tell which object was chosen.
const Bytes kRawPreview{0xFF, 0xD8, 0x07, 0xFF, 0xD9};
constexpr std::uint16_t kRawFormat = 0xB101;

// A collector armed and fired at capture count 5, recording its decisions.
struct Collection {
  SonyStillCollector collector;
  std::vector<int> decided;
  // The listener captures this, so a Collection must stay where it was built; copying or moving it
  // would leave the listener pointing at the old object.
  Collection() {
    collector.setDecisionListener([this](int completion) { decided.push_back(completion); });
    collector.beginStillCollection();
    EXPECT_TRUE(collector.fireStillCollector(5));
  }
  // Gives nullopt both for success and for no decision yet, so check completed() first when that
  // matters.
  std::optional<StillCollectionFailure> failure() const {
    return collector.result() ? collector.result()->failure : std::nullopt;
  }
  void offer(std::uint32_t handle, const Bytes& jpeg, const char* name, std::uint16_t format,
             const char* date = "20270101T101010") {
    collector.addStillCandidate(handle, jpeg, date, name, format);
  }
};

TEST(SonyStillCollector, OneJpegOfOneCaptureIsTheResult) {
  Collection c;
  c.offer(0x11, kJpeg, "DSC01234.JPG", kPtpFormatExifJpeg);
  EXPECT_FALSE(c.collector.completed());  // the capture count has not moved yet
  c.collector.noteStillCaptured(6);
  ASSERT_TRUE(c.collector.completed());
  const auto& result = *c.collector.result();
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(result.jpeg, kJpeg);
  EXPECT_EQ(result.handle, 0x11u);
  EXPECT_EQ(result.captureCount, 6);
  // The first collection has number 1, and the listener heard of it exactly once.
  EXPECT_EQ(c.decided, std::vector<int>{1});
  EXPECT_FALSE(c.collector.active());
}

TEST(SonyStillCollector, MoreThanOneCaptureFailsEvenWithAJpegOnHand) {
  Collection c;
  c.offer(0x11, kJpeg, "DSC01234.JPG", kPtpFormatExifJpeg);
  // From 5 to 7 is two captures, so the JPEG on hand cannot be tied to this press.
  c.collector.noteStillCaptured(7);
  EXPECT_EQ(c.failure(), StillCollectionFailure::multipleCaptures);
}

TEST(SonyStillCollector, RawAndJpegPairsDecideByStemDateAndValidity) {
  struct Case {
    const char* name;
    const char* rawName;
    const char* jpegName;
    const char* rawDate;
    bool rawHoldsJpeg;
    std::optional<StillCollectionFailure> expected;
  };
  // A pair passes when trimmed names share a stem regardless of case and the dates do not
  // conflict; a missing date is no conflict. A raw file without a usable preview still counts as a
  // second object and cannot be paired.
  const Case cases[] = {
      {"one shot's pair", "DSC01234.ARW", "DSC01234.JPG", "20270101T101010", true, std::nullopt},
      {"names in other case and blanks", " dsc01234.arw ", "DSC01234.JPG", " 20270101T101010 ", true, std::nullopt},
      {"no date on the raw", "DSC01234.ARW", "DSC01234.JPG", "", true, std::nullopt},
      {"two stems", "DSC01234.ARW", "DSC01235.JPG", "20270101T101010", true,
       StillCollectionFailure::multipleThumbnails},
      {"two dates", "DSC01234.ARW", "DSC01234.JPG", "20270101T101011", true,
       StillCollectionFailure::multipleThumbnails},
      {"raw without a jpeg", "DSC01234.ARW", "DSC01234.JPG", "20270101T101010", false,
       StillCollectionFailure::multipleThumbnails},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Collection c;
    // Both objects are fetched in one drain, which holds the decision.
    c.collector.noteStillCaptured(6);
    // Without this the first object would be decided on alone, since the count has already moved.
    c.collector.beginStillTransfer();
    if (k.rawHoldsJpeg) {
      c.collector.addStillCandidate(0x21, kRawPreview, std::string(k.rawDate), std::string(k.rawName), kRawFormat);
    } else {
      c.collector.noteInvalidStill();
    }
    c.offer(0x22, kJpeg, k.jpegName, kPtpFormatExifJpeg);
    EXPECT_FALSE(c.collector.completed());
    c.collector.endStillTransfer();
    ASSERT_TRUE(c.collector.completed());
    EXPECT_EQ(c.failure(), k.expected);
    if (!k.expected) {
      EXPECT_EQ(c.collector.result()->jpeg, kJpeg);
      // The real JPEG wins over the preview from the raw file, though the raw file came first.
      EXPECT_EQ(c.collector.result()->handle, 0x22u);
    }
  }
}

TEST(SonyStillCollector, ObjectsWithoutJpeg) {
  Collection one;
  one.collector.noteStillCaptured(6);
  one.collector.noteInvalidStill();
  // One bad object has its own failure; two bad ones, as below, count as several objects instead.
  EXPECT_EQ(one.failure(), StillCollectionFailure::invalidJpeg);

  Collection two;
  two.collector.beginStillTransfer();
  two.collector.noteInvalidStill();
  two.collector.noteInvalidStill();
  two.collector.noteStillCaptured(6);
  EXPECT_FALSE(two.collector.completed());  // a fetch is pending
  two.collector.endStillTransfer();
  EXPECT_EQ(two.failure(), StillCollectionFailure::multipleThumbnails);
}

TEST(SonyStillCollector, APendingFetchHoldsTheDecision) {
  Collection c;
  // Fetches are counted, not flagged: two begins need two ends before a decision.
  c.collector.beginStillTransfer();
  c.collector.beginStillTransfer();
  c.offer(0x11, kJpeg, "A.JPG", kPtpFormatExifJpeg);
  c.collector.noteStillCaptured(6);
  c.collector.endStillTransfer();
  EXPECT_FALSE(c.collector.completed());
  c.collector.endStillTransfer();
  EXPECT_TRUE(c.collector.completed());
  // An extra end must not push the counter below zero, where it would unbalance later fetches.
  c.collector.endStillTransfer();  // never below 0, ignored after the decision
  EXPECT_EQ(c.collector.pendingTransfers(), 0);
}

TEST(SonyStillCollector, TheSameObjectTwiceCountsOnce) {
  Collection c;
  c.offer(0x11, kJpeg, "A.JPG", kPtpFormatExifJpeg);
  // The repeated handle must not be taken for a second object, which would risk a
  // multipleThumbnails failure.
  c.offer(0x11, kJpeg, "A.JPG", kPtpFormatExifJpeg);
  c.collector.noteStillCaptured(6);
  ASSERT_TRUE(c.collector.completed());
  EXPECT_FALSE(c.failure());
}

TEST(SonyStillCollector, AnObjectWithoutFormatIsTakenWhenAlone) {
  Collection c;
  c.collector.noteStillCaptured(6);
  // With the count already at 6, this single offer is decided on at once, even with no name, date
  // or format.
  c.collector.addStillCandidate(0x31, kRawPreview, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(c.collector.completed());
  EXPECT_FALSE(c.failure());
  EXPECT_EQ(c.collector.result()->handle, 0x31u);
}

TEST(SonyStillCollector, OffersBeforeThePressOrAfterTheDecisionAreIgnored) {
  SonyStillCollector collector;
  collector.addStillCandidate(1, kJpeg, std::nullopt, std::nullopt, kPtpFormatExifJpeg);
  EXPECT_FALSE(collector.fireStillCollector(1));  // not armed
  collector.beginStillCollection();
  collector.addStillCandidate(1, kJpeg, std::nullopt, std::nullopt, kPtpFormatExifJpeg);  // armed, not fired
  // Counts noted before the press are dropped as well, so the same count has to be noted again
  // after firing.
  collector.noteStillCaptured(2);
  EXPECT_TRUE(collector.fireStillCollector(1));
  EXPECT_FALSE(collector.fireStillCollector(1));  // fires once
  collector.noteStillCaptured(2);
  EXPECT_FALSE(collector.completed());  // nothing was offered after the press
  // Completes at once, and handle 2 shows that the two earlier offers of handle 1 left nothing
  // behind.
  collector.addStillCandidate(2, kJpeg, std::nullopt, std::nullopt, kPtpFormatExifJpeg);
  ASSERT_TRUE(collector.completed());
  EXPECT_EQ(collector.result()->handle, 2u);
  // Late news must not turn a finished success into a failure.
  collector.noteInvalidStill();
  EXPECT_FALSE(collector.result()->failure);
  EXPECT_TRUE(collector.fired());  // stays set until the next collection
}

TEST(SonyStillCollector, ANewCollectionCancelsTheWaitingOne) {
  Collection c;
  c.collector.beginStillCollection();
  // The waiting collection is ended under its own number, 1, before the new one takes 2, so a
  // listener can tell them apart.
  ASSERT_EQ(c.decided, std::vector<int>{1});
  EXPECT_EQ(c.collector.completion(), 2);
  EXPECT_FALSE(c.collector.completed());
  EXPECT_TRUE(c.collector.armed());
  c.collector.cancelStillCollection();
  EXPECT_EQ(c.decided, (std::vector<int>{1, 2}));
  EXPECT_EQ(c.failure(), StillCollectionFailure::cancelled);
  c.collector.cancelStillCollection();  // delivered at most once
  EXPECT_EQ(c.decided.size(), 2u);
  // An empty result would mean success, so a late completion must not replace the cancellation.
  c.collector.completeStillCollection({});
  EXPECT_EQ(c.failure(), StillCollectionFailure::cancelled);
}

TEST(SonyExtractJpeg, CutsAtTheFirstEndMarkerAfterTheStart) {
  using O = std::optional<Bytes>;
  EXPECT_EQ(extractJpeg({0x00, 0xFF, 0xD8, 0x01, 0xFF, 0xD9, 0x02, 0xFF, 0xD9}), O(Bytes{0xFF, 0xD8, 0x01, 0xFF, 0xD9}));
  // The end marker ahead of the start is ignored; the search for it begins after FF D8.
  EXPECT_EQ(extractJpeg({0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD9}), O(Bytes{0xFF, 0xD8, 0xFF, 0xD9}));
  // D9 needs its own FF before it, so this has a start but no end.
  EXPECT_EQ(extractJpeg({0xFF, 0xD8, 0xD9}), std::nullopt);
  EXPECT_EQ(extractJpeg({0x01, 0x02, 0xFF, 0xD9}), std::nullopt);
  EXPECT_EQ(extractJpeg({}), std::nullopt);
}

TEST(SonyIsSameCapture, StemsAndDates) {
  const auto candidate = [](std::optional<std::string> name, std::optional<std::string> date) {
    StillCandidate c;
    c.fileName = std::move(name);
    c.captureDate = std::move(date);
    return c;
  };
  EXPECT_TRUE(isSameCapture({candidate("A.ARW", "d"), candidate("a.jpg", "d")}));
  // A missing or blank name gives no stem, and without a stem nothing matches, not even a single
  // candidate.
  EXPECT_FALSE(isSameCapture({candidate("A.ARW", "d"), candidate(std::nullopt, "d")}));
  EXPECT_FALSE(isSameCapture({candidate("  ", "d")}));
  // A name that begins with a dot keeps its whole name as its stem.
  EXPECT_TRUE(isSameCapture({candidate(".hidden", "d"), candidate(".HIDDEN", "d")}));
  // A later dot changes nothing: .hidden.jpg is not shortened to .hidden, so the stems differ.
  EXPECT_FALSE(isSameCapture({candidate(".hidden", "d"), candidate(".hidden.jpg", "d")}));
  // An empty date is skipped; the next non-empty one is compared with the last seen.
  EXPECT_TRUE(isSameCapture({candidate("A.ARW", "d"), candidate("A.JPG", ""), candidate("A.XMP", "d")}));
  // A blank date is skipped like an empty one, but d is remembered across it and clashes with e.
  EXPECT_FALSE(isSameCapture({candidate("A.ARW", "d"), candidate("A.JPG", " "), candidate("A.XMP", "e")}));
}

}  // namespace
}  // namespace orvane::camera
