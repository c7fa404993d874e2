/*
 * Tests for the component library: the group table, the group menu, and the panel that loads, lays
 * out, hit-tests and hands out library entries. BiboGroups is checked for captions in three
 * languages, file names, kinds, menu order, and plus/minus stepping with and without hidden
 * groups. The TBiboLibrary tests load files built by GateLibrary, which writes a sheet of test
 * gates through ProjectFile::WriteLibrary. The fixture registers TTestGate in SetUp so those files
 * can be read back. TBiboSearch and the macro-folder loader are checked on their own.
 */
#include "core/SheetTestSupport.h"
#include "core/library/BiboGroups.h"
#include "core/library/BiboLibrary.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Makro.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/SheetStream.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using sheettest::TTestGate;

namespace {

// Registers the test gate for the duration of a test.
class BiboLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown unregisters only when this call added the class, so a registration that existed
        // before the test stays in place.
        m_registered = ClassRegistry::Instance().Register<TTestGate>(QStringLiteral("TTestGate"));
    }
    void TearDown() override
    {
        if (m_registered)
            ClassRegistry::Instance().Unregister(QStringLiteral("TTestGate"));
    }

    // A library file of `count` test gates with 2 inputs and 1 output.
    static QByteArray GateLibrary(int count)
    {
        TPlatine sheet;
        for (int i = 0; i < count; ++i)
            sheettest::AddGate(sheet, 1000 + 300 * i, 500);
        // The gates sit 300 units apart on one row. Load is expected to report this same version
        // through FileVersion.
        return ProjectFile::WriteLibrary(sheet, SheetStream::kCurrentVersion);
    }

    bool m_registered = false;
};

TEST(BiboGroupsTest, TableRowsInTheirOrderWithTheirCaptionsInThreeLanguages)
{
    struct Row {
        int number;
        // Language index 0 is German, 1 English and 2 French. The doubled "&&" is expected as it
        // stands in the caption.
        const char *german, *english, *french, *file;
        BiboGroups::Kind kind;
    };
    const Row rows[] = {
        {0, "Bedienung digital", "Digital controls", "Commandes digitales", "bedien_d.bib", BiboGroups::ControlElements},
        {2, "Gatter", "Gates", "Portes", "gatter.bib", BiboGroups::Logic},
        {4, "Zähler", "Counter", "Compteurs", "zaehler.bib", BiboGroups::Logic},
        {6, "Schieberegister", "Shift register", "Reg. à décalage", "schieber.bib", BiboGroups::Logic},
        {9, "Ram && Rom", "RAM && ROM", "RAM && ROM", "ramrom.bib", BiboGroups::Logic},
        {12, "Allgemein, PC", "Miscellaneous", "PC général", "hardware.bib", BiboGroups::Hardware},
        {14, "AD/DA-Wandler", "AD/DA", "AN/NA", "wandler.bib", BiboGroups::Logic},
        {26, "Portzugriffe", "Port access", "Port d´accès", "ports.bib", BiboGroups::Hardware},
        {33, "fischertechnik", "fischertechnik", "fischertechnik", "fischertechnik.bib", BiboGroups::Hardware},
        {45, "Verstärker", "Amplifiers", "Amplificateurs", "Verstaerker.bib", BiboGroups::Analogue},
        {48, "Plus,Masse,Test", "Vcc,Ground,Test", "Vcc,Ground,Test", "Masse.bib", BiboGroups::Miscellaneous},
        {49, "Andere Hersteller", "Other manufacturers", "Autres fabricants", "HW_Andere.bib", BiboGroups::Hardware},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(BiboGroups::Caption(r.number, 0), QString::fromUtf8(r.german));
        EXPECT_EQ(BiboGroups::Caption(r.number, 1), QString::fromUtf8(r.english));
        EXPECT_EQ(BiboGroups::Caption(r.number, 2), QString::fromUtf8(r.french));
        EXPECT_EQ(BiboGroups::FileName(r.number), QString::fromUtf8(r.file));
        EXPECT_EQ(BiboGroups::KindOf(r.number), r.kind);
    }
    // Every group number below kCount must fit the file-name and caption length limits, not just
    // the rows listed above.
    for (int g = 0; g < BiboGroups::kCount; ++g) {
        EXPECT_LE(BiboGroups::FileName(g).size(), BiboGroups::kMaxFileNameLength) << g;
        for (int language = 0; language < 3; ++language)
            EXPECT_LE(BiboGroups::Caption(g, language).size(), BiboGroups::kMaxCaptionLength) << g;
    }
    EXPECT_EQ(BiboGroups::KindPicture(BiboGroups::Analogue), QStringLiteral("ANALOG"));

    // The hotkeys group takes its caption from the dictionary.
    Translator::BuildTranslations();
    EXPECT_EQ(BiboGroups::Caption(BiboGroups::kHotkeysGroup, 0), QStringLiteral("Hotkeys"));
    EXPECT_EQ(BiboGroups::Caption(BiboGroups::kHotkeysGroup, 2), QStringLiteral("Raccourci"));
}

