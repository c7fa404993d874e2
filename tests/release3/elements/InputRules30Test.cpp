// The selection list's rows, the HEX selector's reading.
#include "release3/elements/inputs/InputRules30.h"
#include <gtest/gtest.h>

using namespace InputRules30;

TEST(InputRules30Test, EmptyRowsAtTheEndGoThoseBetweenStay)
{
    // Sixteen empty rows give no entries. Filled rows 0, 1 and 4 keep the two empty rows between
    // them. Filling row 15 keeps all 16.
    QStringList rows(16);
    EXPECT_TRUE(EntriesOfRows(rows).isEmpty());
    rows[0] = QStringLiteral("a");
    rows[1] = QStringLiteral("b");
    rows[4] = QStringLiteral("e");
    EXPECT_EQ(EntriesOfRows(rows), (QStringList{"a", "b", "", "", "e"}));
    rows[15] = QStringLiteral("p");
    EXPECT_EQ(EntriesOfRows(rows).size(), 16);
}

TEST(InputRules30Test, TheSelectorInDecimalModeStopsAtNine)
{
    // In decimal mode a reading of 12 is held at 9. In the other mode it passes through.
    EXPECT_EQ(SelectorReading(true, 12), 9);
    EXPECT_EQ(SelectorReading(true, 7), 7);
    EXPECT_EQ(SelectorReading(false, 12), 12);
}
