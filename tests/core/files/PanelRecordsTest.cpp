/*
 * Checks the byte layout of the front-panel window record and of the page frame that
 * TFrontPanelWindowRecord and PanelPageRecord write and read through ValueWriter and ValueReader.
 * Hand-built byte fixtures are compared with what SaveToStream writes, then read back with
 * LoadFromStream and compared field by field. The version argument decides how much is written and
 * read, and which fields are kept or reset to defaults when an older, shorter record is read. Read
 * errors arrive as StreamError, whose messages follow the language index that ScopedLanguageIndex
 * sets for the scope.
 */
#include "core/files/PanelRecords.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedSettings.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using testsupport::Bytes;
using testsupport::ScopedLanguageIndex;

namespace {

// A short string with tag 6.
QByteArray Str(const QByteArray &text)
{
    // The length is a single byte after the tag, so Str("c") gives 06 01 63.
    return Bytes({0x06, int(text.size())}) + text;
}

// Title field: length byte and a 50-byte buffer.
QByteArray Title(const QByteArray &text)
{
    QByteArray out = Bytes({int(text.size())}) + text;
    // Pads with zeros so the field is always 51 bytes: Title("Anlage") is 6, the six letters and
    // 44 zeros.
    out.append(QByteArray(50 - text.size(), '\0'));
    return out;
}

// Fields 1-23 of the window record in the fixture below.
QByteArray WindowFieldsTo23()
{
    // The four geometry values are untagged little-endian 16-bit words, e.g. 0xFFEC is -20. After
    // them the 51-byte title puts the page count at offset 59. The colour at the end is also
    // untagged, unlike the frame colours below, which carry tag 0x04.
    return Bytes({0xEC, 0xFF, 0x0A, 0x00, 0x58, 0x02, 0x90, 0x01}) // -20, 10, 600, 400
           + Title("Anlage")
           + Bytes({0x02, 0x02}) + Str("Frontplatte 1") + Str("Seite 2")  // pages
           + Bytes({0x02, 0x01})                                      // active page 1
           + Bytes({0x09, 0x08, 0x09, 0x08, 0x09, 0x08, 0x09})        // Dlg Open Save Help ToolTitel Skalierbar AutoSave
           + Str("")                                                  // help file
           + Bytes({0x09, 0x08, 0x09, 0x08})                          // ShowHint HintBtn PrintBtn CopyBtn
           + Str("a.ico")                                             // icon file
           + Bytes({0x09})                                            // HWBtn
           + Bytes({0x0F, 0x00, 0x00, 0x80});                         // colour, raw
}

QByteArray WindowFixture()
{
    // The bytes after the colour are written only from a version above 39. The printer byte 0xFF
    // after tag 2 is read as the signed value -1.
    return WindowFieldsTo23()
           + Bytes({0x09})                                            // InternalBtn
           + Bytes({0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x04})  // picture and preview offsets
           + Bytes({0x03, 0x96, 0x00})                                // zoom position 150
           + Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})    // zoom factor 1.0
           + Str("H")
           + Bytes({0x08, 0x09, 0x09})                                // b/w, centre, background
           + Bytes({0x02, 0xFF, 0x02, 0x01})                          // printer -1, orientation 1
           + Bytes({0x02, 0x01}) + Str("c")                           // comment lines
           + Bytes({0x02, 0x02});                                     // toolbar mode
}

TFrontPanelWindowRecord FixtureRecord()
{
    // Must match WindowFixture field for field. The flags alternate because 0x09 is true and 0x08
    // false. HelpFile is cleared to match the empty Str("").
    TFrontPanelWindowRecord r;
    r.Left = -20;
    r.Top = 10;
    r.Width = 600;
    r.Height = 400;
    r.Title = QStringLiteral("Anlage");
    r.PageNames = {QStringLiteral("Frontplatte 1"), QStringLiteral("Seite 2")};
    r.ActivePage = 1;
    r.DlgBtn = true;
    r.OpenBtn = false;
    r.SaveBtn = true;
    r.HelpBtn = false;
    r.ToolTitel = true;
    r.Skalierbar = false;
    r.AutoSave = true;
    r.HelpFile.clear();
    r.ShowHint = true;
    r.HintBtn = false;
    r.PrintBtn = true;
    r.CopyBtn = false;
    r.IconFile = QStringLiteral("a.ico");
    r.HWBtn = true;
    r.FrontPanelColor = 0x8000000F;
    r.InternalBtn = true;
    r.PictureOffsetX = 1;
    r.PictureOffsetY = 2;
    r.PreviewOffsetX = 3;
    r.PreviewOffsetY = 4;
    r.ZoomPosition = 150;
    r.ZoomFactor = 1.0L;
    r.Headline = QStringLiteral("H");
    r.BlackWhite = false;
    r.CentreOnPage = true;
    r.Background = true;
    r.PrinterIndex = -1;
    r.Orientation = 1;
    r.Comments = {QStringLiteral("c")};
    r.ToolbarMode = 2;
    return r;
}