TEST(BiboGroupsTest, MenuHoldsEveryGroupButTheTwoLogicDuplicatesInItsOrder)
{
    // MenuItems returns one list per branch, and -1 marks a separator. Groups 17 and 27 are absent
    // from the whole list.
    const std::vector<int> expected = {16, 1,  0,  36, 22, 14, 8,  23, 3,  2,  7,  9,  5,  6,  10, 4,  13,
                                       46, 47, 34, 44, 45, -1, 15, 48, 37, 38, 39, 35, -1, 11, 12, 43, 24,
                                       42, 26, 25, 21, -1, 28, 40, 19, 33, 32, 18, 31, 29, 20, 30, 41, -1, 49};
    std::vector<int> flat;
    for (const auto &branch : BiboGroups::MenuItems())
        flat.insert(flat.end(), branch.begin(), branch.end());
    EXPECT_EQ(flat, expected);
    EXPECT_EQ(BiboGroups::Find(17), BiboGroups::MenuPosition{});
    EXPECT_EQ(BiboGroups::Find(27), BiboGroups::MenuPosition{});
    // Branch 1 starts 14, 8, 23, 3, 2, so group 2 sits at index 4 counting from 0.
    EXPECT_EQ(BiboGroups::Find(2), (BiboGroups::MenuPosition{1, 4}));
}

TEST(BiboGroupsTest, PlusAndMinusStepOverSeparatorsAndWrapAroundTheBranches)
{
    struct Case {
        int from, next, previous;
    };
    const Case cases[] = {
        {49, 16, 41},  // last of "Hardware" wraps to the first of "Frontplattenelemente"
        {16, 1, 49},   // and back
        {45, 15, 44},  // over the separator of "Analoges"
        {15, 48, 45},
        {4, 13, 10},   // last of "Logikbauteile" to the first of "Analoges"
        {22, 14, 36},
        {17, 16, 49},  // without a menu entry: from the first branch
    };
    // Here every group counts as shown, so steps run over the full menu.
    const BiboGroups::ShownGroup everyGroup = [](int) { return true; };
    for (const Case &c : cases) {
        EXPECT_EQ(BiboGroups::Next(c.from, everyGroup), c.next) << c.from;
        EXPECT_EQ(BiboGroups::Previous(c.from, everyGroup), c.previous) << c.from;
    }
}

