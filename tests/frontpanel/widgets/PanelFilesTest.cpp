// Page records, decoration records, settings and element-state files,
// project round trips, printing and the clipboard picture of the window.
#include "support/PanelTestSupport.h"
#include "core/model/Makro.h"
#include "core/files/PanelRecords.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "frontpanel/ElementGeometry.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "core/files/FileErrors.h"
#include "core/files/FileHandle.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "support/ReadOnlySaves.h"
#include "support/PrintIntoFile.h"
#include "support/SimHarness.h"
#include "support/SpecialFiles.h"
#include "support/TestSupport.h"
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

using testsupport::Bytes;
using simharness::Place;
using simharness::PlaceMacro;

namespace {

// Each test gets a fresh 500 x 300 window whose question and message hooks only count. Tests pick
// the answer beforehand and check the counts afterwards, and no dialog is ever shown.
class PanelFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        window = std::make_unique<TFrontplatte>();
        window->resize(500, 300);
        // Every question increments questions, keeps its text in lastQuestion and returns answer.
        // A test must therefore set answer before the call that may ask.
        window->AskYesNo = [this](const QString &, const QString &text) {
            ++questions;
            lastQuestion = text;
            return answer;
        };
        window->ShowMessage = [this](const QString &, const QString &) { ++messages; };
        // The window owns the main design, so page is valid only while window lives.
        page = window->MainDesign();
    }
    std::unique_ptr<TFrontplatte> window;
    TDesign *page = nullptr;
    int questions = 0;
    int messages = 0;
    bool answer = false;
    QString lastQuestion;
};

// Writes the page's elements at the given record version into a new byte array, for byte-wise
// comparison.
QByteArray WriteRecord(TDesign &page, int version)
{
    QByteArray out;
    ValueWriter w(out);
    page.WriteElements(w, version);
    return out;
}

// One frame decoration at (16, 8), 100 x 30, raised frame line at the top,
// then the page's frame part.
const QByteArray kPageRecord = Bytes({
    0x02, 0x01,                                          // one decoration
    0x06, 0x07, 'T', 'R', 'a', 'h', 'm', 'e', 'n',       // class name
    0x02, 0x10, 0x02, 0x08,                              // left 16, top 8
    0x02, 0x01, 0x08,                                    // z-order 1, opaque
    0x03, 0xF0, 0xD8,                                    // page 0 - 10000
    0x64, 0x00, 0x1E, 0x00,                              // 100 x 30
    0x06, 0x00, 0x08,                                    // no hint, not editable at run time
    0x02, 0x00, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00,      // border, bevel width, bevels
    0x04, 0x0F, 0x00, 0x00, 0x80, 0x04, 0x0F, 0x00, 0x00, 0x80, // colours
    0x09, 0x09,                                          // both follow the panel
    0x64, 0x00, 0x1E, 0x00, 0x02, 0x01,                  // TRahmen: size, top line, raised
    0x02, 0x02, 0x02, 0x01, 0x02, 0x02, 0x02, 0x01,      // page: border 2, bevel 1, inner raised, outer lowered
    0x04, 0xFF, 0xFF, 0xFF, 0x00, 0x04, 0x0F, 0x00, 0x00, 0x80, // background white, frame button face
    0x08, 0x08,                                          // follow flags off
});

} // namespace

// Reads the reference record and requires every byte to be consumed. It checks the frame and page
// fields, then writes the page back. The hex comparison with spaces makes a mismatch readable in
// the failure output.
TEST_F(PanelFilesTest, PageRecordWithADecorationReadAndWrittenByteForByte)
{
    ValueReader reader(kPageRecord);
    page->ReadElements(reader, 41);
    EXPECT_EQ(reader.Remaining(), 0);
    ASSERT_EQ(page->Elements().size(), 1u);
    auto *frame = dynamic_cast<TRahmen *>(page->Elements().front());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(16, 8, 100, 30));
    EXPECT_EQ(frame->Shape, 2);
    EXPECT_EQ(frame->Style, 1);
    EXPECT_EQ(page->BorderWidth, 2);
    EXPECT_EQ(page->BevelInner, 2);
    EXPECT_EQ(page->HintergrundFarbe(), 0x00FFFFFFu);
    EXPECT_EQ(WriteRecord(*page, 41).toHex(' '), kPageRecord.toHex(' '));
}

