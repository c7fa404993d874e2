/*
 * Exercises TProjectFiles, the editor's file commands: save, open, new, save and import of macros,
 * the stand-alone container, the start backup, the modified state and every message shown to the
 * user. FakeHost takes the main window's place. It answers from queued answers and file names, and
 * it records dialogs, questions, infos, errors, the caption and the recent-file captions. It also
 * counts busy-cursor depth so tests can check that each command leaves the cursor balanced. The
 * fixture builds TProjectFiles over its root sheet with an options INI in a temporary folder and
 * points the program and macro folders there. Because saving changes Publics' global project
 * folder, the fixture restores that folder after each test. ScopedReadOnlyFolder makes a folder
 * refuse new files for the failure cases and reports when it cannot.
 */
#include "core/model/ClassRegistry.h"
#include "core/model/GrundBT.h"
#include "core/files/CutShortSave.h"
#include "core/files/IniFile.h"
#include "core/files/SaveNotes.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/stream/ProjectHeader.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/sheet/SheetStream.h"
#include "core/simulation/SimulationControl.h"
#include "core/model/Textlabel.h"
#include "core/stream/ValueStream.h"
#include "support/ScopedSettings.h"
#include "support/SimHarness.h"
#include "support/TestBauteil.h"
#include "core/stream/LiveValues.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <unistd.h>

using testsupport::Bytes;
using testsupport::ScopedLanguageIndex;
using testsupport::FileBytes;