// Serialises one record at the given version into a fresh byte array.
QByteArray Saved(const TFrontPanelWindowRecord &r, int version)
{
    QByteArray out;
    ValueWriter writer(out);
    r.SaveToStream(writer, version);
    return out;
}

// Returns the StreamError message the call throws. It marks the test failed and returns an empty
// string if nothing is thrown.
QString ErrorOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const StreamError &e) {
        return e.message();
    }
    ADD_FAILURE() << "no StreamError";
    return {};
}

} // namespace

TEST(FrontPanelWindowRecord, WritesAndReadsTheHandBuiltRecord)
{
    // Checks both directions at version 41. AtEnd proves the reader consumed every byte, no more
    // and no less.
    EXPECT_EQ(Saved(FixtureRecord(), 41), WindowFixture());

    const QByteArray bytes = WindowFixture();
    ValueReader reader(bytes);
    TFrontPanelWindowRecord read;
    read.LoadFromStream(reader, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read, FixtureRecord());
}

TEST(FrontPanelWindowRecord, TitleIsCutTo50AndTheFieldStays51Bytes)
{
    TFrontPanelWindowRecord r;
    r.Title = QString(60, QLatin1Char('T'));
    const QByteArray bytes = Saved(r, 41);
    // Offset 8 is the title's length byte, right after the four 2-byte geometry values. A
    // 60-character title is stored as 50.
    EXPECT_EQ(uint8_t(bytes[8]), 50);
    EXPECT_EQ(bytes.mid(9, 50), QByteArray(50, 'T'));
    EXPECT_EQ(bytes.mid(8 + 51, 2), Bytes({0x02, 0x01})) << "the page count follows the 51 bytes";
    ValueReader reader(bytes);
    TFrontPanelWindowRecord read;
    read.LoadFromStream(reader, 41);
    EXPECT_EQ(read.Title, QString(50, QLatin1Char('T')));
}

TEST(FrontPanelWindowRecord, Version3EndsAfterTheColourAndKeepsPrintSettings)
{
    // Version 3 writes nothing past the colour.
    EXPECT_EQ(Saved(FixtureRecord(), 3), WindowFieldsTo23());

    TFrontPanelWindowRecord r;
    r.InternalBtn = true;
    r.ZoomPosition = 7;
    r.Headline = QStringLiteral("kept");
    r.ToolbarMode = 1;
    const QByteArray bytes = WindowFieldsTo23();
    ValueReader reader(bytes);
    // A version-39 read stops at the colour as well. InternalBtn falls back to false, while zoom,
    // headline and toolbar mode keep their earlier values.
    r.LoadFromStream(reader, 39);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(r.InternalBtn);
    EXPECT_EQ(r.ZoomPosition, 7);
    EXPECT_EQ(r.Headline, QStringLiteral("kept"));
    EXPECT_EQ(r.ToolbarMode, 1);
    EXPECT_EQ(r.Left, -20);
    EXPECT_EQ(r.PageNames.size(), 2);
    EXPECT_EQ(r.IconFile, QStringLiteral("a.ico"));
}

TEST(FrontPanelWindowRecord, OldestRecordEndsAfterTheTitleWithItsDefaults)
{
    ScopedLanguageIndex english(1);
    TFrontPanelWindowRecord r = FixtureRecord();
    r.ToolbarMode = 2;
    // Only geometry and title: 8 + 51 = 59 bytes, which version 2 reads in full.
    const QByteArray bytes = WindowFieldsTo23().left(8 + 51);
    ValueReader reader(bytes);
    r.LoadFromStream(reader, 2);
    EXPECT_TRUE(reader.AtEnd());
    // The page name default comes from the language set above, index 1 here.
    EXPECT_EQ(r.PageNames, QStringList{QStringLiteral("Front panel 1")});
    EXPECT_EQ(r.ActivePage, 0);
    for (bool flag : {r.DlgBtn, r.OpenBtn, r.SaveBtn, r.HelpBtn, r.ToolTitel, r.HintBtn, r.PrintBtn, r.CopyBtn, r.HWBtn})
        EXPECT_FALSE(flag);
    // ToolbarMode is reset to 0 even though it was 2 before the read.
    EXPECT_EQ(r.ToolbarMode, 0);
    EXPECT_TRUE(r.Skalierbar);
    EXPECT_TRUE(r.AutoSave);
    EXPECT_TRUE(r.ShowHint);
    EXPECT_TRUE(r.IconFile.isEmpty());
    EXPECT_EQ(r.FrontPanelColor, 0x8000000Fu);
    EXPECT_TRUE(r.InternalBtn) << "kept";
    EXPECT_EQ(r.Title, QStringLiteral("Anlage"));
}

