/*
 * Exercises how a sheet writes its objects to a byte stream and reads them back: clipboard copy
 * and paste, file trailers with print settings, older record layouts and refusal of broken or
 * oversized input. Each fixture test starts from a root sheet whose ClipboardStream points at a
 * local byte array, so CopySelection and PasteFromStream can be checked byte for byte. Byte
 * fixtures are compared with what WriteObjects produces, or spliced into it to build older or
 * damaged streams for ReadObjects. Reads that must fail are expected to throw StreamError, and
 * some tests then check what the sheet kept.
 */
#include "support/ScopedLanguage.h"
#include "support/TestSupport.h"
#include "core/model/ClassRegistry.h"
#include "core/model/GrundBT.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/program/Release.h"
#include "core/model/Segment.h"
#include "core/sheet/SheetClipboard.h"
#include "core/sheet/SheetStream.h"
#include "core/model/Textlabel.h"
#include "core/stream/ValueStream.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using testsupport::Bytes;

namespace {

// Installs a release for the lifetime of the object and puts the previous one back on destruction,
// so a test that writes in an older layout does not leak that release into later tests.
class ScopedRelease {
public:
    explicit ScopedRelease(const ReleaseInfo &info) : m_old(Release::Current()) { Release::Install(info); }
    ~ScopedRelease() { Release::Install(m_old); }

private:
    ReleaseInfo m_old;
};

// Returns the bytes WriteObjects produces for the sheet; with selectedOnly, only the selected
// objects are written, which is the form CopySelection puts on the clipboard.
QByteArray Write(TPlatine &sheet, StreamKind kind, bool selectedOnly = false)
{
    QByteArray out;
    ValueWriter writer(out);
    sheet.WriteObjects(writer, selectedOnly, kind);
    return out;
}

// Integer 1, "TSegment", record version 0, (100, 200)-(300, 200), no dots.
const QByteArray kOneWire = Bytes({0x02, 0x01, 0x06, 0x08, 'T', 'S', 'e', 'g', 'm', 'e', 'n', 't', 0x02, 0x00,
                                   0x02, 0x64, 0x03, 0xC8, 0x00, 0x03, 0x2C, 0x01, 0x03, 0xC8, 0x00, 0x08, 0x08});

// The trailer of a sheet whose print settings are the defaults.
const QByteArray kDefaultTrailer =
    Bytes({0x02, 0x00, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00,                    // offsets
           0x02, 0x78,                                                        // size bar 120
           0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFE, 0x3F,  // scale 0.5
           0x06, 0x00,                                                        // headline
           0x09, 0x09, 0x08,                                                  // black-white, centred, background
           0x02, 0xFF, 0x02, 0x00,                                            // printer -1, orientation 0
           0x02, 0x00});                                                      // no lines

class SheetStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::RegisterCoreClassesOnce();
        // The clipboard is a plain byte array owned by the fixture, so every copy can be compared
        // with a fixture and shared with a second sheet.
        root.ClipboardStream = &clipboard;
    }
    QByteArray clipboard;
    TPlatine root;
};

TEST_F(SheetStreamTest, ClipboardStreamOfOneWireMatchesTheFixture)
{
    root.AddSegment(QPoint(100, 200), QPoint(300, 200));
    // The second wire stays unselected, so the stream proves that only the selection is copied:
    // kOneWire holds a count of one.
    root.AddSegment(QPoint(300, 400), QPoint(300, 600)); // not selected
    root.SetObjectSelected(root.Object(0), true);
    root.CopySelection();
    EXPECT_EQ(clipboard, kOneWire);

    // Pasted on another sheet that shares the clipboard.
    TPlatine other;
    other.ClipboardStream = &clipboard;
    ASSERT_TRUE(other.PasteFromStream(*other.ClipboardStream, SheetStream::kCurrentVersion));
    ASSERT_EQ(other.ObjectCount(), 1);
    auto *wire = dynamic_cast<TSegment *>(other.Object(0));
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->P1(), QPoint(100, 200));
    EXPECT_EQ(wire->P2(), QPoint(300, 200));
    EXPECT_TRUE(wire->IsSelected());
    EXPECT_EQ(other.Mode, TPlatine::ModePlace);
    EXPECT_TRUE(other.Dragging);
    // The drag starts at the centre of the pasted objects: the wire runs from (100, 200) to (300,
    // 200), so the midpoint is (200, 200), mapped to device pixels.
    EXPECT_EQ(other.DragOrigin, other.ToDevice(QPoint(200, 200)));
    // Pasting again while placing does nothing.
    EXPECT_FALSE(other.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    EXPECT_EQ(other.ObjectCount(), 1);
    // A right click takes the placed objects away again.
    other.EndPlacing(false);
    EXPECT_EQ(other.ObjectCount(), 0);
    EXPECT_EQ(other.Mode, TPlatine::ModeSelect);
    // The stream stays for another paste.
    EXPECT_EQ(clipboard, kOneWire);
}