// Groups that do not show leave the menu with the separators that would
// then stand at a branch's start or end or beside another; plus and minus
// step over them.
TEST(BiboGroupsTest, GroupsThatDoNotShowLeaveTheMenuAndTheSteps)
{
    // Hiding 15 leaves a separator at the end of branch 2, so it goes. Hiding 11, 12 and 43
    // empties branch 3 after its separator, and hiding 49 empties the tail of branch 4, so those
    // separators go as well.
    const std::vector<int> hidden = {20, 43, 12, 15, 11, 49, 34};
    const BiboGroups::ShownGroup shown = [&hidden](int g) {
        return std::find(hidden.begin(), hidden.end(), g) == hidden.end();
    };
    const auto menu = BiboGroups::MenuItems(shown);
    EXPECT_EQ(menu[2], (std::vector<int>{13, 46, 47, 44, 45}));
    EXPECT_EQ(menu[3], (std::vector<int>{48, 37, 38, 39, 35}));
    EXPECT_EQ(menu[4], (std::vector<int>{24, 42, 26, 25, 21, -1, 28, 40, 19, 33, 32, 18, 31, 29, 30, 41}));
    // Showing every group gives the default menu. Showing none leaves every branch empty, with no
    // lone separators left behind.
    EXPECT_EQ(BiboGroups::MenuItems([](int) { return true; }), BiboGroups::MenuItems());
    const auto none = BiboGroups::MenuItems([](int) { return false; });
    for (const auto &branch : none)
        EXPECT_TRUE(branch.empty());

    struct Case {
        int from, next, previous;
    };
    const Case cases[] = {
        {45, 48, 44},  // the analogue branch ends before its separator now
        {35, 24, 39},  // on to the hardware branch's first shown group
        {24, 42, 35},
        {41, 16, 30},  // the last shown group wraps to the first branch
        {16, 1, 41},
        {43, 16, 41},  // from a group that does not show: from the first branch
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BiboGroups::Next(c.from, shown), c.next) << c.from;
        EXPECT_EQ(BiboGroups::Previous(c.from, shown), c.previous) << c.from;
    }
}

TEST_F(BiboLibraryTest, LayoutStacksEntriesAndHitTestsFindEntryAndHelpSquare)
{
    TBiboLibrary lib;
    lib.Load(GateLibrary(3));
    ASSERT_EQ(lib.Count(), 3);
    EXPECT_EQ(lib.FileVersion(), SheetStream::kCurrentVersion);
    const int width = 600;
    lib.Layout(width);
    const TRect b = lib.Entry(0)->GetBounds();
    const int h = b.Height();
    // Entry k's bottom is 20 + (k+1)(h+75) + 45k, so entries are h+75 tall and a 45-unit gap lies
    // between them. The cursor ends 45 below the last bottom.
    const std::vector<int> bottoms = {20 + h + 75, 20 + 2 * (h + 75) + 45, 20 + 3 * (h + 75) + 2 * 45};
    EXPECT_EQ(lib.EntryBottoms(), bottoms);
    EXPECT_EQ(lib.CursorY(), bottoms[2] + 45);
    // Centred, and moved right by 30 as the gate has inputs and outputs.
    EXPECT_EQ(lib.Entry(1)->X, width / 2 - b.Width() / 2 + 20 + 30);
    EXPECT_EQ(lib.Entry(1)->Y, bottoms[0] + 45);
    // After Layout, entry 2's first input and first output are marked connected.
    auto *gate = dynamic_cast<TIOBauteil *>(lib.Entry(2));
    EXPECT_TRUE(gate->Inputs[0]->Connected);
    EXPECT_TRUE(gate->Outputs[0]->Connected);

    using P = TBiboLibrary::HitPart;
    struct Case {
        int x, y, entry;
        P part;
    };
    // An entry's rows run from the previous bottom to its own bottom minus 1. The help square
    // covers x from 0 to 45 and the 45 rows ending at the bottom; y at or past the last bottom
    // hits nothing.
    const Case cases[] = {
        {300, 0, 0, P::Entry},
        {300, bottoms[0] - 1, 0, P::Entry},
        {10, bottoms[0] - 1, 0, P::Help},
        {45, bottoms[0] - 45, 0, P::Help},
        {46, bottoms[0] - 10, 0, P::Entry},
        {10, bottoms[0] - 46, 0, P::Entry}, // no information square on a plain component
        {300, bottoms[0], 1, P::Entry},
        {300, bottoms[2] - 1, 2, P::Entry},
        {300, bottoms[2], -1, P::None},
    };
    for (const Case &c : cases) {
        const TBiboLibrary::Hit hit = lib.HitTest(c.x, c.y);
        EXPECT_EQ(hit.entry, c.entry) << c.x << "," << c.y;
        EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
    }

    // In names-only mode every entry is 99 units tall, so y 150 falls in entry 1.
    lib.SetNamesOnly(true);
    EXPECT_EQ(lib.EntryBottoms(), (std::vector<int>{99, 198, 297}));
    EXPECT_EQ(lib.HitTest(300, 150).entry, 1);
}