TEST(FrontPanelWindowRecord, BrokenRecordIsAReadErrorAndLeavesTheRecordAsItWas)
{
    const QByteArray whole = WindowFixture();
    const TFrontPanelWindowRecord before;
    // The cuts fall inside the geometry (3), the title (40), the first page name at offset 61
    // (70), and the last byte. Each read must throw and leave the default record untouched.
    for (qsizetype cut : {qsizetype(3), qsizetype(40), qsizetype(70), whole.size() - 1}) {
        TFrontPanelWindowRecord r;
        const QByteArray bytes = whole.left(cut);
        ValueReader reader(bytes);
        EXPECT_THROW(r.LoadFromStream(reader, 41), StreamError) << "cut at " << cut;
        EXPECT_EQ(r, before);
    }
    // A page count the rest of the stream cannot hold.
    QByteArray bytes = WindowFixture();
    // Offset 60 is the page count's value after its tag at 59. The value 127 is more names than
    // the remaining bytes can hold.
    bytes[8 + 51 + 1] = char(0x7F);
    ValueReader reader(bytes);
    TFrontPanelWindowRecord r;
    ScopedLanguageIndex german(0);
    // Index 0 gives the German message, which starts with the bad count.
    EXPECT_TRUE(ErrorOf([&] { r.LoadFromStream(reader, 41); }).startsWith(QStringLiteral("Ungültige Anzahl 127")));
}

TEST(FrontPanelWindowRecord, NewProjectDefaultsFollowTheLanguage)
{
    ScopedLanguageIndex french(2);
    TFrontPanelWindowRecord r = FixtureRecord();
    // The reset overwrites the fixture's values, so each expectation shows a default and not a
    // leftover.
    r.ResetForNewProject();
    EXPECT_EQ(r.Title, QStringLiteral("Panneau de contrôle"));
    EXPECT_EQ(r.PageNames, QStringList{QStringLiteral("Panneau de contrôle 1")});
    EXPECT_EQ(r.ActivePage, 0);
    EXPECT_TRUE(r.SaveBtn && r.OpenBtn && r.DlgBtn && r.AutoSave);
    EXPECT_FALSE(r.HelpBtn || r.ToolTitel || r.Skalierbar);
    EXPECT_TRUE(r.HelpFile.isEmpty());
    EXPECT_EQ(r.FrontPanelColor, 0x8000000Fu);
}

TEST(PanelPageRecord, EmptyPageWithItsFrameFromVersion40)
{
    TPanelPageFrame frame;
    QByteArray out;
    ValueWriter writer(out);
    PanelPageRecord::WriteElements(writer, frame, 41);
    // At version 41 a default frame is an element count of 0, four tag-2 small integers, two
    // tagged colours and two true flags.
    const QByteArray expected = Bytes({0x02, 0x00,                     // no decorations
                                       0x02, 0x00, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00,
                                       0x04, 0x0F, 0x00, 0x00, 0x80,    // background colour
                                       0x04, 0x0F, 0x00, 0x00, 0x80,    // colour
                                       0x09, 0x09});
    EXPECT_EQ(out, expected);

    TPanelPageFrame read;
    // These are set away from their defaults so the read can be seen to overwrite them.
    read.BevelWidth = 5;
    read.BackgroundFollowsPanel = false;
    ValueReader reader(expected);
    PanelPageRecord::ReadElements(reader, read, 41);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read, frame);

    QByteArray old;
    ValueWriter oldWriter(old);
    // Below version 40 only the element count is written.
    PanelPageRecord::WriteElements(oldWriter, frame, 3);
    EXPECT_EQ(old, Bytes({0x02, 0x00}));
    TPanelPageFrame kept;
    kept.BorderWidth = 4;
    ValueReader oldReader(old);
    PanelPageRecord::ReadElements(oldReader, kept, 3);
    EXPECT_TRUE(oldReader.AtEnd());
    EXPECT_EQ(kept.BorderWidth, 4) << "a version below 40 keeps the page's frame";
}

TEST(PanelPageRecord, PageWithElementsIsRefusedInTheCurrentLanguage)
{
    // One element: a count of 1, a class name and two small integers. Reading any element is
    // refused.
    const QByteArray bytes = Bytes({0x02, 0x01}) + Str("TBeschriftung") + Bytes({0x02, 0x20, 0x02, 0x20});
    TPanelPageFrame frame;
    QString german;
    QString english;
    {
        ScopedLanguageIndex language(0);
        ValueReader reader(bytes);
        german = ErrorOf([&] { PanelPageRecord::ReadElements(reader, frame, 41); });
    }
    {
        ScopedLanguageIndex language(1);
        ValueReader reader(bytes);
        english = ErrorOf([&] { PanelPageRecord::ReadElements(reader, frame, 41); });
    }
    EXPECT_TRUE(german.contains(QStringLiteral("Frontplatten-Elemente"))) << german.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("front panel elements"))) << english.toStdString();
    // After both refused reads the frame still equals a default one.
    EXPECT_EQ(frame, TPanelPageFrame());
}
