/*
 * Tests the text label component: its defaults, the fixed-size stream record it saves and loads,
 * its hint, how painting sizes and selects it, and how the generic property dialog edits it. The
 * Saved helper writes records through ValueWriter, and ValueReader reads them back. Fixture spells
 * one record out byte by byte, so both saving and loading are checked against it. Painting through
 * SheetPicture is what sets Width and Height, so bounds and hit tests are checked only after a
 * paint. Dialog tests script the user's choices through OnShow and count redraw requests through
 * OnNeuZeichnen.
 */
#include "core/SheetPicture.h"
#include "core/text/Sprachen.h"
#include "core/model/Textlabel.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPropertyDialog.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

using testsupport::Bytes;

namespace {

// Serialises a label the way saving does, so byte counts and contents can be compared. The result
// includes the 2-byte prefix ahead of the 94-byte record.
QByteArray Saved(const TText &t)
{
    QByteArray out;
    ValueWriter w(out);
    t.SaveToStream(w);
    return out;
}

// Builds padding from count copies of the low byte of byte; for example, Repeat(0, 20) gives
// twenty zero bytes.
QByteArray Repeat(int byte, int count)
{
    return QByteArray(count, char(byte));
}

// "ABCDEFGHIJ" six times: 60 characters.
QString SixtyCharacters()
{
    return QStringLiteral("ABCDEFGHIJ").repeated(6);
}

// Record of a label at (100, -2) in "Courier New", height 16, bold and
// italic, blue, with the 60-character text (stored as its first 50).
QByteArray Fixture()
{
    QByteArray b = Bytes({0x02, 0x00});                  // record version, Int8 0
    // The font name is a length byte followed by a fixed buffer. 1 + 11 characters + 20 zero bytes
    // pad it to 32, so every field after it starts at a fixed offset.
    b += Bytes({11}) + QByteArray("Courier New") + Repeat(0, 20);  // 32 bytes
    b += Bytes({0x10, 0x00});                            // height 16
    b += Bytes({0x03});                                  // bold | italic
    b += Bytes({0x00, 0x00, 0xFF, 0x00});                // 0x00FF0000 blue
    b += Bytes({0x64, 0x00});                            // X 100
    b += Bytes({0xFE, 0xFF});                            // Y -2
    // The text is a length byte and 50 Latin-1 characters. In all the array is 2 + 32 + 2 + 1 + 4
    // + 2 + 2 + 51 = 96 bytes.
    b += Bytes({50}) + SixtyCharacters().left(50).toLatin1();  // 51 bytes
    return b;
}

TEST(TText, DefaultsAtCreation)
{
    // A fresh label has not been loaded or painted, so these are its initial values. FontHeight
    // starts negative, and the dialog shows its absolute value 27.
    auto t = MakeBauteil<TText>();
    EXPECT_EQ(t->GetText(), QStringLiteral("Text"));
    EXPECT_EQ(t->X, 0);
    EXPECT_EQ(t->Y, 0);
    EXPECT_EQ(t->Width, 200);
    EXPECT_EQ(t->Height, 200);
    EXPECT_TRUE(t->HasProperties);
    EXPECT_EQ(t->HelpId, 9000);
    EXPECT_EQ(t->FontName, QStringLiteral("Arial"));
    EXPECT_EQ(t->FontHeight, -27);
    EXPECT_EQ(t->FontColor, Colors::clBlack);
    // No connection point is found at the label's origin.
    EXPECT_EQ(t->HitConnectPoint(QPoint(0, 0), QTransform()), nullptr);
}

TEST(TText, RecordByteForByte)
{
    auto t = MakeBauteil<TText>();
    t->FontName = QStringLiteral("Courier New");
    t->FontHeight = 16;
    t->FontStyle = TText::Bold | TText::Italic;
    t->FontColor = Colors::clBlue;
    t->X = 100;
    t->Y = -2;
    // SetText keeps only the first 50 of the 60 characters, the size of the record's text buffer.
    t->SetText(SixtyCharacters());
    EXPECT_EQ(t->GetText(), SixtyCharacters().left(50));

    const QByteArray bytes = Saved(*t);
    // The saved bytes are the 2-byte prefix plus exactly one raw record. Comparing hex strings
    // makes a mismatch print readably.
    EXPECT_EQ(bytes.size(), 2 + TText::kRawRecordSize);
    EXPECT_EQ(TText::kRawRecordSize, 94);
    EXPECT_EQ(bytes.toHex(' '), Fixture().toHex(' '));

    auto back = MakeBauteil<TText>();
    ValueReader r(Fixture());
    back->LoadFromStream(r, 41);
    // Loading must consume the record exactly, with no byte left over.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back->FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(back->FontHeight, 16);
    EXPECT_EQ(back->FontStyle, TText::Bold | TText::Italic);
    EXPECT_EQ(back->FontColor, Colors::clBlue);
    EXPECT_EQ(back->X, 100);
    EXPECT_EQ(back->Y, -2);
    EXPECT_EQ(back->GetText(), SixtyCharacters().left(50));
    // Saving the loaded label reproduces the fixture byte for byte, so no field changes on the way
    // through.
    EXPECT_EQ(Saved(*back), Fixture());
}

TEST(TText, RoundTripKeepsTextAndPositions)
{
    struct Case {
        QString text;
        int x, y;
        int expectX, expectY;
    };
    // The extremes of the signed 16-bit range survive, and an empty text comes back empty rather
    // than as the default "Text". 40000 comes back as 40000 - 65536 = -25536.
    const Case cases[] = {
        {QStringLiteral("Spannung µV über 5 €"), 32767, -32768, 32767, -32768},
        {QString(), 0, 0, 0, 0},
        // Positions are 16-bit: 40000 does not survive.
        {QStringLiteral("weit"), 40000, 20000, 40000 - 65536, 20000},
    };
    for (const Case &c : cases) {
        auto t = MakeBauteil<TText>();
        t->SetText(c.text);
        t->X = c.x;
        t->Y = c.y;
        // Underline and StrikeOut are the style bits the fixture leaves clear, so these cases
        // cover them.
        t->FontStyle = TText::Underline | TText::StrikeOut;
        const QByteArray bytes = Saved(*t);
        auto back = MakeBauteil<TText>();
        ValueReader r(bytes);
        back->LoadFromStream(r, 3);
        EXPECT_EQ(back->GetText(), c.text);
        EXPECT_EQ(back->X, c.expectX);
        EXPECT_EQ(back->Y, c.expectY);
        EXPECT_EQ(back->FontStyle, TText::Underline | TText::StrikeOut);
    }
}

TEST(TText, DamagedRecordIsAReadErrorAndChangesNothing)
{
    const QByteArray good = Fixture();
    // Each damaged input breaks the read at a different point: the final byte, right after the
    // prefix, and the first value.
    const QByteArray damaged[] = {
        good.left(good.size() - 1),     // text buffer cut short
        good.left(2),                   // nothing after the version
        Bytes({0x06, 0x01, 0x41}) + good.mid(2),  // a string where the version belongs
    };
    for (const QByteArray &bytes : damaged) {
        auto t = MakeBauteil<TText>();
        ValueReader r(bytes);
        EXPECT_THROW(t->LoadFromStream(r, 41), StreamError);
        // A failed load must leave the label's defaults in place, so a partial read changes no
        // field.
        EXPECT_EQ(t->GetText(), QStringLiteral("Text"));
        EXPECT_EQ(t->FontName, QStringLiteral("Arial"));
        EXPECT_EQ(t->X, 0);
    }
    // Language index 1 makes the error message come out in English. The index is set back to 0
    // after the check.
    Sprachen::SetLanguageIndex(1);
    try {
        auto t = MakeBauteil<TText>();
        // Forty bytes end three bytes into the 4-byte colour (2 + 32 + 2 + 1 = 37), so the read
        // fails part-way through the fields.
        ValueReader r(good.left(40));
        t->LoadFromStream(r, 41);
        // This line is reached only when no exception was thrown.
        ADD_FAILURE() << "no error";
    } catch (const StreamError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Read error"))) << e.message().toStdString();
    }
    Sprachen::SetLanguageIndex(0);
}

TEST(TText, Hint)
{
    auto t = MakeBauteil<TText>();
    // With empty text the hint is the caption alone. Otherwise the quoted text follows the caption
    // after a carriage return.
    t->SetText(QString());
    EXPECT_EQ(t->GetHint(), QStringLiteral("Text"));
    t->SetText(QStringLiteral("Heizung"));
    EXPECT_EQ(t->GetHint(), QStringLiteral("Text\r\"Heizung\""));
}

TEST(TText, DrawingSetsBoundsAndMarksSelection)
{
    auto t = MakeBauteil<TText>();
    t->X = 100;
    t->Y = 100;
    t->FontHeight = 40;
    t->SetText(QStringLiteral("Pumpe"));
    // Width and Height are set by painting, so each check follows a Paint. At both zoom levels a
    // font height of 40 yields a height from 38 to 48 in sheet units.
    for (double zoom : {10.0, 20.0}) {
        SheetPicture p(zoom, QPoint(0, 0), QSize(600, 300));
        p.Paint(*t);
        const int width = t->Width;
        EXPECT_GT(width, 30 + 60);
        EXPECT_GE(t->Height, 38);
        EXPECT_LE(t->Height, 48);
        EXPECT_EQ(t->GetBounds(), (TRect{100, 100, 100 + width, 100 + t->Height}));
        // The inner area, trimmed by 10 units at the left and right, holds black text pixels, and
        // an unselected label paints no red anywhere in its bounds.
        EXPECT_GT(p.Count(QRectF(110, 100, width - 20, t->Height), QColor(0, 0, 0)), 0);
        EXPECT_EQ(p.Count(QRectF(100, 100, width, t->Height), QColor(255, 0, 0)), 0);

        t->SetSelected(true);
        SheetPicture s(zoom, QPoint(0, 0), QSize(600, 300));
        s.Paint(*t);
        // A selected label draws a red frame: 3 units in from the left edge, halfway down, is red.
        // The area 10 units inside the bounds then has no black pixels.
        EXPECT_EQ(s.At(103, 100 + t->Height / 2), QColor(255, 0, 0)); // frame's left side
        EXPECT_EQ(s.Count(QRectF(110, 110, width - 20, t->Height - 20), QColor(0, 0, 0)), 0);
        t->SetSelected(false);

        // Hit test in device pixels under the sheet's mapping.
        const QTransform m = p.Transform();
        // HitTest takes device pixels plus the mapping, so sheet points are mapped first. A point
        // 5 units right of the bounds misses.
        EXPECT_TRUE(t->HitTest(m.map(QPoint(105, 105)), m));
        EXPECT_FALSE(t->HitTest(m.map(QPoint(100 + width + 5, 105)), m));
    }
    // A larger font widens the bounds at the next drawing.
    const int before = t->Width;
    // Width changes only at the next paint, so the larger font is painted before comparing.
    t->FontHeight = 80;
    SheetPicture p(10, QPoint(0, 0), QSize(800, 300));
    p.Paint(*t);
    EXPECT_GT(t->Width, before);
    // MoveBy shifts X and Y by the deltas: 100 - 50 = 50 and 100 + 7 = 107.
    t->MoveBy(-50, 7);
    EXPECT_EQ(t->X, 50);
    EXPECT_EQ(t->Y, 107);
}

// The generic property dialog edits the text and its font; Cancel leaves
// the label as it was, OK takes text (50 characters), size as the height in
// sheet units, name, style and colour over.
TEST(TText, EditPropertiesInTheGenericRows)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    auto t = MakeBauteil<TText>();
    int redraws = 0;
    // Counts redraw requests and checks that each one names this label.
    t->OnNeuZeichnen = [&](TText *sender) {
        EXPECT_EQ(sender, t.get());
        ++redraws;
    };