namespace {

// The main window as the file commands see it: scripted answers and file
// names, and a record of what was shown.
class FakeHost : public ProjectFileHost {
public:
    // Each question is recorded as "caption|text". Answers are used front first, and an empty
    // queue answers Cancel, so a command the test did not script never goes on by itself.
    Answer AskYesNoCancel(const QString &caption, const QString &text) override
    {
        questions.append(caption + QLatin1Char('|') + text);
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void ShowInformation(const QString &caption, const QString &text) override { infos.append(caption + QLatin1Char('|') + text); }
    // Only the text is kept, so tests match messages without their caption.
    void ShowError(const QString &caption, const QString &text) override { errors.append(text); }
    QString ChooseSaveFileName(const FileDialog &dialog) override { return Take(dialog); }
    QString ChooseOpenFileName(const FileDialog &dialog) override { return Take(dialog); }
    void SetCaption(const QString &c) override { caption = c; }
    // Adds 1 when the cursor turns busy and takes 1 when it turns back, so a command that restores
    // the cursor on every path leaves 0.
    void SetBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ShowRecentFiles(const QStringList &captions) override { recent = captions; }
    void MacroFolderChanged(const QString &folder) override { macroFolder = folder; }
    QString CurrentSheetCaption() const override { return QStringLiteral("Hauptschaltung"); }

    std::deque<Answer> answers;
    std::deque<QString> fileNames;   // an empty entry cancels the dialog
    std::vector<FileDialog> dialogs;
    QStringList questions;
    QStringList infos;
    QStringList errors;
    QStringList recent;
    QString caption;
    QString macroFolder;
    int busyDepth = 0;

private:
    // Records every dialog before answering, so tests can inspect its folder, filter and
    // extension. Once the queue of names runs out, the answer is an empty name as well.
    QString Take(const FileDialog &dialog)
    {
        dialogs.push_back(dialog);
        if (fileNames.empty())
            return {};
        const QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

// Makes a folder refuse new files for one scope: by its permissions, or for
// a user whom permissions do not stop, by the immutable attribute. Usable()
// is false when neither works here.
class ScopedReadOnlyFolder {
public:
    // The folder's permissions are tried first. Only if a probe file can still be created, as it
    // can for a user whom permissions do not stop, is the immutable attribute set. m_immutable
    // then tells the destructor whether to clear it.
    explicit ScopedReadOnlyFolder(const QString &folder) : m_folder(folder)
    {
        m_permissions = QFile::permissions(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (Refuses())
            return;
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    }
    // The attribute is cleared before the permissions are set back, because an immutable folder
    // also refuses a change of its permissions.
    ~ScopedReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        QFile::setPermissions(m_folder, m_permissions);
    }
    bool Usable() const { return Refuses(); }

private:
    // Probes by creating a file and removing it again, so a folder that accepts files is left as
    // it was.
    bool Refuses() const
    {
        QFile probe(QDir(m_folder).filePath(QStringLiteral("probe.tmp")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            return false;
        }
        return true;
    }
    QString m_folder;
    QFileDevice::Permissions m_permissions;
    bool m_immutable = false;
};

class ProjectFilesTest : public ::testing::Test {
protected:
    // The classes are registered before anything is read from a stream, and the project folder is
    // saved before TProjectFiles can change it.
    void SetUp() override
    {
        testsupport::RegisterCoreClassesOnce();
        m_oldProjectFolder = Publics::ProjectFolder();
        options = std::make_unique<IniFile>(dir.filePath(QStringLiteral("EXPZEN.INI")), false);
        files = std::make_unique<TProjectFiles>(root, host, options.get(), false);
        files->ProgramFolder = dir.path() + QLatin1Char('/');
        files->MacroFolder = dir.path() + QLatin1Char('/');
    }
    void TearDown() override { Publics::SetProjectFolder(m_oldProjectFolder); }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // A gate, a wire, a text and a macro with two pins and a gate inside.
    void BuildProject(TPlatine &sheet)
    {
        simharness::Place<TGrundBT>(sheet, 200, 200);
        sheet.AddSegment(QPoint(100, 800), QPoint(600, 800));
        auto text = MakeBauteil<TText>();
        text->SetText(QStringLiteral("Kühlung €"));
        text->MoveBy(300, 1000);
        sheet.AppendObject(std::move(text));
        TMakro *macro = simharness::PlaceMacro(sheet, 1000, 200, QStringLiteral("Regler"));
        sheet.BindMacroPanel(*macro);
        simharness::PlaceMacroPin(*macro, 100, 100, QStringLiteral("E"));
        simharness::PlaceMacroPin(*macro, 100, 500, QStringLiteral("A"));
        simharness::Place<TGrundBT>(*macro->InnerSheet(), 400, 100);
        sheet.DeselectAll();
    }

    // Returns the first macro in the sheet's object order, or null when the sheet has none.
    TMakro *FirstMacro(TPlatine &sheet) const
    {
        for (const auto &o : sheet.Objects())
            if (auto *m = dynamic_cast<TMakro *>(o.get()))
                return m;
        return nullptr;
    }

    QTemporaryDir dir;
    TPlatine root;
    FakeHost host;
    std::unique_ptr<IniFile> options;
    std::unique_ptr<TProjectFiles> files;

private:
    QString m_oldProjectFolder;
};

} // namespace

// A round trip: the reopened project, read into a fresh sheet and host, must give back the
// version, the panel, the print headline and the macro with its pins. Saving it again must give
// the same bytes, so any field that is read but not written, or written differently, shows up
// here. Saving also sets the caption, the first recent-file entry and Publics' project folder.
TEST_F(ProjectFilesTest, SavedProjectOpensAndSavesToTheSameBytes)
{
    BuildProject(root);
    files->Panel.Window.Title = QStringLiteral("Anlage");
    files->Panel.Window.PageNames.append(QStringLiteral("Seite 2"));
    root.PrintSettings.PrintHeadline = QStringLiteral("Druck");
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    EXPECT_EQ(files->ProjectFileName(), Path("Plant.prj"));
    EXPECT_EQ(host.caption, QStringLiteral("Zentrova Studio 4.0 - [") + Path("Plant.prj") + QLatin1Char(']'));
    EXPECT_EQ(host.recent.value(0), QStringLiteral("&1 ") + Path("Plant.prj"));
    EXPECT_EQ(Publics::ProjectFolder(), dir.path() + QLatin1Char('/'));
    const QByteArray saved = FileBytes(Path("Plant.prj"));
    EXPECT_TRUE(saved.startsWith(Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00})));

    TPlatine other;
    FakeHost otherHost;
    // No options INI is passed: opening a project does not need one.
    TProjectFiles reopened(other, otherHost, nullptr, false);
    ASSERT_TRUE(reopened.OpenProject(Path("Plant.prj"))) << reopened.LastError().toStdString();
    EXPECT_EQ(reopened.FileVersion, 41);
    EXPECT_EQ(reopened.Panel, files->Panel);
    EXPECT_EQ(other.PrintSettings.PrintHeadline, QStringLiteral("Druck"));
    TMakro *macro = FirstMacro(other);
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->MacroName, QStringLiteral("Regler"));
    EXPECT_EQ(macro->PinTotal, 2);
    EXPECT_EQ(macro->Input(0).Name, QStringLiteral("E"));
    // ProjectsFolder becomes the opened file's folder without a trailing slash, whereas Publics'
    // project folder keeps one.
    EXPECT_EQ(reopened.ProjectsFolder, dir.path());
    EXPECT_EQ(otherHost.busyDepth, 0);
    ASSERT_TRUE(reopened.SaveProject(Path("Again.prj")));
    EXPECT_EQ(FileBytes(Path("Again.prj")), saved);
}

// An opened or saved project asks to be saved only once it was edited; a
// new project with objects always asks, and the backup at a start (a plain
// SaveProject) does not count as the user's save.
TEST_F(ProjectFilesTest, AnOpenedOrSavedProjectAsksOnlyAfterAnEdit)
{
    // A new project with objects counts as modified, and a plain SaveProject, as the start backup
    // uses, does not clear that.
    BuildProject(root);
    EXPECT_TRUE(files->IsModified()) << "a new project with objects";
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    EXPECT_TRUE(files->IsModified()) << "a plain write is no save of the user's";

    TPlatine sheet;
    FakeHost h;
    TProjectFiles f(sheet, h, nullptr, false);
    ASSERT_TRUE(f.OpenProject(Path("Plant.prj")));
    EXPECT_FALSE(f.IsModified());
    // Fitting the objects into view changes only the zoom, so the state must stay unmodified.
    sheet.FitObjects(false);
    EXPECT_FALSE(f.IsModified()) << "a zoom is no edit";
    // With nothing changed, AskSaveChanges lets the caller go on without asking.
    EXPECT_TRUE(f.AskSaveChanges());
    EXPECT_TRUE(h.questions.isEmpty());

    auto *gate = simharness::Place<TGrundBT>(sheet, 3000, 3000);
    EXPECT_TRUE(f.IsModified());
    h.answers.push_back(ProjectFileHost::Answer::Cancel);
    // A Cancel answer makes AskSaveChanges return false, so the calling command stops.
    EXPECT_FALSE(f.AskSaveChanges());
    EXPECT_EQ(h.questions.size(), 1);
    sheet.DeselectAll();
    sheet.SetObjectSelected(gate, true);
    // Deleting the added gate makes the project unmodified again. The state therefore comes from a
    // comparison with the saved project, not from a flag set by edits.
    sheet.DeleteSelection();
    EXPECT_FALSE(f.IsModified()) << "the edit taken back";
    FirstMacro(sheet)->MoveBy(100, 0);
    EXPECT_TRUE(f.IsModified()) << "a moved macro";

    ASSERT_TRUE(f.Speichern1Click());
    EXPECT_FALSE(f.IsModified());
    FirstMacro(sheet)->MoveBy(100, 0);
    // A SaveProject to another name, as for a backup, leaves the project modified, whereas the
    // user's Save and Save as clear it.
    ASSERT_TRUE(f.SaveProject(Path("Backup.prj")));
    EXPECT_TRUE(f.IsModified());
    h.fileNames.push_back(Path("Copy.prj"));
    ASSERT_TRUE(f.Speichernals1Click());
    EXPECT_FALSE(f.IsModified());

    // After NewProject the empty sheet is unmodified, and the first part placed counts as an edit.
    f.NewProject();
    EXPECT_FALSE(f.IsModified()) << "empty";
    simharness::Place<TGrundBT>(sheet, 100, 100);
    EXPECT_TRUE(f.IsModified());
}

namespace {

// A part whose record carries a value a run leaves, as a device pin does.
class TLiveValuePart : public testsupport::TTestBauteil {
public:
    // The value is written only while LiveValues::AreLeft() is false, and 0 otherwise. This is
    // what lets a run's values be left out of the record against which the modified state is
    // judged.
    void SaveToStream(ValueWriter &writer) const override
    {
        TTestBauteil::SaveToStream(writer);
        writer.WriteInteger(LiveValues::AreLeft() ? 0 : value);
    }
    int value = 0;
};

} // namespace

// Saved during a run, the file holds the run's values of that moment: what
// the run leaves after the save is no change either; an edit is.
TEST_F(ProjectFilesTest, ASaveDuringARunLeavesTheRunsLaterValuesOut)
{
    // After RunStarting, changes to a run value leave the project unmodified, both before and
    // after a save made during the run, while moving the part counts as an edit.
    BuildProject(root);
    auto *live = simharness::Place<TLiveValuePart>(root, 2000, 2000);
    host.fileNames.push_back(Path("Run.prj"));
    ASSERT_TRUE(files->Speichernals1Click());
    files->RunStarting();
    live->value = 1;
    EXPECT_FALSE(files->IsModified()) << "a value of the run";
    ASSERT_TRUE(files->Speichern1Click());
    live->value = 2;
    EXPECT_FALSE(files->IsModified()) << "a value the run left after the save";
    live->MoveBy(100, 0);
    EXPECT_TRUE(files->IsModified()) << "an edit";
}

// The front panel window's record counts as the project's, apart from what
// the window changes by itself: its place, its size and the page it shows.
TEST_F(ProjectFilesTest, TheWindowRecordCountsButForPlaceSizeAndShownPage)
{
    // Each entry changes one field of the window record and says whether that change makes the
    // project modified.
    struct Change {
        const char *what;
        void (*change)(TFrontPanelWindowRecord &);
        bool counts;
    };
    const Change changes[] = {
        {"title", [](TFrontPanelWindowRecord &r) { r.Title = QStringLiteral("Anlage"); }, true},
        {"page added", [](TFrontPanelWindowRecord &r) { r.PageNames.append(QStringLiteral("Seite 3")); }, true},
        {"page renamed", [](TFrontPanelWindowRecord &r) { r.PageNames[1] = QStringLiteral("Kessel"); }, true},
        {"page deleted", [](TFrontPanelWindowRecord &r) { r.PageNames.removeLast(); }, true},
        {"colour", [](TFrontPanelWindowRecord &r) { r.FrontPanelColor = 0x00102030; }, true},
        {"icon", [](TFrontPanelWindowRecord &r) { r.IconFile = QStringLiteral("anlage.ico"); }, true},
        {"print button", [](TFrontPanelWindowRecord &r) { r.PrintBtn = !r.PrintBtn; }, true},
        {"print headline", [](TFrontPanelWindowRecord &r) { r.Headline = QStringLiteral("Halle"); }, true},
        {"tool bar", [](TFrontPanelWindowRecord &r) { r.ToolbarMode = 1; }, true},
        {"place", [](TFrontPanelWindowRecord &r) { r.Left += 50; r.Top += 20; }, false},
        {"size", [](TFrontPanelWindowRecord &r) { r.Width += 50; r.Height += 20; }, false},
        {"page shown", [](TFrontPanelWindowRecord &r) { r.ActivePage = 1; }, false},
    };
    BuildProject(root);
    files->Panel.Window.PageNames.append(QStringLiteral("Seite 2"));
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    // Every change starts from a freshly opened copy of the same file, so changes do not pile up,
    // and a Save as afterwards must make the project unmodified again.
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        TPlatine sheet;
        FakeHost h;
        TProjectFiles f(sheet, h, nullptr, false);
        ASSERT_TRUE(f.OpenProject(Path("Plant.prj")));
        EXPECT_FALSE(f.IsModified());
        c.change(f.Panel.Window);
        EXPECT_EQ(f.IsModified(), c.counts);
        // Saved, the project is as saved again.
        h.fileNames.push_back(Path("Changed.prj"));
        ASSERT_TRUE(f.Speichernals1Click());
        EXPECT_FALSE(f.IsModified());
    }
}

