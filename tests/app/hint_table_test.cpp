/*
 * Looks up status line hints by help context, first in the fixed rows and then among texts
 * registered at run time.
 */
#include "app/hint_table.h"

#include <gtest/gtest.h>

namespace {

TEST(HintTable, FixedRowsByHelpContext) {
  EXPECT_EQ(brolaj::Hint(1014), "Inchiderea ferestrei curente");
  EXPECT_EQ(brolaj::Hint(1008), "Redimensionare/ repozitionare fereastr\x86 curent\x86");
  EXPECT_EQ(brolaj::Hint(1060), "Se seteaz\x86 constantele pentru comanda imprimantei");
  for (uint16_t none : {0, 5, 11, 1064, 1073, 1188, 9999}) EXPECT_EQ(brolaj::Hint(none), "") << none;
}

// The numbers hold only if nothing else in this process has registered a hint before.
TEST(HintTable, RegisteredHintsGetContextsFrom10001) {
  EXPECT_EQ(brolaj::RegisterHint(""), 10000);
  EXPECT_EQ(brolaj::RegisterHint("BALANTA"), 10001);
  EXPECT_EQ(brolaj::RegisterHint("Balanta.txt"), 10002);
  // Asked again after two registrations: an empty text still takes no new number.
  EXPECT_EQ(brolaj::RegisterHint(""), 10000);
  EXPECT_EQ(brolaj::Hint(10001), "BALANTA");
  EXPECT_EQ(brolaj::Hint(10002), "Balanta.txt");
  EXPECT_EQ(brolaj::Hint(10000), "");
  EXPECT_EQ(brolaj::Hint(10003), "");
}

}  // namespace
