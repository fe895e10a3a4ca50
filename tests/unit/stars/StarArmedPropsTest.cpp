/*
 * Pins how armed props toggle and queue: a second press disarms, two props can be armed together,
 * and a tap takes just one, the recolour before the bomb even when the bomb was armed first.
 */
#include <gtest/gtest.h>

#include "games/stars/StarArmedProps.h"

namespace gh {
namespace {
using Prop = StarArmedProps::Prop;

TEST(StarArmedProps, ASecondPressDisarmsAndATapTakesTheRecolourFirst) {
  StarArmedProps props;
  EXPECT_TRUE(props.press(Prop::Bomb));
  EXPECT_FALSE(props.press(Prop::Bomb));
  EXPECT_FALSE(props.any());
  EXPECT_EQ(props.takeForTap(), Prop::None);

  props.press(Prop::Bomb);
  props.press(Prop::OneRecolour);
  EXPECT_EQ(props.takeForTap(), Prop::OneRecolour);
  EXPECT_TRUE(props.isArmed(Prop::Bomb));
  EXPECT_FALSE(props.isArmed(Prop::OneRecolour));
  EXPECT_EQ(props.takeForTap(), Prop::Bomb);
  EXPECT_FALSE(props.any());
}

}  // namespace
}  // namespace gh
