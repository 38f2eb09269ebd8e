/*
 * A table fixes what each onboarding message shows and under which key it is remembered as seen.
 * Each row is looked up through MessageOf and SeenKey and compared field by field, without a
 * canvas.
 */
#include "game/ui/onboarding_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using Type = OnboardingType;

TEST(OnboardingMessagesTest, EachMessageHasItsTextHighlightBackdropsAndSeenKey) {
  const struct {
    Type type;
    const char* text;  ///< null: the text shown before stays
    // 0 means no highlight.
    int highlight;
    bool raisesCanvas;
    // The backdrops are a first index and a count. The three ranges, 0 to 2, 3 to 5 and 6 to 7, do
    // not overlap.
    int firstBackdrop, backdropCount;
    bool dragTutorial;
    std::optional<std::string> seenKey;
  } rows[] = {
      {Type::TUTORIAL0, "Match 2 same colored circles to collect them", 0, false, 0, 0, true,
       "TUTORIAL0"},
      {Type::TUTORIAL1, "Keep collecting the remaining circles to reach the target", 1, true, 0, 3,
       false, "TUTORIAL1"},
      {Type::TUTORIAL2, "Follow the next circle here", 2, false, 3, 3, false, "TUTORIAL2"},
      {Type::TUTORIAL3, "Complete the level before the circles touch the red line.", 3, true, 6, 2,
       false, "TUTORIAL3"},
      {Type::TUTORIAL4, "If your stock area is full and you have no moves, the game may be over.",
       0, false, 0, 0, false, "TUTORIAL4"},
      {Type::TUTORIAL5, nullptr, 0, false, 0, 0, false, "TUTORIAL5"},
      {Type::TUTORIAL6, nullptr, 0, false, 0, 0, false, "TUTORIAL6"},
      {Type::TUTORIAL7, nullptr, 0, false, 0, 0, false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    const OnboardingMessage message = MessageOf(row.type);
    // EXPECT_STREQ takes two null pointers as equal and null against a text as a failure, so the
    // rows without a text are really checked.
    EXPECT_STREQ(message.text, row.text);
    EXPECT_EQ(message.highlight, row.highlight);
    EXPECT_EQ(message.raisesCanvas, row.raisesCanvas);
    EXPECT_EQ(message.firstBackdrop, row.firstBackdrop);
    EXPECT_EQ(message.backdropCount, row.backdropCount);
    EXPECT_EQ(message.dragTutorial, row.dragTutorial);
    // TUTORIAL7 has no key, which is distinct from an empty one.
    EXPECT_EQ(SeenKey(row.type), row.seenKey);
  }
}

}  // namespace
}  // namespace game