    ScopedScriptedPropertyDialog user;
    // This script edits values but chooses nothing, and the dialog ends as cancelled.
    // EditProperties returns 2 and the label keeps its values.
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        TPropValue &text = dlg.Value(dlg.FindRow(QStringLiteral("Text")));
        EXPECT_EQ(text.Text, QStringLiteral("Text"));
        TPropValue &name = dlg.Value(dlg.FindRow(QStringLiteral("Name")));
        EXPECT_EQ(name.Font.Size, 27); // the absolute height
        text.Text = QStringLiteral("verworfen");
        name.Font.Size = 72;
    };
    EXPECT_EQ(t->EditProperties(), 2);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Text"));
    EXPECT_EQ(user.LastHelpContext, 0);
    EXPECT_EQ(t->GetText(), QStringLiteral("Text"));
    EXPECT_EQ(t->FontHeight, -27); // cancel leaves the label as it was
    EXPECT_EQ(redraws, 0);

    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Text"))).Text = SixtyCharacters();
        TPropValue &name = dlg.Value(dlg.FindRow(QStringLiteral("Name")));
        name.Font.Size = 30;
        name.Font.Name = QStringLiteral("Courier New");
        dlg.Value(dlg.FindRow(QStringLiteral("Stil"))).Font.Bold = true;
        dlg.Value(dlg.FindRow(QStringLiteral("Farbe"))).Color = Colors::clRed;
        // OK makes EditProperties return 1 and applies every row. The text is cut to 50
        // characters, the size is stored as the positive height 30, and the style is Bold only.
        dlg.Choose(PropertyDialog::mrOK);
    };
    EXPECT_EQ(t->EditProperties(), 1);
    EXPECT_EQ(t->GetText(), SixtyCharacters().left(50));
    EXPECT_EQ(t->FontHeight, 30); // the size chosen is the height in sheet units
    EXPECT_EQ(t->FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(t->FontStyle, TText::Bold);
    EXPECT_EQ(t->FontColor, Colors::clRed);
    EXPECT_EQ(redraws, 2); // the bounds before the edit and after it

    // The rows show the label's own style and colour.
    t->FontStyle = TText::Italic | TText::Underline;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const TPropFont &style = dlg.Row(dlg.FindRow(QStringLiteral("Stil"))).Value.Font;
        EXPECT_FALSE(style.Bold);
        EXPECT_TRUE(style.Italic);
        EXPECT_TRUE(style.Underline);
        EXPECT_FALSE(style.StrikeOut);
        EXPECT_EQ(dlg.Row(dlg.FindRow(QStringLiteral("Farbe"))).Value.Color, Colors::clRed);
        EXPECT_EQ(dlg.Row(dlg.FindRow(QStringLiteral("Text"))).MaxLength, 50);
    };
    EXPECT_EQ(t->EditProperties(), 2);
}

} // namespace

