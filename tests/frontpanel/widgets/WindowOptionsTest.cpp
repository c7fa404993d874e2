// Options of the window, its properties dialog, the frame dialog, the help
// document, nested pages and the close rules.
#include "support/PanelTestSupport.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/Dlg_Panel.h"
#include "frontpanel/widgets/FP_Decorations.h"
#include "frontpanel/widgets/Frontpl.h"
#include "support/ScriptedPropertyDialog.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTabBar>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own unshown window of 500 by 300, with the element classes registered, the
// translations built and language index 0 set, so that the German row names passed to Translate
// match.
class WindowOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        window = std::make_unique<TFrontplatte>();
        window->resize(500, 300);
    }
    std::unique_ptr<TFrontplatte> window;
};

// Lists the visible tool buttons in a fixed order, so the expected lists in the tests must follow
// that same order.
QStringList Buttons(const TFrontplatte &w)
{
    QStringList shown;
    for (const char *name : {"OpenBtn", "SaveBtn", "PrintBtn", "CopyBtn", "InternalBtn", "HWBtn", "DlgBtn", "HintBtn", "HelpBtn"})
        if (w.ToolButtonVisible(QString::fromLatin1(name)))
            shown << QString::fromLatin1(name);
    return shown;
}

} // namespace

// The record switches off Open, Save, Hint, Copy, Dlg, Help, HW and Internal and switches on
// Print. Edit mode still shows the six configuration buttons but leaves out Open, Save and Hint.
// Run mode shows only the buttons that the record switches on.
TEST_F(WindowOptionsTest, EditModeShowsTheConfigurationButtonsRunModeOnlyTheChosenOnes)
{
    TFrontPanelWindowRecord r = window->Record();
    r.OpenBtn = r.SaveBtn = r.HintBtn = false;
    r.PrintBtn = true;
    r.CopyBtn = r.DlgBtn = r.HelpBtn = r.HWBtn = r.InternalBtn = false;
    window->ApplyRecord(r);
    EXPECT_EQ(Buttons(*window), (QStringList{"PrintBtn", "CopyBtn", "InternalBtn", "HWBtn", "DlgBtn", "HelpBtn"}));
    window->SetRunMode(true);
    EXPECT_EQ(Buttons(*window), QStringList{"PrintBtn"});
    r.OpenBtn = r.HintBtn = true;
    window->ApplyRecord(r);
    EXPECT_EQ(Buttons(*window), (QStringList{"OpenBtn", "PrintBtn", "HintBtn"}));
    // F8 toggles the hints while running.
    const bool before = window->Record().ShowHint;
    // Key code 0x77 is F8. The test only checks that the value flips, whatever it was before.
    window->FormKeyDown(0x77, 0);
    EXPECT_NE(window->Record().ShowHint, before);
}

// Sets the stored place to 70,50 with a size of 640 by 300, which the window must take back after
// full-screen running.
TEST_F(WindowOptionsTest, FullScreenWhileRunningHasNoFrameAndEditModeGetsItBack)
{
    TFrontPanelWindowRecord r = window->Record();
    r.Skalierbar = true;
    r.Left = 70;
    r.Top = 50;
    r.Width = 640;
    r.Height = 300;
    window->ApplyRecord(r);
    window->show();
    QApplication::processEvents();
    // FullScreen is set before the run starts. In run mode the window is maximised, with no frame
    // and no min/max buttons.
    window->FullScreen = true;
    window->SetRunMode(true);
    QApplication::processEvents();
    EXPECT_TRUE(window->ChooseBorderStyle() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->ChooseBorderStyle() & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(window->isMaximized());
    window->SetRunMode(false);
    QApplication::processEvents();
    EXPECT_FALSE(window->ChooseBorderStyle() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->ChooseBorderStyle() & Qt::WindowMinMaxButtonsHint);
    // Back in its stored place, not maximised.
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->geometry(), QRect(70, 50, 640, 300));
}