TEST_F(ProjectFilesTest, Version3FileWithoutTrailerReadsWithDefaults)
{
    // Header version 3; one wire; the page record without frame; the window
    // record up to its colour; no print trailer anywhere.
    QByteArray wire;
    // The wire's record is written by TSegment itself, so the hand-built file below does not
    // depend on its byte layout.
    ValueWriter wireWriter(wire);
    TSegment segment;
    segment.X1 = 100;
    segment.Y1 = 100;
    segment.X2 = 500;
    segment.Y2 = 100;
    segment.SaveToStream(wireWriter);
    QByteArray bytes = Bytes({0x02, 0x3E, 0xBC, 0x03, 0x00})
                       + Bytes({0x02, 0x01, 0x06, 0x08}) + "TSegment" + wire
                       + Bytes({0x02, 0x00})
                       + Bytes({0x0A, 0x00, 0x14, 0x00, 0x2C, 0x01, 0xC8, 0x00})
                       + Bytes({0x03}) + "Alt" + QByteArray(47, '\0')
                       + Bytes({0x02, 0x01, 0x06, 0x01}) + "P" + Bytes({0x02, 0x00})
                       + Bytes({0x08, 0x08, 0x08, 0x08, 0x08, 0x09, 0x09, 0x06, 0x00, 0x09, 0x08, 0x08, 0x08,
                                0x06, 0x00, 0x08, 0x0F, 0x00, 0x00, 0x80});
    {
        QFile f(Path("Old.prj"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Both values are set before the open to show what the open resets and what it keeps: the
    // print settings fall back to a new sheet's defaults, while ToolbarMode stays.
    root.PrintSettings.PrintHeadline = QStringLiteral("from the project before");
    files->Panel.Window.ToolbarMode = 2;
    ASSERT_TRUE(files->OpenProject(Path("Old.prj"))) << files->LastError().toStdString();
    EXPECT_EQ(files->FileVersion, 3);
    EXPECT_EQ(root.ObjectCount(), 1);
    EXPECT_EQ(root.PrintSettings, TPrintSettings()) << "no trailer: a new sheet's print settings";
    EXPECT_EQ(files->Panel.MainPage, TPanelPageFrame());
    EXPECT_EQ(files->Panel.Window.Title, QStringLiteral("Alt"));
    EXPECT_EQ(files->Panel.Window.Width, 300);
    EXPECT_TRUE(files->Panel.Window.Skalierbar);
    EXPECT_FALSE(files->Panel.Window.InternalBtn);
    EXPECT_EQ(files->Panel.Window.ToolbarMode, 2) << "version 3 does not carry it: the window keeps its own";
}

TEST_F(ProjectFilesTest, YesFollowedByACancelledOrFailedSaveActsAsCancel)
{
    QDir().mkpath(Path("locked"));
    ScopedReadOnlyFolder locked(Path("locked"));
    struct Case {
        const char *what;
        ProjectFileHost::Answer answer;
        QString chosen;          // the Save as dialog's result
        bool goesOn;
    } cases[] = {
        {"Cancel", ProjectFileHost::Answer::Cancel, {}, false},
        {"Yes, Save as cancelled", ProjectFileHost::Answer::Yes, QString(), false},
        {"Yes, save failed", ProjectFileHost::Answer::Yes, Path("locked/Work.prj"), false},
        {"No", ProjectFileHost::Answer::No, {}, true},
        {"Yes, saved", ProjectFileHost::Answer::Yes, Path("Work.prj"), true},
    };
    for (const Case &c : cases) {
        // The failing-save case is skipped where the folder cannot be made to refuse files.
        if (QString(c.what) == "Yes, save failed" && !locked.Usable())
            continue;   // no way to make a folder refuse files here
        TPlatine sheet;
        FakeHost h;
        TProjectFiles f(sheet, h, nullptr, false);
        BuildProject(sheet);
        const int objects = sheet.ObjectCount();
        h.answers.push_back(c.answer);
        // A name is queued even for answers that open no dialog; it is simply left unused.
        h.fileNames.push_back(c.chosen);
        f.DateiNeuBtnClick();
        EXPECT_EQ(h.questions.size(), 1) << c.what;
        // The question is accepted in German or in English, since this test sets no language.
        EXPECT_TRUE(h.questions.value(0).endsWith(QStringLiteral("Möchten Sie die aktuelle Schaltung speichern?")) ||
                    h.questions.value(0).endsWith(QStringLiteral("Save changes?")));
        EXPECT_EQ(sheet.ObjectCount() == 0, c.goesOn) << c.what;
        if (!c.goesOn) {
            EXPECT_EQ(sheet.ObjectCount(), objects) << c.what << ": the work stays";
        }
    }
    // The file was written by the "Yes, saved" case.
    EXPECT_TRUE(QFile::exists(Path("Work.prj")));
}

// A damaged file is read aside first: the project the user had stays, with
// its name, its edits and its folder, whatever part of the file is missing.
TEST_F(ProjectFilesTest, FailedOpenKeepsTheCurrentProject)
{
    // The file is cut after 12 bytes, in the middle and 3 bytes before its end. Each time, the
    // save question comes first and is answered No. The open must then fail with one error and
    // leave the sheet, the macro's inner sheet, the name, the caption, the modified state, the
    // project folder, the recent files and the cursor as they were.
    BuildProject(root);
    ASSERT_TRUE(files->SaveProject(Path("Good.prj")));
    const QByteArray good = FileBytes(Path("Good.prj"));
    // An edit not saved yet.
    simharness::Place<TGrundBT>(root, 100, 1400);
    const int objects = root.ObjectCount();
    const int inner = FirstMacro(root)->InnerSheet()->ObjectCount();
    const QString folder = Publics::ProjectFolder();
    const QString caption = host.caption;
    ScopedLanguageIndex english(1);
    // Cut in the sheet part, in the panel page part and in the window record.
    for (const qsizetype cut : {qsizetype(12), good.size() / 2, good.size() - 3}) {
        SCOPED_TRACE(cut);
        const QByteArray broken = good.left(cut);
        {
            QFile f(Path("Broken.prj"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(broken);
        }
        host.errors.clear();
        // No lets the open go on to read the broken file; it is answered before the file is
        // touched.
        host.answers.push_back(ProjectFileHost::Answer::No);
        EXPECT_FALSE(files->OpenProject(Path("Broken.prj")));
        EXPECT_EQ(host.questions.size(), 1) << "the save question comes first";
        host.questions.clear();
        ASSERT_EQ(host.errors.size(), 1);
        EXPECT_TRUE(host.errors[0].startsWith(QStringLiteral("The file \""))) << host.errors[0].toStdString();
        EXPECT_EQ(root.ObjectCount(), objects);
        ASSERT_NE(FirstMacro(root), nullptr);
        EXPECT_EQ(FirstMacro(root)->InnerSheet()->ObjectCount(), inner);
        EXPECT_EQ(files->ProjectFileName(), Path("Good.prj"));
        EXPECT_EQ(host.caption, caption);
        EXPECT_TRUE(files->IsModified());
        EXPECT_EQ(Publics::ProjectFolder(), folder);
        // The broken file does not enter the recent files: entry 0 stays "Good.prj" and entry 1
        // stays empty.
        EXPECT_EQ(files->RecentFiles.Names()[0], Path("Good.prj"));
        EXPECT_TRUE(files->RecentFiles.Names()[1].isEmpty());
        EXPECT_EQ(host.busyDepth, 0);
    }

    // Save writes the project the user kept, over its own file.
    EXPECT_TRUE(files->Speichern1Click());
    // "Broken.prj" still holds its last cut, which shows that Save wrote the kept project to
    // "Good.prj", its own file. Reopening "Good.prj" then gives back the objects, including the
    // edit that was unsaved before.
    EXPECT_EQ(FileBytes(Path("Broken.prj")), good.left(good.size() - 3));
    ASSERT_TRUE(files->OpenProject(Path("Good.prj")));
    EXPECT_EQ(root.ObjectCount(), objects);

    // A file that cannot be read at all leaves the project as it was too.
    host.errors.clear();
    // A missing file fails the same way, without changing the project.
    EXPECT_FALSE(files->OpenProject(Path("Missing.prj")));
    EXPECT_EQ(root.ObjectCount(), objects);
    EXPECT_EQ(host.errors.size(), 1);
}

// A damaged file or one of another kind: the message leads with a sentence
// the user understands and keeps the reader's words after it; the same for
// a macro file. A file that cannot be read at all keeps its own message.
TEST_F(ProjectFilesTest, DamagedFilesAreNamedAsSuchBeforeTheDetail)
{
    // For each of three bad files and in each of three languages, the error names the file,
    // follows it with the lead sentence, and after "\r\r" carries the reader's detail. A macro
    // import gets the same kind of lead with the reader's own words, while a missing file's
    // message speaks of no damage.
    const struct {
        const char *name;
        QByteArray bytes;
    } files_[] = {
        // The header, then a value whose type tag (105, "i") is no tag.
        {"Tag.prj", Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}) + "int"},
        {"Text.prj", "Hello, this is a letter\n"},
        {"Short.prj", Bytes({0x02, 0x3E})},
    };
    const struct {
        int language;
        const char *lead, *detail;
    } languages[] = {
        {0, "\" ist keine Projektdatei oder ist beschädigt. Sie kann nicht geöffnet werden.\r\rEinzelheiten: ", "Lesefehler"},
        {1, "\" is not a project file or is damaged. It cannot be opened.\r\rDetails: ", "Read error"},
        {2, "\" n'est pas un fichier de projet ou il est endommagé. Il ne peut pas être ouvert.\r\rDétails : ",
         "Erreur de lecture"},
    };
    for (const auto &f : files_) {
        QFile file(Path(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
    }
    for (const auto &l : languages) {
        ScopedLanguageIndex language(l.language);
        for (const auto &f : files_) {
            host.errors.clear();
            EXPECT_FALSE(files->OpenProject(Path(f.name)));
            ASSERT_EQ(host.errors.size(), 1) << f.name;
            const QString text = host.errors[0];
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.name) + QString::fromUtf8(l.lead))) << text.toStdString();
            EXPECT_TRUE(text.section(QStringLiteral("\r\r"), 1).contains(QString::fromUtf8(l.detail)))
                << text.toStdString();
        }
    }
    {
        ScopedLanguageIndex english(1);
        host.errors.clear();
        // The copy has the same bytes as "Tag.prj", so the macro import meets the same bad type
        // tag.
        QFile(Path("Tag.prj")).copy(Path("Tag.mak"));
        EXPECT_EQ(files->ImportMacroFile(Path("Tag.mak"), false, root), nullptr);
        ASSERT_EQ(host.errors.size(), 1);
        EXPECT_TRUE(host.errors[0].contains(QStringLiteral("Tag.mak\" is not a macro file or is damaged.")))
            << host.errors[0].toStdString();
        EXPECT_TRUE(host.errors[0].contains(QStringLiteral("invalid value type 105"))) << host.errors[0].toStdString();
        // Not there at all: no word of damage.
        host.errors.clear();
        EXPECT_FALSE(files->OpenProject(Path("Missing.prj")));
        ASSERT_EQ(host.errors.size(), 1);
        EXPECT_TRUE(host.errors[0].contains(QStringLiteral("cannot be opened:\r"))) << host.errors[0].toStdString();
        EXPECT_FALSE(host.errors[0].contains(QStringLiteral("damaged")));
    }
}

// A file of a later format than the program reads is not damaged: the
// release-3.0 program says that a later version saved it, for a project
// and for a macro, in every language; release 4.0 opens the same file.
TEST_F(ProjectFilesTest, AFileOfALaterVersionIsNotCalledDamaged)
{
    // Release::Scoped sets the edition for its scope: the file is saved under release 4.0.
    // NewProject then empties the sheet, so the later opens ask no save question.
    BuildProject(root);
    {
        const Release::Scoped edition(Release::Release40());
        ASSERT_TRUE(files->SaveProject(Path("Later.prj")));
        files->NewProject();
    }
    ASSERT_TRUE(QFile::copy(Path("Later.prj"), Path("Later.mak")));
    const struct {
        int language;
        const char *project, *macro, *later;
    } languages[] = {
        {0, "Die Datei \"%1\" kann nicht geöffnet werden:\r", "Das Makro \"%1\" kann nicht importiert werden:\r",
         "Die Datei wurde mit einer neueren Programmversion gespeichert (Dateiformat 41)"},
        {1, "The file \"%1\" cannot be opened:\r", "The macro \"%1\" cannot be imported:\r",
         "The file was saved by a later version of the program (file format 41)"},
        {2, "Le fichier \"%1\" ne peut pas être ouvert :\r", "La macro \"%1\" ne peut pas être importée :\r",
         "Le fichier a été enregistré par une version plus récente du programme (format 41)"},
    };
    for (const auto &l : languages) {
        SCOPED_TRACE(l.language);
        ScopedLanguageIndex language(l.language);
        const Release::Scoped edition(Release::Release30());
        host.errors.clear();
        EXPECT_FALSE(files->OpenProject(Path("Later.prj")));
        EXPECT_EQ(files->ImportMacroFile(Path("Later.mak"), false, root), nullptr);
        // One error comes from the open and one from the import, and both must begin with the
        // "later version" sentence, not with a word of damage.
        ASSERT_EQ(host.errors.size(), 2) << host.errors.join(QStringLiteral("|")).toStdString();
        EXPECT_TRUE(host.questions.isEmpty()) << host.questions.join(QStringLiteral("|")).toStdString();
        const QString later = QString::fromUtf8(l.later);
        EXPECT_TRUE(host.errors[0].startsWith(QString::fromUtf8(l.project).arg(Path("Later.prj")) + later))
            << host.errors[0].toStdString();
        EXPECT_TRUE(host.errors[1].startsWith(QString::fromUtf8(l.macro).arg(Path("Later.mak")) + later))
            << host.errors[1].toStdString();
        for (const QString &error : host.errors)
            for (const char *damaged : {"beschädigt", "damaged", "endommagé", "Projektdatei", "project file"})
                EXPECT_FALSE(error.contains(QString::fromUtf8(damaged))) << error.toStdString();
    }
    const Release::Scoped edition(Release::Release40());
    // Back under release 4.0, the same file opens.
    EXPECT_TRUE(files->OpenProject(Path("Later.prj"))) << files->LastError().toStdString();
}

TEST_F(ProjectFilesTest, FailedSaveKeepsTheOldFileAndTheName)
{
    QDir().mkpath(Path("store"));
    BuildProject(root);
    const QString target = Path("store/Plant.prj");
    ASSERT_TRUE(files->SaveProject(target));
    const QByteArray old = FileBytes(target);
    // SetProjectTitle changes the name and caption without saving, so the name kept after the
    // failure is "Other.prj".
    files->SetProjectTitle(Path("Other.prj"));
    simharness::Place<TGrundBT>(root, 3000, 3000);
    {
        ScopedReadOnlyFolder locked(Path("store"));
        // The skip leaves the scope, so the destructor still restores the folder.
        if (!locked.Usable())
            GTEST_SKIP() << "no way to make a folder refuse files here";
        EXPECT_FALSE(files->SaveProject(target));
    }
    EXPECT_EQ(FileBytes(target), old);
    EXPECT_EQ(files->ProjectFileName(), Path("Other.prj"));
    EXPECT_EQ(host.errors.size(), 1);
    EXPECT_EQ(QDir(Path("store")).entryList(QDir::Files), QStringList{QStringLiteral("Plant.prj")}) << "no stray files";
}

TEST_F(ProjectFilesTest, SaveAsMacroWritesTheMacroSheetAndKeepsTheProjectName)
{
    BuildProject(root);
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    const QString caption = host.caption;
    TMakro *macro = FirstMacro(root);
    files->CurrentSheet = macro->InnerSheet();
    QDir().mkpath(Path("Makros"));
    host.fileNames.push_back(Path("Makros/Thermostat Control.mak"));
    ASSERT_TRUE(files->MakroSpeichern1Click());
    EXPECT_EQ(host.dialogs.back().defaultExtension, QStringLiteral("mak"));
    EXPECT_EQ(files->ProjectFileName(), Path("Plant.prj"));
    EXPECT_EQ(host.caption, caption);
    EXPECT_EQ(files->MacroFolder, Path("Makros") + QLatin1Char('/'));
    EXPECT_EQ(host.macroFolder, files->MacroFolder);
    EXPECT_TRUE(files->RecentFiles.Names()[1].isEmpty()) << "a macro file never enters the recent files";

    // Saving the project again still writes the whole project.
    files->CurrentSheet = &root;
    ASSERT_TRUE(files->Speichern1Click());
    // The project file must be larger than the macro file, showing that Save wrote the whole
    // project, not the macro sheet.
    EXPECT_EQ(FileBytes(Path("Plant.prj")).size() > FileBytes(Path("Makros/Thermostat Control.mak")).size(), true);

    // The macro file imports as a macro named after it.
    TPlatine target;
    QByteArray clipboard;
    // The import fills the sheet's clipboard stream (see the placing test below), so the target
    // sheet is given one first.
    target.ClipboardStream = &clipboard;
    FakeHost h;
    TProjectFiles other(target, h, nullptr, false);
    TMakro *imported = other.ImportMacroFile(Path("Makros/Thermostat Control.mak"), false, target);
    ASSERT_NE(imported, nullptr) << other.LastError().toStdString();
    // The macro takes the first word of the file name, "Thermostat", as its name.
    EXPECT_EQ(imported->MacroName, QStringLiteral("Thermostat"));
    EXPECT_EQ(imported->PinTotal, 2);
    EXPECT_EQ(imported->Output(0).Name, QStringLiteral("A"));
    EXPECT_TRUE(imported->IsSelected());
    EXPECT_EQ(imported->InnerSheet()->MacroPinCount(), 2);
    EXPECT_EQ(target.IndexOf(imported) >= 0, true);
}

TEST_F(ProjectFilesTest, SaveAsMacroRefusesWithoutPinsOrWithSeveralPanelPages)
{
    // A sheet without macro pins is refused with an info whose caption carries
    // CurrentSheetCaption. Once a pin is placed, a second front-panel page is refused instead.
    // Neither refusal opens a dialog.
    ScopedLanguageIndex german(0);
    simharness::Place<TGrundBT>(root, 100, 100);
    EXPECT_FALSE(files->MakroSpeichern1Click());
    ASSERT_EQ(host.infos.size(), 1);
    EXPECT_EQ(host.infos[0], QStringLiteral("Als Makro speichern (Hauptschaltung)|"
                                            "Diese Schaltung hat keine Pins für Makros definiert.\r"
                                            "Wechseln Sie evt. in das Innenleben eines Makros\r"
                                            "um dieses zu ändern und zu speichern."));
    simharness::Place<TBTPin>(root, 100, 500);
    files->Panel.Window.PageNames.append(QStringLiteral("Frontplatte 2"));
    EXPECT_FALSE(files->MakroSpeichern1Click());
    ASSERT_EQ(host.infos.size(), 2);
    EXPECT_TRUE(host.infos[1].contains(QStringLiteral("mehr als eine Frontplatte")));
    EXPECT_TRUE(host.dialogs.empty()) << "nothing is offered for saving";
}

TEST_F(ProjectFilesTest, BrokenMacroFileLeavesTheSheetUnchanged)
{
    {
        QFile f(Path("Bad.mak"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00, 0x02, 0x05, 0x06, 0x03}) + "TBT");
    }
    simharness::Place<TGrundBT>(root, 100, 100);
    const int objects = root.ObjectCount();
    // The import fails on the cut-short record and leaves the sheet's objects as they were, with
    // one error.
    EXPECT_EQ(files->ImportMacroFile(Path("Bad.mak"), true, root), nullptr);
    EXPECT_EQ(root.ObjectCount(), objects);
    EXPECT_EQ(host.errors.size(), 1);
}

TEST_F(ProjectFilesTest, StandAloneContainerCarriesTheRandomPrefix)
{
    BuildProject(root);
    files->StandAloneContainer = true;
    ASSERT_TRUE(files->SaveProject(Path("comp.mod")));
    EXPECT_TRUE(files->RecentFiles.Names()[0].isEmpty()) << "comp.mod never enters the recent files";
    files->StandAloneContainer = false;
    const QByteArray bytes = FileBytes(Path("comp.mod"));
    ValueReader reader(bytes);
    for (int i = 0; i < ProjectHeader::kRandomPrefixCount; ++i)
        reader.ReadInteger();
    EXPECT_EQ(bytes.mid(reader.Position(), 5), Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}));

    TPlatine sheet;
    FakeHost h;
    TProjectFiles standAlone(sheet, h, nullptr, true);
    standAlone.StandAloneContainer = true;
    // The same flag on the reading side skips the prefix and reads the objects back.
    ASSERT_TRUE(standAlone.OpenProject(Path("comp.mod"))) << standAlone.LastError().toStdString();
    EXPECT_EQ(sheet.ObjectCount(), root.ObjectCount());

    TPlatine plain;
    TProjectFiles editor(plain, h, nullptr, true);
    // With true as the last constructor argument, the failure reaches no host error; only
    // LastError carries it.
    EXPECT_FALSE(editor.OpenProject(Path("comp.mod"))) << "without the flag the prefix is taken for the header";
    EXPECT_TRUE(h.errors.isEmpty()) << "a stand-alone program ends without a message of its own";
    EXPECT_FALSE(editor.LastError().isEmpty());
}