// Each input must throw StreamError rather than yield a partial page.
TEST_F(PanelFilesTest, DamagedPageRecordsAreRefused)
{
    // A count beyond the stream, and a class that is no decoration.
    for (const QByteArray &bytes : {Bytes({0x04, 0xFF, 0xFF, 0x00, 0x00}),
                                    Bytes({0x02, 0x01, 0x06, 0x07, 'T', 'D', 'e', 's', 'i', 'g', 'n', 0x02, 0, 0x02, 0}),
                                    kPageRecord.left(30)}) {
        // A fresh design per input, so a half-read record cannot leak into the next case.
        TDesign fresh;
        ValueReader reader(bytes);
        EXPECT_THROW(fresh.ReadElements(reader, 41), StreamError);
    }
}

// Writes one of each decoration class, reads them into a second design and writes again; the two
// byte streams must be equal.
TEST_F(PanelFilesTest, DecorationsReadBackWhatTheyWrote)
{
    for (const char *cls : {"TSkale", "TBeschriftung", "TRahmen", "TLogo", "TFlaeche"}) {
        TFP_Element *e = page->AddElement(QString::fromLatin1(cls));
        ASSERT_NE(e, nullptr) << cls;
        e->BorderWidth = 2;
        e->resize(77, 33);
    }
    // Out-of-range values: 250 divisions must come back as 100 and a 70-character text as 60
    // characters. The rewritten bytes must still equal the first ones.
    static_cast<TSkale *>(page->Elements()[0])->SetSKTeile(250);
    static_cast<TBeschriftung *>(page->Elements()[1])->SetText(QString(70, QLatin1Char('x')));
    static_cast<TFlaeche *>(page->Elements()[4])->ShapeKind = 5;
    const QByteArray first = WriteRecord(*page, 41);
    TDesign other;
    ValueReader reader(first);
    other.ReadElements(reader, 41);
    EXPECT_EQ(WriteRecord(other, 41), first);
    EXPECT_EQ(static_cast<TSkale *>(other.Elements()[0])->SKTeile(), 100);
    EXPECT_EQ(static_cast<TBeschriftung *>(other.Elements()[1])->Text().size(), 60);
    EXPECT_EQ(static_cast<TFlaeche *>(other.Elements()[4])->ShapeKind, 5);
    EXPECT_EQ(other.Elements()[2]->size(), QSize(77, 33));
}

TEST_F(PanelFilesTest, ALabelOfVersionTwoKeepsItsLeftAlignmentAndScalesNeverDivideByZero)
{
    TBeschriftung label;
    label.Alignment = 2;
    QByteArray bytes;
    ValueWriter w(bytes);
    label.SaveToStream(w);
    TBeschriftung back;
    ValueReader r(bytes);
    // Version 255 reads the current layout in full, alignment included.
    back.LoadFromStream(r, 255);
    EXPECT_EQ(back.Alignment, 2);

    // Version 2: z-order and transparency, then the label's fields.
    QByteArray v2 = Bytes({0x02, 0x00, 0x08});
    // base is the length of the part written by TFP_Element::SaveToStream alone. What follows it
    // in bytes is the label's own fields, which are appended to the three-byte version-2 header.
    const qsizetype base = QByteArray([&] {
        QByteArray b;
        ValueWriter bw(b);
        label.TFP_Element::SaveToStream(bw);
        return b;
    }()).size();
    v2 += bytes.mid(base);
    TBeschriftung old;
    ValueReader r2(v2);
    old.LoadFromStream(r2, 2);
    // Read as version 2, the label ends up with alignment 0 although its bytes were written with
    // 2.
    EXPECT_EQ(old.Alignment, 0);

    TSkale scale;
    QByteArray s;
    ValueWriter sw(s);
    scale.SaveToStream(sw);
    // After zeroing, the count must be read as 1. The grab afterwards paints the scale with that
    // count.
    s[s.size() - 13] = 0; // divisions 0
    s[s.size() - 12] = 0;
    TSkale read;
    ValueReader sr(s);
    read.LoadFromStream(sr, 41);
    EXPECT_EQ(read.SKTeile(), 1);
    EXPECT_FALSE(read.grab().isNull());
}