// The scripted dialog fills in five rows, found by their translated names, and confirms with OK.
// One dialog then sets the title, the window caption, the first tab's name, the toolbar mode,
// auto-save, full screen and the main page's element name.
TEST_F(WindowOptionsTest, PropertiesDialogTakesItsRowsOverOnOk)
{
    ScopedScriptedPropertyDialog user;
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Titel")))).Text = QStringLiteral("Kessel");
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Name")))).Text = QStringLiteral("Haupt");
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Werkzeugleiste")))).Number = 2;
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Letzte Einstellung merken")))).Checked = true;
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Vollbild")))).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    window->SetupBtnClick();
    EXPECT_EQ(user.LastHelpContext, 5400);
    EXPECT_EQ(user.LastCaption, QStringLiteral("Frontplatte"));
    EXPECT_EQ(window->Title(), QStringLiteral("Kessel"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kessel"));
    EXPECT_EQ(window->TabText(0), QStringLiteral("Haupt"));
    EXPECT_EQ(window->Record().ToolbarMode, 2);
    EXPECT_TRUE(window->Record().AutoSave);
    EXPECT_TRUE(window->FullScreen);
    EXPECT_EQ(window->MainDesign()->ElementName(), QStringLiteral("Kessel"));

    // Cancel changes nothing; while running the row of the panel button is absent.
    const QString config = Translator::Translate(QStringLiteral("Konfiguration")) + QStringLiteral(": ") +
                           Translator::Translate(QStringLiteral("Frontplatte"));
    // This script never calls Choose, so the dialog ends without OK and the title stays "Kessel".
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Titel")))).Text = QStringLiteral("X");
    };
    window->SetRunMode(true);
    window->SetupBtnClick();
    EXPECT_EQ(window->Title(), QStringLiteral("Kessel"));
    bool hasPanelRow = false;
    // LastRows holds the rows of the dialog opened last, here the one opened in run mode.
    for (const TPropRow &row : user.LastRows)
        hasPanelRow = hasPanelRow || row.Name == config;
    EXPECT_FALSE(hasPanelRow);
}

// TPanelDlg is one shared instance, and Runner takes the place of exec(). A result of 2 leaves the
// element as it was, and a result of 1 applies the controls.
TEST_F(WindowOptionsTest, FrameDialogAppliesOnOkAndCancelKeepsEverything)
{
    TFP_Element *e = window->MainDesign()->AddElement(QStringLiteral("TFlaeche"));
    TPanelDlg &dlg = TPanelDlg::Shared();
    const QString caption = dlg.windowTitle();
    dlg.Runner = [](TPanelDlg &d) {
        d.cb_Outer->setCurrentIndex(2);
        d.se_Border->setValue(2);
        d.se_Bevel->setValue(3);
        return 2;
    };
    e->EditFrame();
    EXPECT_EQ(e->BevelOuter, 0);
    EXPECT_EQ(dlg.windowTitle(), caption);
    dlg.Runner = [](TPanelDlg &d) {
        d.cb_Outer->setCurrentIndex(2);
        d.se_Border->setValue(2);
        d.se_Bevel->setValue(3);
        d.cb_Transparent->setChecked(true);
        return 1;
    };
    e->EditFrame();
    EXPECT_EQ(e->BevelOuter, 2);
    // The inset of 5 is the border of 2 plus the bevel of 3 set in the dialog.
    EXPECT_EQ(e->FrameInset(), 5);
    EXPECT_TRUE(e->GetBisteTransparent());
    // The dialog outlives this test, so Runner is put back to a real exec() for later users.
    dlg.Runner = [](TPanelDlg &d) { return d.exec(); };
}

// Writes two one-byte files and swaps OpenDocument for a recorder. A shell script given as the
// help file is not opened, but a PDF is, here through F1 (0x70).
TEST_F(WindowOptionsTest, TheHelpDocumentOpensOnlyWhenItIsADocument)
{
    QTemporaryDir dir;
    for (const char *name : {"hilfe.pdf", "start.sh"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    QStringList opened;
    window->OpenDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    TFrontPanelWindowRecord r = window->Record();
    r.HelpBtn = true;
    r.HelpFile = dir.filePath(QStringLiteral("start.sh"));
    window->ApplyRecord(r);
    window->SetRunMode(true);
    window->HelpBtnClick();
    EXPECT_TRUE(opened.isEmpty());
    r.HelpFile = dir.filePath(QStringLiteral("hilfe.pdf"));
    window->ApplyRecord(r);
    window->FormKeyDown(0x70, 0); // F1
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("hilfe.pdf"))});
}

// A page added as an element of the main page is shown in place of the main page. The caption
// becomes the page name in capitals and the tab bar is hidden. Showing the main page again puts
// the nested page back in its parent at its old geometry.
TEST_F(WindowOptionsTest, ANestedPageShowsInsteadOfTheMainPageAndGoesBack)
{
    TDesign *main = window->MainDesign();
    window->NeueFrontplatte1Click();
    window->SelectTab(1);
    auto *nested = static_cast<TDesign *>(main->AddElement(QStringLiteral("TDesign")));
    nested->SetElementName(QStringLiteral("Makro 1: Pumpe"));
    nested->AddElement(QStringLiteral("TBeschriftung"));
    nested->setGeometry(40, 40, 120, 80);
    window->SelectTab(0);
    window->show();
    window->ShowDesign(nested);
    EXPECT_EQ(window->ShownDesign(), nested);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("MAKRO 1: PUMPE"));
    EXPECT_EQ(window->TabControl1->currentIndex(), 1);
    EXPECT_FALSE(window->TabControl1->isVisible());
    window->ShowDesign(main);
    EXPECT_EQ(nested->parentWidget(), main);
    EXPECT_EQ(nested->geometry(), QRect(40, 40, 120, 80));
    EXPECT_TRUE(window->TabControl1->isVisible());
}