TEST_F(ProjectFilesTest, BackupSaveKeepsTitleAndProjectFolder)
{
    BuildProject(root);
    QDir().mkpath(Path("work"));
    ASSERT_TRUE(files->SaveProject(Path("work/Plant.prj")));
    const QString caption = host.caption;
    // What the start of a run does in the editor.
    const QString name = files->ProjectFileName();
    ASSERT_TRUE(files->SaveStartBackup(TSimulationControl::BackupFileName(files->ProgramFolder)));
    files->SetProjectTitle(name);
    EXPECT_EQ(host.caption, caption);
    EXPECT_EQ(Publics::ProjectFolder(), Path("work") + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(Path("Backup.prj")));
    EXPECT_EQ(files->RecentFiles.Names()[0], Path("Backup.prj"));
}

// A start backup that cannot be written ("Backup.prj" a folder) says so in
// each language, with the save's reason: it is the backup that failed, not
// the user's project, whose file stays as it was.
TEST_F(ProjectFilesTest, AStartBackupThatCannotBeWrittenSaysSoNotThatTheProjectWasNotSaved)
{
    // Making the backup path a folder makes the save fail. In each language, the message leads
    // with the backup sentence, includes the save's own reason naming "Backup.prj" and is also
    // what LastError returns. The project file and its name stay unchanged.
    BuildProject(root);
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    const QByteArray project = FileBytes(Path("Plant.prj"));
    const QString backup = TSimulationControl::BackupFileName(files->ProgramFolder);
    ASSERT_TRUE(QDir().mkpath(backup));
    const struct {
        uint8_t language;
        const char *says;
        const char *notSays;
    } cases[] = {
        {0, "Die Sicherung beim Start konnte nicht geschrieben werden:\r", "Das Projekt wurde nicht gespeichert"},
        {1, "The start backup could not be written:\r", "The project was not saved"},
        {2, "La sauvegarde du démarrage n'a pas pu être écrite :\r", "Le projet n'a pas été sauvegardé"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.language));
        const ScopedLanguageIndex language(c.language);
        host.errors.clear();
        EXPECT_FALSE(files->SaveStartBackup(backup));
        ASSERT_EQ(host.errors.size(), 1);
        const QString told = host.errors[0];
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.says))) << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8(c.notSays))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Backup.prj"))) << "the save's reason names the file: " << told.toStdString();
        EXPECT_EQ(files->LastError(), told);
    }
    EXPECT_TRUE(QFileInfo(backup).isDir());
    EXPECT_EQ(FileBytes(Path("Plant.prj")), project);
    EXPECT_EQ(files->ProjectFileName(), Path("Plant.prj"));
}