// Both a missing path and a file that is not a picture give the 44 x 44 placeholder. Only a
// readable picture replaces it, and the logo then keeps that picture's 200 x 100 size.
TEST_F(PanelFilesTest, APictureThatIsMissingShowsTheCrossedPlaceholder)
{
    TLogo logo;
    logo.BorderWidth = 2;
    logo.FileName = QStringLiteral("/nowhere/picture.bmp");
    logo.LoadPicture();
    EXPECT_TRUE(logo.ShowsPlaceholder());
    EXPECT_EQ(logo.size(), QSize(44, 44));
    EXPECT_EQ(logo.Picture().pixelColor(20, 20), QColor(Qt::black)); // the diagonals cross
    QTemporaryDir dir;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(picture.save(file));
    QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
    broken.open(QIODevice::WriteOnly);
    broken.write("not a picture");
    broken.close();
    logo.FileName = broken.fileName();
    logo.LoadPicture();
    EXPECT_TRUE(logo.ShowsPlaceholder());
    logo.FileName = file;
    logo.LoadPicture();
    EXPECT_FALSE(logo.ShowsPlaceholder());
    EXPECT_EQ(logo.Picture().size(), QSize(200, 100));
}

// Covers a save, then three loads: one with matching sections that asks nothing, one with an
// unknown section that asks first, and one from a file without the project entry, which is
// refused.
TEST_F(PanelFilesTest, SettingsFilesMatchTheProjectOrAskFirst)
{
    auto *e = static_cast<TTestElement *>(page->AddElement(QStringLiteral("TTestElement")));
    e->SetElementName(QStringLiteral("TE1"));
    e->Value = 42;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.EST"));
    {
        QFile old(file);
        old.open(QIODevice::WriteOnly);
        old.write("[Foreign]\r\nx=1\r\n");
    }
    // The existing file is replaced, not merged: its Foreign section is gone afterwards.
    ASSERT_TRUE(window->SaveSettingsFile(file, QStringLiteral("/p/Demo.prj")));
    {
        IniFile ini(file, false);
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("Foreign")));
        // "/p/Demo.prj" is stored as "DEMO", the base name without suffix and in upper case.
        EXPECT_EQ(ini.ReadString(QStringLiteral("Zentrova"), QStringLiteral("Project"), QString()), QStringLiteral("DEMO"));
        // Each element's section is the module name, "Frontplatte" and the element name joined by
        // dots.
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("MainModul.Frontplatte.TE1"), QStringLiteral("Value"), 0), 42);
    }
    e->Value = 1;
    EXPECT_TRUE(window->LoadSettingsFile(file));
    EXPECT_EQ(e->Value, 42);
    EXPECT_EQ(questions, 0);

    // A section no element owns: the question; No changes nothing.
    {
        // LED9 names no element on the page, which makes the file count as not matching. TE1 is
        // set to 5 so that a load can be seen.
        IniFile ini(file, false);
        ini.WriteInteger(QStringLiteral("MainModul.Frontplatte.LED9"), QStringLiteral("Value"), 3);
        ini.WriteInteger(QStringLiteral("MainModul.Frontplatte.TE1"), QStringLiteral("Value"), 5);
        ini.UpdateFile();
    }
    e->Value = 1;
    answer = false;
    // Answering No loads nothing: the call returns false and the value stays 1.
    EXPECT_FALSE(window->LoadSettingsFile(file));
    EXPECT_EQ(questions, 1);
    // Three lines, the empty one before the question.
    EXPECT_EQ(lastQuestion.split(QLatin1Char('\r')),
              (QStringList{QStringLiteral("Die Einstellungsdatei stimmt nicht mit dem Projekt überein."),
                           QStringLiteral("Das Laden kann zu unerwarteten Einstellungen führen."), QString(),
                           QStringLiteral("Möchten Sie die Einstellung trotzdem laden?")}));
    EXPECT_EQ(e->Value, 1);
    answer = true;
    // Answering Yes loads every known section, and one message follows the load.
    EXPECT_TRUE(window->LoadSettingsFile(file));
    EXPECT_EQ(e->Value, 5);
    EXPECT_EQ(messages, 1); // the advice to save again

    // A file without "Project" is refused.
    const QString bad = dir.filePath(QStringLiteral("bad.EST"));
    {
        IniFile ini(bad, false);
        ini.WriteInteger(QStringLiteral("MainModul.Frontplatte.TE1"), QStringLiteral("Value"), 9);
        ini.UpdateFile();
    }
    // Refused with a message, and no value changes.
    EXPECT_FALSE(window->LoadSettingsFile(bad));
    EXPECT_EQ(messages, 2);
    EXPECT_EQ(e->Value, 5);
    // The check-only pass changes nothing.
    IniFile ini(bad, false);
    // true asks for a check only. The call succeeds without the project entry, yet TE1 keeps 5
    // although the file holds 9.
    EXPECT_TRUE(page->LoadState(ini, QStringLiteral("MainModul"), true));
    EXPECT_EQ(e->Value, 5);
}