TEST_F(SheetStreamTest, ShortOrEmptyClipboardPastesNothing)
{
    // The second stream is exactly what an empty sheet writes to memory (see
    // NewFileCarriesTheDefaultPrintTrailer), so a stream that names no objects must not start
    // placing either.
    for (const QByteArray &stream : {QByteArray(), Bytes({0x02, 0x00})}) {
        EXPECT_FALSE(root.PasteFromStream(stream, SheetStream::kCurrentVersion));
        EXPECT_EQ(root.Mode, TPlatine::ModeSelect);
    }
}

TEST_F(SheetStreamTest, CopyPutsPngAndSvgPicturesOnTheSystemClipboard)
{
    root.AddSegment(QPoint(100, 200), QPoint(600, 200));
    root.SetObjectSelected(root.Object(0), true);
    root.CopySelection();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    const QImage image = SheetClipboard::SelectionImage(root);
    EXPECT_GT(image.width(), image.height());
    ASSERT_TRUE(SheetClipboard::HasVectorPicture());
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).constData();
}

TEST_F(SheetStreamTest, NewFileCarriesTheDefaultPrintTrailer)
{
    // Only a file stream carries the print trailer; the memory stream of an empty sheet is just
    // its object count.
    EXPECT_EQ(Write(root, StreamKind::File), Bytes({0x02, 0x00}) + kDefaultTrailer);
    EXPECT_EQ(Write(root, StreamKind::Memory), Bytes({0x02, 0x00}));
}

TEST_F(SheetStreamTest, PrintSettingsRoundTripThroughAFile)
{
    TPrintSettings &p = root.PrintSettings;
    // The values go beyond the defaults on purpose: a negative and a large offset, non-ASCII text
    // and an empty string among the print lines, so each field must survive the trailer's
    // encoding.
    p.PrintOffset = QPoint(-30, 40000);
    p.PreviewOffset = QPoint(5, 6);
    p.PrintSizePosition = 77;
    p.PrintScale = 1.25;
    p.PrintHeadline = QStringLiteral("Kühlanlage");
    p.PrintBlackWhite = false;
    p.PrintCentred = false;
    p.PrintBackground = true;
    p.PrinterIndex = 2;
    p.PrintOrientation = 1;
    p.PrintLines = {QStringLiteral("Zeile 1"), QString(), QStringLiteral("€ 3")};
    const QByteArray bytes = Write(root, StreamKind::File);
    TPlatine copy;
    ValueReader reader(bytes);
    copy.ReadObjects(reader, SheetStream::kCurrentVersion, StreamKind::File);
    // Reading must use up the whole trailer; leftover bytes would mean a field was written but not
    // read.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(copy.PrintSettings, p);
}

TEST_F(SheetStreamTest, Version3FileHasNoTrailer)
{
    // Read with version 3: the objects, then nothing; the print fields keep
    // their defaults.
    TPlatine sheet;
    // A scale that no trailer holds: had a trailer been read, it would overwrite this value.
    sheet.PrintSettings.PrintScale = 3;
    ValueReader reader(kOneWire);
    sheet.ReadObjects(reader, 3, StreamKind::File);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(sheet.ObjectCount(), 1);
    EXPECT_EQ(sheet.PrintSettings.PrintScale, 3) << "no trailer was read";

    // Version 41 expects one.
    TPlatine strict;
    ValueReader reader41(kOneWire);
    // kOneWire ends after its objects, so a version 41 read that expects a trailer runs out of
    // bytes and throws.
    EXPECT_THROW(strict.ReadObjects(reader41, 41, StreamKind::File), StreamError);

    // Release 3.0 writes none.
    ScopedRelease release(Release::Release30());
    TPlatine old;
    old.AddSegment(QPoint(100, 200), QPoint(300, 200));
    EXPECT_EQ(Write(old, StreamKind::File), kOneWire);
}