TEST_F(ProjectFilesTest, NewProjectEmptiesSheetAndPanel)
{
    ScopedLanguageIndex english(1);
    BuildProject(root);
    files->SetProjectTitle(Path("Plant.prj"));
    files->Panel.Window.PageNames = {QStringLiteral("a"), QStringLiteral("b")};
    files->Panel.Window.AutoSave = false;
    files->Panel.MainPage.BorderWidth = 3;
    files->NewProject();
    EXPECT_EQ(root.ObjectCount(), 0);
    EXPECT_TRUE(files->ProjectFileName().isEmpty());
    EXPECT_EQ(host.caption, QStringLiteral("Zentrova Studio 4.0"));
    EXPECT_EQ(files->Panel.Window.PageNames, QStringList{QStringLiteral("Front panel 1")});
    EXPECT_EQ(files->Panel.Window.Title, QStringLiteral("Front panel"));
    EXPECT_TRUE(files->Panel.Window.AutoSave);
    EXPECT_EQ(files->Panel.MainPage, TPanelPageFrame());
    EXPECT_TRUE(files->AskSaveChanges()) << "an empty project needs no question";
    EXPECT_TRUE(host.questions.isEmpty());

    // After NewProject, the file menu offers Save but not Print.
    const TProjectFiles::FileMenuState menu = files->Datei1Click();
    EXPECT_FALSE(menu.printEnabled);
    EXPECT_TRUE(menu.saveEnabled);
}