// The dialog's OK asks for a redraw of the bounds the label had and of those
// it has now, before anything has drawn it again: a longer text or a larger
// font is drawn whole at once, a shorter text leaves nothing behind.
TEST(TText, AnEditRedrawsTheOldAndTheNewBoundsAtOnce)
{
    const ScopedLanguage language;
    Sprachen::SetLanguageIndex(0);
    // A longer text, a one-letter text and a larger font each change the bounds in a different
    // way.
    struct Case {
        const char *what;
        QString text;
        int fontSize;
    };
    const Case cases[] = {
        {"longer text", QStringLiteral("Zähler-Demo"), 27},
        {"shorter text", QStringLiteral("Z"), 27},
        {"larger font", QStringLiteral("Text"), 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto t = MakeBauteil<TText>();
        t->X = 100;
        t->Y = 100;
        // Painting first gives the label real bounds for its default text to compare against.
        SheetPicture before(10, QPoint(0, 0), QSize(900, 300));
        before.Paint(*t);
        const TRect old = t->GetBounds();
        std::vector<TRect> redrawn;
        // Records the bounds at each redraw request, before the label has been painted again.
        t->OnNeuZeichnen = [&](TText *label) { redrawn.push_back(label->GetBounds()); };
        ScopedScriptedPropertyDialog user;
        user.OnShow = [&](ScriptedPropertyDialog &dlg) {
            dlg.Value(dlg.FindRow(QStringLiteral("Text"))).Text = c.text;
            dlg.Value(dlg.FindRow(QStringLiteral("Name"))).Font.Size = c.fontSize;
            dlg.Choose(PropertyDialog::mrOK);
        };
        ASSERT_EQ(t->EditProperties(), 1);
        // Painting after the edit yields the bounds the label really has now. One of the recorded
        // redraws must already cover them, so the edit works out the new bounds before asking for
        // the redraw.
        SheetPicture after(10, QPoint(0, 0), QSize(900, 300));
        after.Paint(*t);
        const TRect now = t->GetBounds();
        // True when some recorded rectangle contains r on all four sides.
        const auto covered = [&](const TRect &r) {
            return std::any_of(redrawn.begin(), redrawn.end(), [&](const TRect &d) {
                return d.Left <= r.Left && d.Top <= r.Top && d.Right >= r.Right && d.Bottom >= r.Bottom;
            });
        };
        EXPECT_TRUE(covered(old));
        EXPECT_TRUE(covered(now)) << "drawn " << now.Width() << " x " << now.Height();
    }
}