TEST_F(SheetStreamTest, CopiedSelectionHasNoStubsAndPasteRecreatesThem)
{
    auto gate = MakeBauteil<TGrundBT>();
    gate->SetInputCount(2);
    gate->SetOutputCount(1);
    gate->MoveBy(400, 400);
    TIOBauteil *c = root.AddComponent(std::move(gate));
    // A gate with two inputs and one output brings one stub per pin: 1 + 2 + 1 = 4 objects.
    ASSERT_EQ(root.ObjectCount(), 4) << "component and three stubs";
    root.SetObjectSelected(c, true);
    root.CopySelection();
    ValueReader reader(clipboard);
    // The copied stream names one object and that object is the gate, so the stubs are not written
    // and must be rebuilt on paste.
    EXPECT_EQ(reader.ReadInteger(), 1);
    EXPECT_EQ(reader.ReadString(), QStringLiteral("TGrundBT"));

    ASSERT_TRUE(root.PasteFromStream(clipboard, SheetStream::kCurrentVersion));
    // The four objects already there, plus the pasted gate and its three recreated stubs.
    EXPECT_EQ(root.ObjectCount(), 8);
    // Pasted objects are appended, so the gate follows the four original objects at index 4.
    auto *pasted = dynamic_cast<TIOBauteil *>(root.Object(4));
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->Number, 2) << "numbered after the existing one";
    EXPECT_TRUE(pasted->IsSelected());
    EXPECT_FALSE(c->IsSelected());
    for (const auto &pin : pasted->Inputs)
        ASSERT_TRUE(pin->Stub && pin->Stub->IsSelected());
}

TEST_F(SheetStreamTest, ElementRecordWithoutFrontPanelIsAClearError)
{
    ScopedLanguage language;
    Sprachen::SetLanguageIndex(1);
    auto gate = MakeBauteil<TGrundBT>();
    gate->SetInputCount(1);
    gate->SetOutputCount(1);
    root.AddComponent(std::move(gate));
    QByteArray bytes = Write(root, StreamKind::Memory);
    // The last byte of this stream is the one that says whether an element record follows; turning
    // it into the other value claims an element that no front panel can take.
    ASSERT_EQ(bytes.back(), char(0x08)) << "written without an element";
    bytes.back() = char(0x09);
    TPlatine target;
    ValueReader reader(bytes);
    try {
        // The target has no front panel, so reading an element record must raise a StreamError
        // whose message names the front panel, checked here under language index 1.
        target.ReadObjects(reader, 41, StreamKind::Memory);
        FAIL() << "read an element record without a front panel";
    } catch (const StreamError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("front panel"))) << e.what();
    }
    // The failed read keeps the component it had already read, with its input and output stub.
    EXPECT_EQ(target.ObjectCount(), 1 + 2) << "the component read stays, with its stubs";
}

TEST_F(SheetStreamTest, CountsBeyondTheStreamAreRefused)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        StreamKind kind;
    };
    // Each stream is broken in one way: an object count far larger than the bytes left, a negative
    // count, a print line count far larger than the bytes left after an otherwise default trailer,
    // and a class name the registry does not know.
    const Case cases[] = {
        {"huge object count", Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x06, 0x00}), StreamKind::Memory},
        {"negative object count", Bytes({0x02, 0xFE, 0x00}), StreamKind::Memory},
        {"huge print line count", Bytes({0x02, 0x00}) + kDefaultTrailer.left(kDefaultTrailer.size() - 2)
                                      + Bytes({0x04, 0x00, 0x00, 0x00, 0x40}),
         StreamKind::File},
        {"unknown class", Bytes({0x02, 0x01, 0x06, 0x03, 'T', 'Q', 'Q', 0x02, 0x00}), StreamKind::Memory},
    };
    for (const Case &c : cases) {
        // A fresh sheet per case, so nothing one broken read leaves behind can affect the next.
        TPlatine sheet;
        ValueReader reader(c.bytes);
        EXPECT_THROW(sheet.ReadObjects(reader, 41, c.kind), StreamError) << c.what;
    }
}