TEST_F(ProjectFilesTest, OpenDialogsStartInTheirFolders)
{
    ScopedLanguageIndex french(2);
    files->ProjectsFolder = Path("p");
    EXPECT_FALSE(files->ffnen2Click());
    EXPECT_FALSE(files->Beispiele1Click());
    EXPECT_EQ(files->Makroimportieren1Click(), nullptr);
    ASSERT_EQ(host.dialogs.size(), 3u);
    EXPECT_EQ(host.dialogs[0].initialFolder, Path("p"));
    EXPECT_EQ(host.dialogs[0].filter, QStringLiteral("Projet|*.prj|Macro|*.mak"));
    EXPECT_EQ(host.dialogs[0].filterIndex, 1);
    EXPECT_EQ(host.dialogs[1].initialFolder, dir.path() + QStringLiteral("/Exemples"));
    EXPECT_EQ(host.dialogs[2].filterIndex, 2);
    EXPECT_EQ(host.dialogs[2].defaultExtension, QStringLiteral("mak"));
    EXPECT_EQ(host.dialogs[2].initialFolder, files->MacroFolder);
}

TEST_F(ProjectFilesTest, LibraryFileHoldsHeaderAndObjectsWithoutElementParts)
{
    simharness::Place<TGrundBT>(root, 100, 100);
    simharness::Place<TGrundBT>(root, 500, 100);
    QByteArray sheetPart;
    ValueWriter writer(sheetPart);
    root.WriteObjects(writer, false, StreamKind::File);

    const QByteArray library = ProjectFile::WriteLibrary(root, 41);
    EXPECT_TRUE(library.startsWith(Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00}))) << "no prefix";
    EXPECT_EQ(library.size(), ProjectHeader::kSize + sheetPart.size() - 2) << "one element Boolean less per component";
    EXPECT_FALSE(root.WithoutElements);
    ValueReader reader(library);
    EXPECT_EQ(ReadLibraryHeader(reader), 41);
}