// During a run, close() is refused and calls OnStopRequest once, so the window stays visible. In
// edit mode, close() succeeds and hides the window.
TEST_F(WindowOptionsTest, ClosingDuringARunStopsInsteadAndInEditModeHides)
{
    int stops = 0;
    window->OnStopRequest = [&] { ++stops; };
    window->show();
    window->SetRunMode(true);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(window->isVisible());
    window->SetRunMode(false);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowOptionsTest, DecorationDialogsKeepTheirRules)
{
    TDesign *page = window->MainDesign();
    ScopedScriptedPropertyDialog user;
    // A scale turned from "up" to "left" swaps its width and height.
    auto *scale = static_cast<TSkale *>(page->AddElement(QStringLiteral("TSkale")));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Orientierung")))).Number = 1;
        dlg.Choose(PropertyDialog::mrOK);
    };
    scale->EditProperties();
    EXPECT_EQ(scale->size(), QSize(30, 200));
    EXPECT_EQ(user.LastCaption, Translator::Translate(QStringLiteral("Skale")));
    // A frame dialog closed with Cancel leaves shape and style.
    auto *frame = static_cast<TRahmen *>(page->AddElement(QStringLiteral("TRahmen")));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Stil")))).Number = 4;
    };
    // This script never calls Choose, so setting the style row to 4 leaves Shape at 0.
    frame->EditProperties();
    EXPECT_EQ(frame->Shape, 0);
    // A picture 1:1 with a border of 2 takes the picture's size + 4.
    QTemporaryDir dir;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("bild.bmp"));
    ASSERT_TRUE(picture.save(file));
    // The border is set before the dialog so that the 1:1 size adds 2 on each side: 200x100
    // becomes 204x104.
    auto *logo = static_cast<TLogo *>(page->AddElement(QStringLiteral("TLogo")));
    logo->BorderWidth = 2;
    user.OnShow = [file](ScriptedPropertyDialog &dlg) {
        dlg.Value(dlg.FindRow(QStringLiteral("Bitmap"))).Text = file;
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Grösse")) + QStringLiteral(" 1:1"))).Checked = true;
        dlg.Choose(PropertyDialog::mrOK);
    };
    logo->EditProperties();
    EXPECT_EQ(logo->size(), QSize(204, 104));
    // The shape's pen is at most 20 wide; "Kreis" is kind 5.
    auto *shape = static_cast<TFlaeche *>(page->AddElement(QStringLiteral("TFlaeche")));
    user.OnShow = [](ScriptedPropertyDialog &dlg) {
        const int pen = dlg.FindRow(Translator::Translate(QStringLiteral("Stiftbreite")));
        EXPECT_EQ(dlg.Row(pen).Maximum, 20);
        dlg.Value(dlg.FindRow(Translator::Translate(QStringLiteral("Stil")))).Number = 0;
        dlg.Choose(PropertyDialog::mrOK);
    };
    shape->EditProperties();
    // Style row 0 gives ShapeKind 5, so the row index and the stored kind are not the same number.
    EXPECT_EQ(shape->ShapeKind, 5);
    // No dialog row reads "???": every row name is in the dictionary.
    for (const TPropRow &row : user.LastRows)
        EXPECT_FALSE(row.Name.contains(QStringLiteral("???"))) << row.Name.toStdString();
}

// With two elements selected, the handle of a's frame is not sizeable. A drag of 32 pixels from
// its lower right corner moves both elements instead: a goes from 32 to 64 and b from 160 to 192,
// and a's size stays the same.
TEST_F(WindowOptionsTest, WithTwoSelectedTheHandlesDoNothingAndAPressMovesBoth)
{
    TDesign *page = window->MainDesign();
    window->show();
    TFP_Element *a = page->AddElement(QStringLiteral("TFlaeche"));
    TFP_Element *b = page->AddElement(QStringLiteral("TFlaeche"));
    a->move(32, 32);
    b->move(160, 32);
    page->SelectElement(0);
    page->SelectElement(1);
    TSizer *frame = page->FrameOf(a);
    EXPECT_FALSE(frame->Sizeable());
    const QSize before = a->size();
    const QPoint handle(frame->width() - 3, frame->height() - 3);
    mouse::Drag(frame, handle, handle + QPoint(32, 0));
    page->Deselect(-1);
    EXPECT_EQ(a->size(), before);
    EXPECT_EQ(a->pos(), QPoint(64, 32));
    EXPECT_EQ(b->pos(), QPoint(192, 32));
}