// Saves the element states, spoils the value and loads them back. A missing file makes each
// element take its own default, which is 7 for TTestElement.
TEST_F(PanelFilesTest, ElementStatesSurviveAStopAndAStart)
{
    auto *e = static_cast<TTestElement *>(page->AddElement(QStringLiteral("TTestElement")));
    e->SetElementName(QStringLiteral("TE1"));
    e->Value = 13;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("DEMO_Default.set"));
    window->SaveDefaultSettings(file);
    e->Value = 0;
    window->LoadDefaultSettings(file);
    EXPECT_EQ(e->Value, 13);
    // A missing file: each element takes its own default.
    window->LoadDefaultSettings(dir.filePath(QStringLiteral("none.set")));
    EXPECT_EQ(e->Value, 7);
}

TEST_F(PanelFilesTest, AProjectWithASheetAMacroAndPanelPagesReadsBackToTheSameFile)
{
    const int version = Release::WriteVersion();
    // The link is installed before parts are placed. The macro's inner sheet gets the root's
    // services and is bound to its panel before its pins are updated from the inner sheet.
    auto build = [&](TFrontplatte &fp, FrontPanelLink &link, TPlatine &root) {
        link.Install(root);
        TBTTestFront *c = Place<TBTTestFront>(root, 100, 100);
        link.EnsureElement(root, *c)->move(200, 40);
        TMakro *macro = PlaceMacro(root, 300, 300, QStringLiteral("M"));
        macro->InnerSheet()->Services = root.Services;
        root.BindMacroPanel(*macro);
        macro->UpdatePinsFromInnerSheet();
        TBTTestFront *inner = Place<TBTTestFront>(*macro->InnerSheet(), 50, 50);
        link.EnsureElement(*macro->InnerSheet(), *inner);
        macro->PanelPart->AddElement(QStringLiteral("TBeschriftung"));
        macro->PanelPart->setGeometry(60, 60, 150, 120);
        fp.MainDesign()->AddElement(QStringLiteral("TRahmen"))->move(8, 8);
        // Adds a second panel page, so the read-back window must show two tabs.
        fp.NeueFrontplatte1Click();
        fp.MainDesign()->AddElement(QStringLiteral("TSkale"));
        fp.SetTitle(QStringLiteral("Anlage"));
    };
    auto write = [&](TFrontplatte &fp, FrontPanelLink &link, TPlatine &root) {
        // Macro records are brought up to date from their panel parts before each write. Without
        // this, the two writes could differ for reasons other than reading.
        link.SyncMacroRecords(root);
        TPanelPageFrame frame;
        return ProjectFile::Write(root, [&](ValueWriter &w) { link.WriteMainPage(frame, w, version); }, fp.Record(),
                                  version, false);
    };

    TFrontplatte first;
    FrontPanelLink firstLink(first);
    TPlatine firstRoot;
    build(first, firstLink, firstRoot);
    const QByteArray bytes = write(first, firstLink, firstRoot);

    TFrontplatte second;
    FrontPanelLink secondLink(second);
    TPlatine secondRoot;
    secondLink.Install(secondRoot);
    TPanelRecords panel;
    // The read order is: sheet and records, then the window record, then each macro's page, and
    // last the z-order.
    ProjectFile::Read(bytes, secondRoot, panel, false);
    second.ApplyRecord(panel.Window);
    for (const auto &o : secondRoot.Objects())
        if (auto *m = dynamic_cast<TMakro *>(o.get()))
            secondLink.MacroRead(*m, secondRoot);
    // As the main window does once the macros have their pages back.
    second.MainDesign()->RestoreZOrder();
    EXPECT_EQ(second.TabCount(), 2);
    EXPECT_EQ(second.Title(), QStringLiteral("Anlage"));
    const QByteArray again = write(second, secondLink, secondRoot);
    // at counts the leading bytes both streams share. On failure the message shows 48 bytes of
    // each stream, starting 24 before the first difference.
    qsizetype at = 0;
    while (at < std::min(again.size(), bytes.size()) && again[at] == bytes[at])
        ++at;
    EXPECT_EQ(again.size(), bytes.size());
    EXPECT_EQ(at, bytes.size()) << bytes.mid(std::max<qsizetype>(0, at - 24), 48).toHex(' ').toStdString() << "\n"
                                << again.mid(std::max<qsizetype>(0, at - 24), 48).toHex(' ').toStdString();
    // Leaves no front-panel services installed for the tests that follow.
    FrontPanelServices::Install(nullptr);
}