TEST_F(ProjectFilesTest, ImportedMacroHangsAtThePointerForPlacing)
{
    BuildProject(root);
    files->CurrentSheet = FirstMacro(root)->InnerSheet();
    host.fileNames.push_back(Path("Pumpe.mak"));
    ASSERT_TRUE(files->MakroSpeichern1Click());

    TPlatine target;
    QByteArray clipboard;
    target.ClipboardStream = &clipboard;
    FakeHost h;
    TProjectFiles other(target, h, nullptr, false);
    other.CurrentSheet = &target;
    h.fileNames.push_back(Path("Pumpe.mak"));
    TMakro *placed = other.Makroimportieren1Click();
    ASSERT_NE(placed, nullptr) << other.LastError().toStdString();
    EXPECT_EQ(placed->MacroName, QStringLiteral("Pumpe"));
    EXPECT_EQ(target.Mode, TPlatine::ModePlace);
    EXPECT_TRUE(placed->IsSelected());
    EXPECT_FALSE(clipboard.isEmpty());
}

// A copy that a cut-short save left beside a project or macro file: the
// save and the open of the project and the import of the macro go through
// and tell where the copy lies; a damaged file's message tells it too.
// Without a copy nothing is told.
TEST_F(ProjectFilesTest, ACopyACutShortSaveLeftIsToldBySaveOpenAndImport)
{
    BuildProject(root);
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    files->CurrentSheet = FirstMacro(root)->InnerSheet();
    host.fileNames.push_back(Path("Pumpe.mak"));
    ASSERT_TRUE(files->MakroSpeichern1Click());
    files->CurrentSheet = &root;
    ASSERT_TRUE(host.infos.isEmpty()) << host.infos.join(QLatin1Char('\n')).toStdString();
    {
        QFile bad(Path("Bad.mak"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(Bytes({0x02, 0x3E, 0xBC, 0x29, 0x00, 0x02, 0x05, 0x06, 0x03}) + "TBT");
    }
    for (const char *name : {"Plant.prj", "Pumpe.mak", "Bad.mak"}) {
        QFile copy(Path(QStringLiteral(".%1.backup-Ab12Cd").arg(QLatin1String(name))));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    // Builds the info expected for an open: the host's caption prefix, "|", then CutShortSave's
    // open note for that file.
    const auto told = [this](const char *name) {
        return QStringLiteral("Zentrova|") + CutShortSave::OpenNote(Path(QLatin1String(name)));
    };
    EXPECT_TRUE(told("Plant.prj").contains(Path(QStringLiteral(".Plant.prj.backup-Ab12Cd"))));

    // Once a copy lies beside it, the save of the project shows one info holding SaveNote with the
    // copies found.
    ASSERT_TRUE(files->SaveProject(Path("Plant.prj")));
    ASSERT_EQ(host.infos.size(), 1);
    // A project's opens tell it too, and its save's note says so.
    EXPECT_EQ(host.infos[0], QStringLiteral("Zentrova|") +
                                 CutShortSave::SaveNote(Path("Plant.prj"), CutShortSave::CopiesBeside(Path("Plant.prj")),
                                                        CutShortSave::Told::OnSaveAndOpen));
    ASSERT_EQ(CutShortSave::CopiesBeside(Path("Plant.prj")).size(), 1u);
    EXPECT_EQ(CutShortSave::CopiesBeside(Path("Plant.prj")).front().path, Path(".Plant.prj.backup-Ab12Cd"));

    TPlatine other;
    FakeHost otherHost;
    TProjectFiles reopened(other, otherHost, nullptr, false);
    ASSERT_TRUE(reopened.OpenProject(Path("Plant.prj"))) << reopened.LastError().toStdString();
    // Opening the project in a new host tells the copy by its open note, and the macro import adds
    // its own note after that.
    EXPECT_EQ(otherHost.infos, QStringList{told("Plant.prj")});

    reopened.CurrentSheet = &other;
    ASSERT_NE(reopened.ImportMacroFile(Path("Pumpe.mak"), false, other), nullptr);
    EXPECT_EQ(otherHost.infos, QStringList({told("Plant.prj"), told("Pumpe.mak")}));

    EXPECT_EQ(reopened.ImportMacroFile(Path("Bad.mak"), false, other), nullptr);
    ASSERT_EQ(otherHost.errors.size(), 1);
    // A damaged macro's error ends with the open note after a blank line, and no copy is removed
    // by any of these steps.
    EXPECT_TRUE(otherHost.errors[0].endsWith(QStringLiteral("\r\r") + CutShortSave::OpenNote(Path("Bad.mak"))))
        << otherHost.errors[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".*.backup-Ab12Cd")}, QDir::Files | QDir::Hidden).size(), 3)
        << "the copies stay";
}

