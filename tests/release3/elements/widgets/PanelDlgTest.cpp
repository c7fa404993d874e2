// The front panel window's dialogs of release 3.0: the title line, renaming
// a page and the window's properties, driven on a real window.
#include "DialogDriver30.h"
#include "core/program/MainState.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/Frontpl.h"
#include "release3/elements/widgets/common/ColourSwatch30.h"
#include "release3/elements/widgets/panel/FPTitelDlg.h"
#include "release3/elements/widgets/panel/FplDlg.h"
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

using namespace driver30;

namespace {

class PanelDlgTest : public ElementDialog30Test {
protected:
    void SetUp() override
    {
        ElementDialog30Test::SetUp();
        panel = std::make_unique<TFrontplatte>();
        panel->resize(500, 300);
        panel->SetTitle(QStringLiteral("Anlage"));
        PanelGlobals::FrontPanelColor = Colors::clBtnFace;
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture's own teardown runs. StandAloneMode is a
        // global flag that the title test sets to true, so it is put back here for the tests that
        // follow.
        panel.reset();
        MainState::StandAloneMode = false;
        ElementDialog30Test::TearDown();
    }
    // Writes the given bytes into the temporary folder and returns the full path. The QFile is
    // closed when it goes out of scope, so the bytes are on disk once the caller holds the path. A
    // failed open is only recorded as a test failure, and the path is still returned.
    QString File(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The contents are always a 16x16 red PNG, whatever extension the name carries, because save
    // is given the format "PNG" explicitly.
    QString IconFile(const QString &name)
    {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // The window's record as release 3.0 writes it.
    QByteArray PanelRecord() const
    {
        QByteArray bytes;
        ValueWriter writer(bytes);
        // The record is written with the current write version. The cancel test compares two such
        // byte arrays, so any field changed by a dialog shows up as a difference.
        panel->Record().SaveToStream(writer, Release::WriteVersion());
        return bytes;
    }
    // Lives as long as the fixture, so every file a test writes is removed after that test.
    QTemporaryDir dir;
    std::unique_ptr<TFrontplatte> panel;
};

TEST_F(PanelDlgTest, TheTitleLineTakesAtMostFiftyCharacters)
{
    WhenShown<TFPTitelDlg>([&](TFPTitelDlg &d) {
        EXPECT_EQ(d.Titel->text(), QStringLiteral("Anlage"));
        EXPECT_TRUE(d.HasHelpButton());
        d.Titel->clear();
        // Key clicks go through the edit just as typing does. Sixty characters are typed, and only
        // fifty reach both the title and the window caption.
        QTest::keyClicks(d.Titel, QString(60, QLatin1Char('x')));
        ClickOk(d);
    });
    // EditPanelTitle30 returns 1 when the dialog is left with OK and 2 when it is left any other
    // way.
    EXPECT_EQ(EditPanelTitle30(*panel), 1);
    EXPECT_EQ(panel->Title(), QString(50, QLatin1Char('x')));
    EXPECT_EQ(panel->windowTitle(), QString(50, QLatin1Char('x')));

    // Cancel keeps it. A stand-alone program ships no help: no help button.
    MainState::StandAloneMode = true;
    WhenShown<TFPTitelDlg>([&](TFPTitelDlg &d) {
        EXPECT_FALSE(d.HasHelpButton());
        d.Titel->setText(QStringLiteral("y"));
        // Escape discards the typed "y", so the fifty-character title stays.
        LeaveWithout(d, Leave::Escape);
    });
    EXPECT_EQ(EditPanelTitle30(*panel), 2);
    EXPECT_EQ(panel->Title(), QString(50, QLatin1Char('x')));
}

TEST_F(PanelDlgTest, RenamingAPageChangesOnlyThatTab)
{
    // Adds a second page. Page 1 is then made current, because the rename acts on the current tab.
    panel->NeueFrontplatte1Click();
    const QString first = panel->TabControl1->tabText(0);
    panel->TabControl1->setCurrentIndex(1);
    WhenShown<TFPTitelDlg>([&](TFPTitelDlg &d) {
        d.Titel->setText(QStringLiteral("Pumpen"));
        ClickOk(d);
    });
    EXPECT_EQ(RenamePanelPage30(*panel), 1);
    EXPECT_EQ(panel->TabControl1->tabText(1), QStringLiteral("Pumpen"));
    EXPECT_EQ(panel->TabControl1->tabText(0), first);
    // Renaming a page leaves the window's own title as it was.
    EXPECT_EQ(panel->Title(), QStringLiteral("Anlage"));
}

TEST_F(PanelDlgTest, PropertiesOkSetsTheWindowsOptions)
{
    // The colour that a click on the swatch picks. It should end up in
    // PanelGlobals::FrontPanelColor.
    pickedColour = 0x336699;
    // Named .ico but holds PNG data. The dialog accepts it because the image loads.
    const QString icon = IconFile(QStringLiteral("panel.ico"));
    QString caption;
    WhenShown<TFplDlg>([&](TFplDlg &d) {
        caption = d.windowTitle();
        // Full screen is not offered, and the set-up box is enabled while the window is in edit
        // mode (compare the run-mode test below).
        EXPECT_FALSE(d.cb_FullScreen->isVisible());
        EXPECT_TRUE(d.cb_Setup->isEnabled());
        QTest::mouseClick(d.ColorShape, Qt::LeftButton);
        // Replacing the file chooser lets SpeedButton1 load the icon without opening a file
        // dialog.
        d.ChooseIconFile = [&] { return icon; };
        d.SpeedButton1->click();
        d.cb_AutoSave->setChecked(true);
        d.cb_ToolTitel->setChecked(true);
        d.cb_Hint->setChecked(false);
        d.cb_Open->setChecked(false);
        d.cb_Save->setChecked(false);
        d.cb_HintBtn->setChecked(true);
        d.cb_Print->setChecked(false);
        d.cb_Copy->setChecked(false);
        d.cb_HW->setChecked(true);
        d.cb_skalierbar->setChecked(true);
        d.cb_Help->setChecked(false);
        // Typing a help document's name offers it.
        QTest::keyClicks(d.HelpFileEdit, QStringLiteral("hilfe.pdf"));
        EXPECT_TRUE(d.cb_Help->isChecked());
        ClickOk(d);
    });
    // Opens the properties dialog; the WhenShown handler above drives it.
    panel->SetupBtnClick();
    EXPECT_EQ(caption, QStringLiteral("Anlage"));
    const TFrontPanelWindowRecord &o = panel->Options();
    EXPECT_TRUE(o.AutoSave);
    EXPECT_TRUE(o.ToolTitel);
    EXPECT_FALSE(o.ShowHint);
    // Turning hints off also unchecks the window's hint button.
    EXPECT_FALSE(panel->HintBtn->isChecked());
    EXPECT_FALSE(o.OpenBtn);
    EXPECT_FALSE(o.SaveBtn);
    EXPECT_TRUE(o.HintBtn);
    EXPECT_FALSE(o.PrintBtn);
    EXPECT_FALSE(o.CopyBtn);
    EXPECT_TRUE(o.HWBtn);
    EXPECT_TRUE(o.Skalierbar);
    EXPECT_TRUE(o.HelpBtn);
    EXPECT_EQ(o.HelpFile, QStringLiteral("hilfe.pdf"));
    EXPECT_EQ(o.IconFile, icon);
    EXPECT_EQ(PanelGlobals::FrontPanelColor, 0x336699u);
}

TEST_F(PanelDlgTest, AnIconThatDoesNotLoadKeepsTheOldIconFile)
{
    const QString good = IconFile(QStringLiteral("good.ico"));
    const QString bad = File(QStringLiteral("bad.ico"), "not an icon");
    TFplDlg d(panel.get());
    // A file that loads becomes the icon file and fills Image1.
    d.LoadIconFile(good);
    EXPECT_EQ(d.IconFile(), good);
    EXPECT_FALSE(d.Image1->pixmap().isNull());
    // Content that does not load, and a file that does not exist, both leave the previously loaded
    // file in place.
    d.LoadIconFile(bad);
    EXPECT_EQ(d.IconFile(), good);
    d.LoadIconFile(dir.filePath(QStringLiteral("missing.ico")));
    EXPECT_EQ(d.IconFile(), good);
}

TEST_F(PanelDlgTest, WhileRunningThisDialogCannotBeOfferedAtRunTime)
{
    // In run mode the set-up check box is shown disabled.
    panel->SetRunMode(true);
    bool setupEnabled = true;
    WhenShown<TFplDlg>([&](TFplDlg &d) {
        setupEnabled = d.cb_Setup->isEnabled();
        LeaveWithout(d, Leave::CancelButton);
    });
    EditPanelProperties30(*panel);
    EXPECT_FALSE(setupEnabled);
}

TEST_F(PanelDlgTest, WithoutOkTheWindowKeepsItsOptions)
{
    pickedColour = 0x00FF00;
    // Each way of leaving without OK gets a fresh baseline, so one way cannot hide a change made
    // by another.
    for (Leave how : kLeaveWays) {
        const QByteArray before = PanelRecord();
        const TColor colour = PanelGlobals::FrontPanelColor;
        WhenShown<TFplDlg>([&](TFplDlg &d) {
            QTest::mouseClick(d.ColorShape, Qt::LeftButton);
            d.cb_AutoSave->click();
            d.cb_Print->click();
            d.HelpFileEdit->setText(QStringLiteral("x.pdf"));
            LeaveWithout(d, how);
        });
        EXPECT_EQ(EditPanelProperties30(*panel), 2);
        // The whole record is compared byte for byte. Streaming the way of leaving names the
        // failing case.
        EXPECT_EQ(PanelRecord(), before) << int(how);
        // The picked colour goes to a global, so it is checked separately from the record.
        EXPECT_EQ(PanelGlobals::FrontPanelColor, colour);
    }
}

TEST_F(PanelDlgTest, TheHelpDocumentOpensOnlyWhenItIsAnExistingDocument)
{
    // The run-time help button hands the desktop only an existing document,
    // never a program or a missing file.
    QStringList opened;
    panel->OpenDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    const QString document = File(QStringLiteral("hilfe.pdf"), "%PDF-1.4");
    const QString program = File(QStringLiteral("start.sh"), "#!/bin/sh\n");
    // Owner read and execute only, so the file is a program rather than a document.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    TFrontPanelWindowRecord o = panel->Options();
    o.HelpBtn = true;
    // The order is program, then missing file, then document. Only the last should reach
    // OpenDocument.
    for (const QString &file : {program, dir.filePath(QStringLiteral("missing.pdf")), document}) {
        o.HelpFile = file;
        // Each round applies the options with the next help file, then puts the window into run
        // mode and shows it before clicking the help button.
        panel->ApplyOptions(o, PanelGlobals::FrontPanelColor, false);
        panel->SetRunMode(true);
        panel->show();
        panel->HelpBtnClick();
    }
    EXPECT_EQ(opened, QStringList{document});
}

TEST_F(PanelDlgTest, Screenshots)
{
    panel->NeueFrontplatte1Click();
    ShootInEachLanguage<TFPTitelDlg>(QStringLiteral("panel-title"), [&] { EditPanelTitle30(*panel); });
    ShootInEachLanguage<TFplDlg>(QStringLiteral("panel-properties"), [&] { EditPanelProperties30(*panel); });
}

} // namespace