// A PNG saved under an .ico name loads and its path is kept. A path that does not exist clears
// IconFile instead of keeping the name.
TEST_F(WindowOptionsTest, AnIconThatDoesNotLoadLeavesNoName)
{
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QString icon = dir.filePath(QStringLiteral("anlage.ico"));
    ASSERT_TRUE(picture.save(icon, "PNG"));
    window->SetIconFile(icon);
    EXPECT_EQ(window->Record().IconFile, icon);
    window->SetIconFile(dir.filePath(QStringLiteral("missing.ico")));
    EXPECT_TRUE(window->Record().IconFile.isEmpty());
}

// Mode 1 opens the panel to 25 when the pointer is near the top (y 3) and shrinks it to 2 when the
// pointer is far below (y 150). Mode 2 stays at 2 even near the top while running. Mode 0 stays at
// 25 even with the pointer far away.
TEST_F(WindowOptionsTest, ToolBarModesOpenAutomaticAndClosed)
{
    window->show();
    TFrontPanelWindowRecord r = window->Record();
    r.ToolbarMode = 1;
    window->ApplyRecord(r);
    window->ToolbarTick(QPoint(100, 150));
    EXPECT_EQ(window->NewToolPanel->height(), 2);
    window->ToolbarTick(QPoint(100, 3));
    EXPECT_EQ(window->NewToolPanel->height(), 25);
    r.ToolbarMode = 2;
    window->ApplyRecord(r);
    window->SetRunMode(true);
    window->ToolbarTick(QPoint(100, 3));
    EXPECT_EQ(window->NewToolPanel->height(), 2);
    r.ToolbarMode = 0;
    window->ApplyRecord(r);
    window->ToolbarTick(QPoint(100, 150));
    EXPECT_EQ(window->NewToolPanel->height(), 25);
}

// ZoomFactorOf maps 100 to 1.0, 0 to 10 and 200 to 0.1. With centring on, the dragged preview
// offset of 999 is ignored.
TEST_F(WindowOptionsTest, ZoomAndCentringOfThePrintout)
{
    EXPECT_DOUBLE_EQ(TFrontplatte::ZoomFactorOf(100), 1.0);
    EXPECT_DOUBLE_EQ(TFrontplatte::ZoomFactorOf(0), 10.0);
    EXPECT_NEAR(TFrontplatte::ZoomFactorOf(200), 0.1, 1e-12);
    window->show();
    TFrontPanelWindowRecord r = window->Record();
    r.CentreOnPage = true;
    r.PreviewOffsetX = 999;
    window->ApplyRecord(r);
    const QImage picture = window->PanelPicture();
    QImage box(picture.width() * 4, picture.height() * 2, QImage::Format_RGB32);
    QPainter p(&box);
    // The box is 4 picture widths by 2 heights, so the height limits the fit to 2. That leaves 2
    // widths free across, half of it 1 width in box pixels, which is half a width in picture
    // pixels.
    window->DrawPrintout(p, box.size(), true);
    p.end();
    // Centred: the page fit is 2, the picture's offset half the free room
    // in picture pixels, whatever was dragged.
    const TFrontPanelWindowRecord back = window->Record();
    EXPECT_NEAR(back.PictureOffsetX, picture.width() / 2.0, 1.0);
    EXPECT_EQ(back.PictureOffsetY, 0);
    EXPECT_NEAR(back.PreviewOffsetX, picture.width(), 2.0);
}

// Hotkeys fire only in run mode and only once per press. A second key-down without a key-up does
// nothing more. A key-up with modifier 4 still releases the key, the key-down with modifier 4 does
// not match the plain binding, and the next plain A raises Value to 2.
TEST_F(WindowOptionsTest, KeysReachTheHotkeysOfElementsOnlyWhileRunning)
{
    auto *e = static_cast<TTestElement *>(window->MainDesign()->AddElement(QStringLiteral("TTestElement")));
    ASSERT_EQ(e->HotkeyList().size(), 1u);
    e->HotkeyList().front()->Key = 'A';
    e->HotkeyList().front()->Action = 1;
    e->Value = 0;
    window->FormKeyDown('A', 0);
    EXPECT_EQ(e->Value, 0);
    window->SetRunMode(true);
    window->FormKeyDown('A', 0);
    window->FormKeyDown('A', 0); // auto-repeat fires nothing more
    EXPECT_EQ(e->Value, 1);
    window->FormKeyUp('A', 4);   // released whatever the modifiers
    window->FormKeyDown('A', 4); // Ctrl+A is another binding
    EXPECT_EQ(e->Value, 1);
    window->FormKeyDown('A', 0);
    EXPECT_EQ(e->Value, 2);
}