// The stand-alone container ("comp.mod") written beside a copy a cut-short
// save left: a caller that takes the note gets it, and nothing else tells
// it; a caller that does not take it has it told (SaveNotes), once. The
// project's own window shows nothing either way.
TEST_F(ProjectFilesTest, TheContainerTellsACopyACutShortSaveLeft)
{
    // The first WriteContainer has no copy beside it. Afterwards, a caller passing a note pointer
    // gets the note and the SaveNotes teller stays silent. A caller passing none has the teller
    // called exactly once with the same text. The host shows nothing in either case.
    BuildProject(root);
    const QString container = Path(QStringLiteral("comp.mod"));
    QString error;
    ASSERT_TRUE(files->WriteContainer(container, &error)) << error.toStdString();
    const QString copy = Path(QStringLiteral(".comp.mod.backup-Ab12Cd"));
    {
        QFile left(copy);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    QStringList told;
    SaveNotes::SetTeller([&told](const QString &note) { told << note; });
    QString note;
    const bool taken = files->WriteContainer(container, &error, &note);
    const QStringList toldWhenTaken = told;
    const bool dropped = files->WriteContainer(container, &error);
    SaveNotes::SetTeller({});
    ASSERT_TRUE(taken && dropped) << error.toStdString();
    EXPECT_TRUE(note.contains(copy)) << note.toStdString();
    EXPECT_EQ(toldWhenTaken, QStringList());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(), note);
    EXPECT_TRUE(host.infos.isEmpty()) << host.infos.join(QLatin1Char('\n')).toStdString();
}

// A built program opens its "comp.mod" at its start and saves it back at
// its close: beside a copy a cut-short save left, both tell where the copy
// lies, as the editor's open and save of a project do.
TEST_F(ProjectFilesTest, ABuiltProgramTellsACopyBesideItsContainerAtOpenAndSave)
{
    // Opened as a built program, with stand-alone flags on both sides, the container tells the
    // copy by the open note, and saving it back adds the save note. No error is shown.
    BuildProject(root);
    const QString container = Path(QStringLiteral("comp.mod"));
    QString error;
    ASSERT_TRUE(files->WriteContainer(container, &error)) << error.toStdString();
    {
        QFile left(Path(QStringLiteral(".comp.mod.backup-Ab12Cd")));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    TPlatine sheet;
    FakeHost programHost;
    TProjectFiles program(sheet, programHost, nullptr, true);
    program.StandAloneContainer = true;
    ASSERT_TRUE(program.OpenProject(container)) << program.LastError().toStdString();
    EXPECT_EQ(programHost.infos, QStringList{QStringLiteral("Zentrova|") + CutShortSave::OpenNote(container)});
    ASSERT_TRUE(program.SaveProject(container)) << program.LastError().toStdString();
    ASSERT_EQ(programHost.infos.size(), 2);
    EXPECT_EQ(programHost.infos[1],
              QStringLiteral("Zentrova|") + CutShortSave::SaveNote(container, CutShortSave::CopiesBeside(container),
                                                                   CutShortSave::Told::OnSaveAndOpen));
    EXPECT_TRUE(programHost.errors.isEmpty()) << programHost.errors.join(QLatin1Char('\n')).toStdString();
}