TEST_F(BiboLibraryTest, MappingTurns80PixelsInto254Units)
{
    EXPECT_EQ(TBiboLibrary::ViewportExtent(), 80);
    // The scale is 254 units per 80 pixels, so 200 pixels give 200 × 254 / 80 = 635.
    EXPECT_EQ(TBiboLibrary::ToLogical(80), 254);
    EXPECT_EQ(TBiboLibrary::ToDevice(254), 80);
    EXPECT_EQ(TBiboLibrary::ToLogical(200), 635);
}

TEST_F(BiboLibraryTest, PickStreamHoldsOneObjectAtTheOriginWithoutElement)
{
    TBiboLibrary lib;
    lib.Load(GateLibrary(2));
    lib.Layout(600);
    const QPoint before(lib.Entry(1)->X, lib.Entry(1)->Y);
    // Picking must not move the entry in the panel, which is checked after the stream is compared.
    const QByteArray stream = lib.PickStream(1);

    // The expected record: a fresh gate at (0, 0) with the entry's label.
    auto gate = MakeBauteil<TTestGate>();
    gate->MoveBy(-gate->X, -gate->Y);
    gate->SetLabel(dynamic_cast<TIOBauteil *>(lib.Entry(1))->GetLabel());
    for (const auto &pin : gate->Inputs)
        pin->Connected = true;
    for (const auto &pin : gate->Outputs)
        pin->Connected = true;
    QByteArray record;
    ValueWriter writer(record);
    gate->SaveToStream(writer);

    const QByteArray head = testsupport::Bytes({0x02, 0x01, 0x06, 9, 'T', 'T', 'e', 's', 't', 'G', 'a', 't', 'e'});
    // The stream is the fixed head, then the gate's own SaveToStream bytes, then one closing byte.
    EXPECT_EQ(stream, head + record + testsupport::Bytes({0x08}));
    EXPECT_EQ(QPoint(lib.Entry(1)->X, lib.Entry(1)->Y), before);

    // The sheet reads it as one placed gate.
    TPlatine sheet;
    // Pasting into an empty sheet must give exactly one TTestGate.
    ASSERT_TRUE(sheet.PasteFromStream(stream, SheetStream::kCurrentVersion));
    int gates = 0;
    for (const auto &o : sheet.Objects())
        gates += o->ClassName() == QStringLiteral("TTestGate");
    EXPECT_EQ(gates, 1);
}

