// The supported-devices table: the dBase layout against hand-built bytes,
// broken files, and the window's filters and sort orders.
#include "core/text/Sprachen.h"
#include "hardware/DbfTable.h"
#include "hardware/SupportedDevices.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

using namespace SupportedDevices;

// A 32-byte header, one 32-byte descriptor per field, the 0x0D terminator, one record of 1 + 4 + 2
// bytes and the 0x1A end mark: 32 + 64 + 1 + 7 + 1 = 105 bytes.
TEST(Dbf, LayoutMatchesHandBuiltBytes)
{
    DbfTable table;
    table.Fields = {{QStringLiteral("MANUFACT"), 4}, {QStringLiteral("DI"), 2}};
    table.Records = {{QStringLiteral("Völ"), QStringLiteral("8")}};
    const QByteArray bytes = table.Write();
    ASSERT_EQ(bytes.size(), 32 + 2 * 32 + 1 + 7 + 1);
    EXPECT_EQ(uint8_t(bytes[0]), 0x03);
    EXPECT_EQ(bytes.mid(4, 8).toHex(' '), QByteArray("01 00 00 00 61 00 07 00")); // 1 record, header 97, record 7
    // The name is padded with zero bytes to 11, then comes the type byte 'C'; the field's length
    // sits at offset 16 of its descriptor.
    EXPECT_EQ(bytes.mid(32, 12), QByteArray("MANUFACT\0\0\0C", 12));
    EXPECT_EQ(uint8_t(bytes[32 + 16]), 4);
    EXPECT_EQ(uint8_t(bytes[96]), 0x0D);
    // The record's first byte is the blank deletion flag, then "Völ" in four bytes and "8" in two.
    EXPECT_EQ(bytes.mid(97, 7), QByteArray(" V\xF6l 8 ", 7)); // Windows-1252, padded with blanks
    EXPECT_EQ(uint8_t(bytes[104]), 0x1A);

    DbfTable back;
    ASSERT_TRUE(back.Read(bytes));
    ASSERT_EQ(back.Records.size(), 1u);
    EXPECT_EQ(back.Records[0], (QStringList{"Völ", "8"}));
    // Field lookup ignores case.
    EXPECT_EQ(back.FieldIndex(QStringLiteral("di")), 1);
}

TEST(Dbf, ATextLongerThanItsUsualFieldWidensTheField)
{
    // 48 characters where the device field usually holds 40.
    Row row(15);
    row[0] = QStringLiteral("Voltcraft");
    row[1] = QStringLiteral("VC 820/840, VC 920/940/960 on USB adapter 121598");
    row[2] = QStringLiteral("USB");
    const DbfTable table = MakeTable({row});
    // The device field grows to the text's 48 characters while the maker's field keeps its usual
    // 30.
    EXPECT_EQ(table.Fields[1].Length, 48);
    EXPECT_EQ(table.Fields[0].Length, 30);
    DbfTable back;
    ASSERT_TRUE(back.Read(table.Write()));
    EXPECT_EQ(FromTable(back), std::vector<Row>{row});
}

TEST(Dbf, BrokenFilesAreRefusedWithAMessage)
{
    DbfTable table = MakeTable(Rows());
    const QByteArray good = table.Write();
    DbfTable back;
    ASSERT_TRUE(back.Read(good));
    EXPECT_EQ(FromTable(back), Rows());

    // The broken copies: a record count of 65535, far more than the bytes hold; a first field
    // typed 'N'; a header length whose high byte puts it beyond the end.
    QByteArray countTooBig = good;
    countTooBig[4] = char(0xFF);
    countTooBig[5] = char(0xFF);
    QByteArray wrongType = good;
    wrongType[32 + 11] = 'N';
    QByteArray headerBeyondEnd = good;
    headerBeyondEnd[9] = char(0x7F);
    // Besides those, the cases are no bytes, a header cut off after 20 bytes, and records cut
    // short by 30 bytes.
    const QByteArray cases[] = {QByteArray(), good.left(20), countTooBig, wrongType, headerBeyondEnd, good.left(good.size() - 30)};
    // Language 1 gives the English message; 0 is set back after the loop.
    Sprachen::SetLanguageIndex(1);
    for (const QByteArray &bad : cases) {
        QString error;
        EXPECT_FALSE(back.Read(bad, &error)) << bad.size();
        EXPECT_TRUE(error.startsWith(QStringLiteral("The device table is damaged"))) << error.toStdString();
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(SupportedDevices, FiltersAndSortOrders)
{
    const std::vector<Row> rows = {
        {"B", "Box", "USB", "", "", "8", "", "", "", "", "", "SIM", "", "SIM", ""},
        {"A", "Card", "PCI", "16", "", "", "4", "", "", "", "", "", "", "#", ""},
        {"A", "Relay", "USB", "", "", "", "", "", "8", "", "", "", "", "SIM", ""},
    };
    Filter f;
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(Apply(rows, f, false).size(), 3u);
    // Without the connection order, A's Card comes first although B's Box is listed first; with
    // it, PCI sorts before USB.
    EXPECT_EQ(Apply(rows, f, false)[0][Device], QStringLiteral("Card"));
    EXPECT_EQ(Apply(rows, f, true)[0][Connection], QStringLiteral("PCI"));

    f.DI = true; // programmable lines count as inputs too
    auto shown = Apply(rows, f, false);
    ASSERT_EQ(shown.size(), 2u);
    // Card passes by its DI count and Box by its PIO count; Relay has neither, and A's Card still
    // precedes B's Box.
    EXPECT_EQ(shown[1][Device], QStringLiteral("Box"));
    EXPECT_EQ(Expression(f), QStringLiteral("(not DI='' or not PIO='')"));

    Filter both;
    both.Manufacturer = QStringLiteral("A");
    both.ConnectionValue = QStringLiteral("USB");
    both.Studio = true;
    shown = Apply(rows, both, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][Device], QStringLiteral("Relay"));
    EXPECT_EQ(Expression(both), QStringLiteral("Connection='USB' and Manufact='A' and not STUDIO=''"));
    // Values come in the order they first appear, not sorted.
    EXPECT_EQ(DistinctValues(rows, Manufact), (QStringList{"B", "A"}));
    EXPECT_EQ(Title(AI), QStringLiteral("AD"));
    EXPECT_EQ(Width(Device), 123);
}

} // namespace