// Draws the printout onto a 1000 x 1400 sheet at the fit q. q is the smaller of the height and
// width ratios: a 500 x 300 picture, for example, gives q = min(4.67, 2) = 2, so the offset (20,
// 60) lands at (40, 120).
TEST_F(PanelFilesTest, PrintingPutsHeadlinePictureAndCommentsOnThePage)
{
    window->show();
    page->AddElement(QStringLiteral("TFlaeche"))->move(10, 10);
    TFrontPanelWindowRecord r = window->Record();
    r.Headline = QStringLiteral("Anlage");
    r.Comments = {QStringLiteral("Zeile 1")};
    r.PictureOffsetX = 20;
    r.PictureOffsetY = 60;
    window->ApplyRecord(r);
    QImage sheet(1000, 1400, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        window->DrawPrintout(p, sheet.size(), false);
    }
    const QImage picture = window->PanelPicture();
    const double q = std::min(1400.0 / picture.height(), 1000.0 / picture.width());
    // The picture's first pixel lies at the offset times the page fit.
    EXPECT_EQ(sheet.pixelColor(int(20 * q) + 2, int(60 * q) + 2), picture.pixelColor(0, 0));
    // Headline above the picture: some dark pixels there.
    bool dark = false;
    // Only the band above the picture's top is searched, across the whole width, so the dark
    // pixels found there belong to the headline.
    for (int y = 0; y < int(60 * q); ++y)
        for (int x = 0; x < sheet.width() && !dark; ++x)
            dark = qGray(sheet.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);

    // Without a preview the print button opens the print set-up.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("panel.pdf"));
    // The next print set-up is answered with the PDF path, so the button prints into that file
    // without a dialog.
    testsupport::AnswerNextPrintSetup(window.get(), pdf);
    window->PrintBtnClick();
    EXPECT_EQ(window->PrintFile, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature and be over 1000 bytes, which shows that a page
    // was really written.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 1000);
}

// "Save settings" (F2) at run time writes the settings file as every save
// does: one it may not write is refused, and the reason is shown in the
// current language; the old file stays as it was.
TEST_F(PanelFilesTest, SaveSettingsAtRunTimeSaysWhyAFileIsNotWritten)
{
    auto *e = static_cast<TTestElement *>(page->AddElement(QStringLiteral("TTestElement")));
    e->SetElementName(QStringLiteral("TE1"));
    TFrontPanelWindowRecord r = window->Record();
    r.SaveBtn = true;
    window->ApplyRecord(r);
    window->show();
    window->SetRunMode(true);
    QString chosen, shown, caption;
    // The chooser returns chosen for a save and an empty path for a load.
    window->ChooseSettingsFile = [&chosen](bool save, const QString &) { return save ? chosen : QString(); };
    window->ShowMessage = [&](const QString &c, const QString &text) {
        caption = c;
        shown = text;
    };
    // Each save changes the value so that it has something new to write, then presses F2. It
    // returns the message shown, which is empty on success.
    const auto save = [&](const QString &path) {
        chosen = path;
        shown.clear();
        e->Value = e->Value + 1;
        QTest::keyClick(window.get(), Qt::Key_F2);
        return shown;
    };
    // The shared helper runs the read-only cases. The first callable makes a writable path and
    // checks that a save there succeeds; the second is the save under test.
    testsupport::ExpectReadOnlySavesNameTheirReason({
        {"panel settings (F2)",
         [&](const QString &folder) {
             const QString path = folder + QStringLiteral("/Anlage.EST");
             EXPECT_EQ(save(path), QString());
             return path;
         },
         save},
    });
    // Language 1 for the rest, so the reason and the caption must come in English.
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nowhere/Anlage.EST"));
    // A missing folder yields the ENOENT text inside the common cannot-write message.
    EXPECT_EQ(save(missing), SaveFile::CannotWriteMessage(missing, FileErrors::Text(ENOENT)));
    EXPECT_EQ(caption, QStringLiteral("Save settings"));
    Sprachen::SetLanguageIndex(0);
}

// A settings file ("*.EST") over a named pipe: saved and loaded, it is
// not opened (it would wait for a writer for ever, and the program with
// it); the save says why, as every writer does, and so does the load
// (once), and the pipe stays.
TEST_F(PanelFilesTest, ASettingsFileOnAPipeIsNeitherWaitedOnNorReplaced)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("feed.EST"));
    ASSERT_EQ(testsupport::MakeSpecialFile(testsupport::SpecialKind::Pipe, file), std::string());
    const testsupport::Identity identity = testsupport::IdentityOf(file);
    QString error;
    bool saved = true;
    bool loaded = true;
    bool waited = false;
    {
        // The watchdog covers both calls; Stop reports whether either of them blocked on the pipe.
        testsupport::PipeWatchdog watchdog(file);
        saved = window->SaveSettingsFile(file, QStringLiteral("/p/Demo.prj"), &error);
        loaded = window->LoadSettingsFile(file);
        waited = watchdog.Stop();
    }
    EXPECT_FALSE(waited) << "the settings file waited on the pipe until another end was opened";
    EXPECT_FALSE(saved);
    // The save names the file as not a plain file, as other writers do.
    EXPECT_EQ(error, SaveFile::CannotWriteMessage(file, FileErrors::NotPlainFile()));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(messages, 1); // why it is not read
    // The pipe is still the same file, so the save did not replace it with a regular file.
    EXPECT_EQ(testsupport::IdentityOf(file), identity);
}