TEST_F(SheetStreamTest, ReadObjectsAreSelectedAndTextsGetTheirRedraw)
{
    auto text = MakeBauteil<TText>();
    text->SetText(QStringLiteral("Größe"));
    root.AppendObject(std::move(text));
    const QByteArray bytes = Write(root, StreamKind::Memory);
    TPlatine copy;
    ValueReader reader(bytes);
    copy.ReadObjects(reader, 41, StreamKind::Memory);
    auto *read = dynamic_cast<TText *>(copy.Object(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetText(), QStringLiteral("Größe"));
    EXPECT_TRUE(read->IsSelected());
    // Read objects must also be wired for redrawing: the text's OnNeuZeichnen handler is set.
    EXPECT_TRUE(bool(read->OnNeuZeichnen));
    // Writing the copy again gives the same bytes, so reading loses nothing of the text.
    EXPECT_EQ(Write(copy, StreamKind::Memory), bytes);
}

// Adds a numbered macro with an empty inner sheet and a bound panel, and sets the panel's left
// edge to 100 so the placement record holds a value the tests can find and check after reading.
TMakro *AddMacro(TPlatine &holding, const QString &name)
{
    auto macro = MakeBauteil<TMakro>();
    macro->MacroName = name;
    auto *m = static_cast<TMakro *>(holding.AddComponent(std::move(macro)));
    m->SetInnerSheet(std::make_unique<TPlatine>(), holding);
    holding.BindMacroPanel(*m);
    m->PanelRecord.Left = 100;
    return m;
}

TEST_F(SheetStreamTest, OlderMacroPanelMarkersAreRead)
{
    AddMacro(root, QStringLiteral("Mk"));
    const QByteArray current = Write(root, StreamKind::Memory);
    // Marker -2, z-order 0, not transparent, 100, 32, 12, 12, page 0.
    const QByteArray placement = Bytes({0x02, 0xFE, 0x02, 0x00, 0x08, 0x02, 0x64, 0x02, 0x20, 0x02, 0x0C, 0x02, 0x0C,
                                        0x02, 0x00});
    // Guards the splice below: if the current layout stopped writing this exact placement, replace
    // would change nothing and the cases would test the current layout twice.
    ASSERT_TRUE(current.contains(placement));
    struct Case {
        const char *what;
        QByteArray placement;
    };
    const Case cases[] = {
        {"marker -1", Bytes({0x02, 0xFF, 0x02, 0x03, 0x09, 0x02, 0x64, 0x02, 0x20, 0x02, 0x0C, 0x02, 0x0C})},
        {"no marker", Bytes({0x02, 0x64, 0x02, 0x20, 0x02, 0x0C, 0x02, 0x0C})},
    };
    for (const Case &c : cases) {
        QByteArray older = current;
        older.replace(placement, c.placement);
        TPlatine sheet;
        ValueReader reader(older);
        sheet.ReadObjects(reader, 41, StreamKind::Memory);
        EXPECT_TRUE(reader.AtEnd()) << c.what;
        auto *m = dynamic_cast<TMakro *>(sheet.Object(0));
        ASSERT_TRUE(m && m->InnerSheet()) << c.what;
        EXPECT_EQ(m->PanelRecord.Left, 100) << c.what;
        EXPECT_EQ(m->PanelRecord.Top, 32) << c.what;
        // Only the marker -1 layout stores a z-order, 3 in that case; the layout without a marker
        // leaves the default 0.
        EXPECT_EQ(m->PanelRecord.ZOrder, c.placement.at(1) == char(0xFF) ? 3 : 0) << c.what;
        // Written again in the current layout.
        EXPECT_TRUE(Write(sheet, StreamKind::Memory).contains(Bytes({0x02, 0xFE}))) << c.what;
    }
}

TEST_F(SheetStreamTest, MacroPanelWithDecorationsNeedsTheFrontPanel)
{
    AddMacro(root, QStringLiteral("Mk"));
    QByteArray bytes = Write(root, StreamKind::Memory);
    // The page record: no decorations, then the frame ending in the two
    // colours and follow flags.
    const QByteArray page = Bytes({0x02, 0x00, 0x02, 0x00, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00, 0x04, 0x0F, 0x00, 0x00,
                                   0x80, 0x04, 0x0F, 0x00, 0x00, 0x80, 0x09, 0x08});
    const qsizetype at = bytes.indexOf(page);
    ASSERT_GE(at, 0);
    // Raises the decoration count at the start of the page record from none to one, so the read
    // meets a decoration while no front panel is bound and must throw.
    bytes[at + 1] = 0x01;
    TPlatine sheet;
    ValueReader reader(bytes);
    EXPECT_THROW(sheet.ReadObjects(reader, 41, StreamKind::Memory), StreamError);
}

TEST_F(SheetStreamTest, NestingBeyondTheLimitIsRefused)
{
    TPlatine *level = &root;
    // The loop runs kMaxMacroDepth + 1 times, one level deeper than allowed; writing does not
    // check the depth, reading does.
    for (int i = 0; i <= SheetStream::kMaxMacroDepth; ++i)
        level = AddMacro(*level, QStringLiteral("L"))->InnerSheet();
    const QByteArray bytes = Write(root, StreamKind::Memory);
    TPlatine sheet;
    ValueReader reader(bytes);
    EXPECT_THROW(sheet.ReadObjects(reader, 41, StreamKind::Memory), StreamError);
}

} // namespace