TEST_F(BiboLibraryTest, TinyOrBrokenFilesGiveAnEmptyPanel)
{
    TBiboLibrary lib;
    // Empty and one-byte input are not errors: Load returns with no entries instead of throwing.
    lib.Load(QByteArray());
    EXPECT_EQ(lib.Count(), 0);
    lib.Load(QByteArray(1, '\x02'));
    EXPECT_EQ(lib.Count(), 0);

    const QByteArray good = GateLibrary(2);
    // The print settings follow the entries; the reader stops before them.
    const qsizetype trailer = GateLibrary(0).size() - 5 - 2;
    // Every cut inside the entries is an error and leaves nothing behind.
    for (qsizetype cut = 6; cut < good.size() - trailer; ++cut) {
        TBiboLibrary broken;
        // Each cut from 6 bytes up to where the print settings begin must throw StreamError and
        // leave the fresh library empty.
        EXPECT_THROW(broken.Load(good.left(cut)), StreamError) << cut;
        EXPECT_EQ(broken.Count(), 0);
    }
    QByteArray huge = good.left(5) + testsupport::Bytes({0x04, 0xff, 0xff, 0xff, 0x7f});
    // The earlier empty library must stay empty after this throw too.
    EXPECT_THROW(lib.Load(huge), StreamError);
    EXPECT_EQ(lib.Count(), 0);

    QTemporaryDir dir;
    QString error;
    // A missing file gives false with a non-empty error rather than an exception.
    EXPECT_FALSE(lib.LoadFile(dir.filePath(QStringLiteral("missing.bib")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(BiboSearchTest, EveryWordMustOccurWithoutRegardToCase)
{
    TBiboSearch search;
    search.Add(QStringLiteral("AND-Gatter"), QStringLiteral("TBTAnd"));
    search.Add(QStringLiteral("NAND-Gatter"), QStringLiteral("TBTNand"));
    search.Add(QStringLiteral("Zähler 4 Bit"), QStringLiteral("TBTCNT4"));
    search.Add(QStringLiteral("Analogschalter"), QStringLiteral("TBTAnalogMux"));
    // A repeated name is kept once, and it keeps the class entry it was first added with, as
    // ClassEntryOf shows.
    search.Add(QStringLiteral("AND-Gatter"), QStringLiteral("Other")); // listed once
    EXPECT_EQ(search.Names().size(), 4);
    EXPECT_EQ(search.ClassEntryOf(QStringLiteral("AND-Gatter")), QStringLiteral("TBTAnd"));

    struct Case {
        const char *text;
        QStringList found;
    };
    const Case cases[] = {
        {"and", {QStringLiteral("AND-Gatter"), QStringLiteral("NAND-Gatter")}},
        {"ANALOG", {QStringLiteral("Analogschalter")}},
        {"nand gatter", {QStringLiteral("NAND-Gatter")}},
        {"  gatter   and ", {QStringLiteral("AND-Gatter"), QStringLiteral("NAND-Gatter")}},
        {"zäh bit", {QStringLiteral("Zähler 4 Bit")}},
        {"nand zähler", {}},
    };
    // Text splits on any run of spaces, and a name matches only if it contains every word,
    // ignoring case. So "nand zähler" finds nothing.
    for (const Case &c : cases)
        EXPECT_EQ(search.Search(QString::fromUtf8(c.text)), c.found) << c.text;
    // Empty text matches every name.
    EXPECT_EQ(search.Search(QString()).size(), 4);
}

TEST(BiboMacrosTest, MacroFilesBecomeEntriesNamedByTheirFilesInAPrivateFolder)
{
    QTemporaryDir folder;
    for (const char *name : {"Long macro name.mak", "b.mak", "not a macro.txt"}) {
        QFile f(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Core classes are registered only when TMakro is not known yet, so a registry that already
    // holds them is left as it is.
    if (!ClassRegistry::Instance().Contains(QStringLiteral("TMakro")))
        RegisterCoreClasses();
    QStringList imported;
    // The import callback must append a TMakro to the given sheet and return it. The imported list
    // records the order in which the loader asks for files.
    const auto import = [&](const QString &file, TPlatine &sheet) -> TMakro * {
        imported << QFileInfo(file).fileName();
        auto macro = MakeBauteil<TMakro>();
        macro->SetMacroName(QStringLiteral("inner"));
        return static_cast<TMakro *>(sheet.AppendObject(std::move(macro)));
    };
    std::vector<int> progress;
    TBiboLibrary lib;
    // Only the two .mak files become entries, and progress is reported before the first file and
    // after each one.
    EXPECT_EQ(lib.LoadMacroFolder(folder.path(), import, [&](int p) { progress.push_back(p); }), 2);
    EXPECT_EQ(imported, (QStringList{QStringLiteral("b.mak"), QStringLiteral("Long macro name.mak")}));
    EXPECT_EQ(progress, (std::vector<int>{0, 50, 100}));
    ASSERT_EQ(lib.Count(), 2);
    EXPECT_TRUE(lib.IsMacro(1));
    EXPECT_EQ(lib.EntryName(0), QStringLiteral("b"));
    // The entry name is expected as "Long macro", not the full file name without its extension.
    EXPECT_EQ(lib.EntryName(1), QStringLiteral("Long macro"));
    EXPECT_EQ(lib.MacroFile(1), QDir(folder.path()).filePath(QStringLiteral("Long macro name.mak")));
    // The temporary library is gone with its private folder.
    EXPECT_FALSE(QFileInfo::exists(lib.FileName()));
    EXPECT_FALSE(lib.FileName().startsWith(folder.path()));
}

} // namespace