// A settings file ("*.EST") that cannot be read: the load says why, with
// the reason the settings reader knows, where it said that the file held
// no valid setting; a file that was read and holds none still says that.
// A file deleted while still held open (reached through the descriptor
// folder) is read as it is, and a save says that it was deleted.
TEST_F(PanelFilesTest, ASettingsFileThatCannotBeReadSaysWhy)
{
    auto *e = static_cast<TTestElement *>(page->AddElement(QStringLiteral("TTestElement")));
    e->SetElementName(QStringLiteral("TE1"));
    Sprachen::SetLanguageIndex(1);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Anlage.EST"));
    const QString settings = dir.filePath(QStringLiteral("Gut.EST"));
    // A valid settings file, written once; later rows copy it.
    ASSERT_TRUE(window->SaveSettingsFile(settings, QStringLiteral("/p/Demo.prj")));
    QString shown;
    window->ShowMessage = [&shown](const QString &, const QString &text) { shown = text; };
    const auto load = [&](const QString &path) {
        shown.clear();
        // Returns "loaded" on success, otherwise the message the load showed.
        return window->LoadSettingsFile(path) ? QStringLiteral("loaded") : shown;
    };
    // Returns a maker for a special file at the path. When the system cannot make one, it prints a
    // skip line and returns false, so the row is skipped.
    const auto special = [&file](testsupport::SpecialKind kind) {
        return [kind, &file] {
            const std::string why = testsupport::MakeSpecialFile(kind, file);
            if (!why.empty())
                std::printf("[ SKIPPED  ] the %s row: %s\n", testsupport::SpecialKindName(kind), why.c_str());
            return why.empty();
        };
    };
    struct Row {
        const char *name;
        std::function<bool()> make; // false: the row is skipped
        int error;
        bool asAUser = false; // loaded in a child without the power to read any file
    };
    const Row rows[] = {
        {"a pipe", special(testsupport::SpecialKind::Pipe), FileErrors::kNotPlainFile},
        {"a device", special(testsupport::SpecialKind::Device), FileErrors::kNotPlainFile},
        {"a socket", special(testsupport::SpecialKind::Socket), FileErrors::kNotPlainFile},
        {"a link that leads nowhere", [&] { return QFile::link(dir.filePath(QStringLiteral("weg.EST")), file); },
         ENOENT},
        {"a link loop",
         [&] {
             return QFile::link(dir.filePath(QStringLiteral("Schleife.EST")), file) &&
                    QFile::link(file, dir.filePath(QStringLiteral("Schleife.EST")));
         },
         ELOOP},
        {"a folder", [&] { return QDir().mkdir(file); }, EISDIR},
        {"a file that may not be read",
         [&] { return QFile::copy(settings, file) && ::chmod(QFile::encodeName(file).constData(), 0) == 0; }, EACCES,
         true},
        {"nothing there", [] { return true; }, ENOENT},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.make())
            continue;
        QString said;
        {
            testsupport::PipeWatchdog watchdog(file);
            // If the child cannot give up its power, the fallback text cannot match the expected
            // message, so the row fails.
            if (row.asAUser)
                said = testsupport::SaveInChildProcess([] { return testsupport::GiveUpModeOverride(); },
                                                       [&] { return load(file); })
                           .value_or(QStringLiteral("the child could not give up its power"));
            else
                said = load(file);
            EXPECT_FALSE(watchdog.Stop()) << "the load waited on the pipe";
        }
        EXPECT_EQ(said, PlainFile::CannotReadMessage(file, row.error));
        // Removes the file, the folder and the loop partner, so the next row starts with nothing
        // at the path.
        QFile::remove(file);
        QDir().rmdir(file);
        QFile::remove(dir.filePath(QStringLiteral("Schleife.EST")));
    }

    // A file that holds no settings.
    {
        QFile foreign(file);
        ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
        foreign.write("[Foreign]\r\nx=1\r\n");
    }
    // A file that was read but holds no settings section still gets the older message.
    EXPECT_EQ(load(file), QStringLiteral("No valid setting found in this file!"));

    // Deleted while held open.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::copy(settings, file));
    // The descriptor is opened before the delete, which keeps the data reachable as
    // /proc/self/fd/N.
    const FileHandle held(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(held.Valid());
    ASSERT_TRUE(QFile::remove(file));
    const QString gone = QStringLiteral("/proc/self/fd/%1").arg(held.Fd());
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        GTEST_SKIP() << "no descriptor folder here: the row of a deleted file did not run";
    EXPECT_EQ(load(gone), QStringLiteral("loaded"));
    QString error;
    // The save through that descriptor path is refused with the reason that the file was deleted.
    EXPECT_FALSE(window->SaveSettingsFile(gone, QStringLiteral("/p/Demo.prj"), &error));
    EXPECT_EQ(error, SaveFile::CannotWriteMessage(gone, QStringLiteral("the file was deleted")));
    Sprachen::SetLanguageIndex(0);
}

// Copying puts on the clipboard a picture the size of the scroll area's viewport.
TEST_F(PanelFilesTest, TheClipboardGetsThePanelPicture)
{
    window->show();
    window->CopyBtnClick();
    const QImage img = QGuiApplication::clipboard()->image();
    EXPECT_EQ(img.size(), window->ScrollBox->viewport()->size());
}

// The record's fields come back as set, and the title also becomes the main page's element name.
TEST_F(PanelFilesTest, WindowRecordThroughTheWindow)
{
    TFrontPanelWindowRecord r = window->Record();
    r.Title = QStringLiteral("Kessel");
    r.PageNames = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    r.ActivePage = 2;
    r.AutoSave = true;
    r.ToolbarMode = 2;
    window->ApplyRecord(r);
    const TFrontPanelWindowRecord back = window->Record();
    EXPECT_EQ(back.Title, QStringLiteral("Kessel"));
    EXPECT_EQ(back.PageNames, r.PageNames);
    EXPECT_EQ(back.ActivePage, 2);
    EXPECT_TRUE(back.AutoSave);
    EXPECT_EQ(back.ToolbarMode, 2);
    EXPECT_EQ(page->ElementName(), QStringLiteral("Kessel"));
}
