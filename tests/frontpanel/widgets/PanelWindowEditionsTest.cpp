// The front panel window of each program side by side: where its
// properties button sits, whether it has a grid colour, how its grid button
// shows the grid, what Ctrl does to a cursor key, and the first entry of its
// tab menu. Each case builds the window under its own edition.
#include "support/PanelTestSupport.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/paint/Colors.h"
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/Frontpl.h"
#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

struct PanelWindowEdition {
    const char *name;
    ReleaseInfo info;
    bool propertiesApart;  // SetupBtn in a tool bar of its own, DlgBtn never shown
    bool gridColour;       // the grid colour button
    bool shownWhileHeld;   // the grid shows while the grid button is held down
    bool shownAfterClick;  // and after a click on it
    int ctrlStep;          // a cursor key with Ctrl, on grid 16
    const char *tabMenuFirst;
    const char *helpFile;
    int hotkeyPresses;     // of two presses of an element's hotkey while running
};

const PanelWindowEdition kPanelWindowEditions[] = {
    {"release 4.0", Release::Release40(), false, true, false, true, 1, "Eigenschaften...", "Zentrova40", 2},
    {"release 3.0", Release::Release30(), true, false, true, false, 16, "Frontplatte umbenennen...", "Zentrova30", 0},
};

class PanelWindowEditionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPanelTestClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    void TearDown() override
    {
        TFrontplatte::InstallEditionDialogs({});
        PanelGlobals::GridSize = 16;
        PanelGlobals::GridVisible = false;
        Sprachen::SetLanguageIndex(0);
    }
    std::unique_ptr<TFrontplatte> Window()
    {
        auto w = std::make_unique<TFrontplatte>();
        w->resize(640, 400);
        w->show();
        QApplication::processEvents();
        return w;
    }
    Release::Scoped restore{Release::Current()};
};

TEST_F(PanelWindowEditionsTest, ThePropertiesButtonAndTheGridColour)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        ASSERT_EQ(w->SetupBtn != nullptr, c.propertiesApart);
        EXPECT_EQ(w->ToolBar2 != nullptr, c.propertiesApart);
        EXPECT_EQ(w->GridColorBtn != nullptr, c.gridColour);
        EXPECT_EQ(w->PropertiesButton(), c.propertiesApart ? w->SetupBtn : w->DlgBtn);
        // Edit mode offers the properties in either program, once.
        EXPECT_TRUE(w->ToolButtonVisible(c.propertiesApart ? QStringLiteral("SetupBtn") : QStringLiteral("DlgBtn")));
        EXPECT_FALSE(c.propertiesApart && w->ToolButtonVisible(QStringLiteral("DlgBtn")));
        if (c.propertiesApart) {
            // Its own small bar lies left of the tabs and of the run-time buttons.
            EXPECT_TRUE(w->ToolBar2->isVisible());
            EXPECT_EQ(w->ToolBar2->x(), 0);
            EXPECT_LT(w->ToolBar2->geometry().right(), w->ToolBar1->geometry().left());
            EXPECT_EQ(w->ToolBar2->actions(), QList<QAction *>{w->SetupBtn});
        }
        // While running, only with the option; F7 opens the dialog only then.
        int opened = 0;
        TFrontplatte::InstallEditionDialogs({[&](TFrontplatte &) { ++opened; }, {}, {}});
        TFrontPanelWindowRecord r = w->Record();
        r.DlgBtn = false;
        w->ApplyRecord(r);
        w->SetRunMode(true);
        EXPECT_FALSE(w->PropertiesButton()->isVisible());
        EXPECT_FALSE(w->ToolButtonVisible(QStringLiteral("DlgBtn")));
        if (c.propertiesApart) {
            EXPECT_FALSE(w->ToolBar2->isVisible());
        }
        w->FormKeyDown(0x76, 0);
        EXPECT_EQ(opened, 0);
        r.DlgBtn = true;
        w->ApplyRecord(r);
        EXPECT_TRUE(w->PropertiesButton()->isVisible());
        EXPECT_EQ(w->ToolButtonVisible(QStringLiteral("DlgBtn")), !c.propertiesApart);
        w->FormKeyDown(0x76, 0);
        EXPECT_EQ(opened, 1);
        w->PropertiesButton()->trigger();
        EXPECT_EQ(opened, 2);
        w->SetRunMode(false);
        TFrontplatte::InstallEditionDialogs({});
    }
}

// The grid colour button shows the grid's colour as it is, without the
// pointer over it, and follows the colour set.
TEST_F(PanelWindowEditionsTest, TheGridColourButtonShowsTheColour)
{
    const auto share = [](const QImage &image, const QColor &colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return double(n) / std::max(1, image.width() * image.height());
    };
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        if (!c.gridColour)
            continue;
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_NE(w->GridColorBtn, nullptr);
        EXPECT_TRUE(w->GridColorBtn->isVisible());
        EXPECT_FALSE(w->GridColorBtn->underMouse());
        for (const TColor colour : {TColor(0x808080), TColor(0x0000FF), TColor(0x00FF00)}) {
            w->SetGridColor(colour);
            EXPECT_EQ(PanelGlobals::GridColor, colour);
            EXPECT_GT(share(w->GridColorBtn->grab().toImage(), Colors::ToQColor(colour)), 0.15);
        }
    }
}

// Shown, the window keeps the size the project gives it, however wide its
// bars would like to be; their buttons keep their size and the row is cut
// at the window's edge.
TEST_F(PanelWindowEditionsTest, ANarrowWindowKeepsItsSizeAndWholeButtons)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        const QRect bounds(40, 40, 300, 200);
        w->SetNormalBounds(bounds);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_EQ(w->NormalBounds().size(), bounds.size());
        EXPECT_EQ(w->width(), 300);
        for (const QToolButton *b : {w->SB_Raster, w->SB_R[0], w->SB_ZeichneRaster, w->SB_Cursor[0]})
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    }
}

// An element's hint goes when a dialog blocks the window, so that none is
// left on the panel once the dialog has closed.
TEST_F(PanelWindowEditionsTest, AHintGoesWhenADialogOpens)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->MainDesign()->OnShowHint(QStringLiteral("Schalter S1"));
        ASSERT_TRUE(w->HintBox->isVisible());
        QMessageBox box(QMessageBox::Information, QStringLiteral("Zentrova"), QStringLiteral("Text"), QMessageBox::Ok,
                        w.get());
        QTimer::singleShot(50, &box, [&box] { box.accept(); });
        box.exec();
        EXPECT_FALSE(w->HintBox->isVisible());
    }
}

TEST_F(PanelWindowEditionsTest, ThePropertiesButtonsHintByLanguage)
{
    const Release::Scoped edition(Release::Release30());
    const char *const hints[] = {"Frontplatteneigenschaften...", "Properties: Front panel...",
                                 "Propriétés: Panneau de contrôle..."};
    for (int lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(uint8_t(lang));
        auto w = Window();
        EXPECT_EQ(w->SetupBtn->toolTip(), QString::fromUtf8(hints[lang]));
    }
}

TEST_F(PanelWindowEditionsTest, TheGridButton)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        PanelGlobals::GridColor = 0x0000FF;
        TDesign *page = w->MainDesign();
        const auto gridPainted = [&] {
            // A grid line runs along x = 16 of the page.
            return page->grab().toImage().pixelColor(16, 40) == QColor(255, 0, 0);
        };
        EXPECT_FALSE(gridPainted());
        QTest::mousePress(w->SB_ZeichneRaster, Qt::LeftButton);
        EXPECT_EQ(PanelGlobals::GridVisible, c.shownWhileHeld);
        EXPECT_EQ(gridPainted(), c.shownWhileHeld);
        QTest::mouseRelease(w->SB_ZeichneRaster, Qt::LeftButton);
        EXPECT_EQ(PanelGlobals::GridVisible, c.shownAfterClick);
        EXPECT_EQ(gridPainted(), c.shownAfterClick);
        // A second click leaves no grid in either.
        QTest::mouseClick(w->SB_ZeichneRaster, Qt::LeftButton);
        EXPECT_FALSE(PanelGlobals::GridVisible);
        EXPECT_FALSE(gridPainted());
        // A stored "grid shown" shows it only where a click keeps it.
        w->SetGridVisible(true);
        EXPECT_EQ(PanelGlobals::GridVisible, c.shownAfterClick);
        EXPECT_EQ(w->SB_ZeichneRaster->isChecked(), c.shownAfterClick);
        w->SetGridVisible(false);
    }
}

TEST_F(PanelWindowEditionsTest, CtrlWithACursorKey)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        TDesign *page = w->MainDesign();
        TFP_Element *e = page->AddElement(QStringLiteral("TFlaeche"));
        e->move(64, 64);
        page->SelectElement(0);
        QTest::keyClick(w.get(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_Down);
        page->Deselect(-1);
        EXPECT_EQ(e->pos(), QPoint(64 + c.ctrlStep, 64 + 16));
    }
}

TEST_F(PanelWindowEditionsTest, TheTabMenuBeginsWithItsPropertiesOrRenaming)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        // The own dialogs belong to release 3.0 alone: only that program
        // installs them.
        int renamed = 0, properties = 0;
        if (c.propertiesApart)
            TFrontplatte::InstallEditionDialogs({[&](TFrontplatte &) { ++properties; },
                                                 [&](TFrontplatte &) { ++renamed; }, [](TFrontplatte &) {}});
        auto w = Window();
        QMenu menu;
        w->FillTabMenu(menu);
        ASSERT_FALSE(menu.actions().isEmpty());
        EXPECT_EQ(menu.actions().front()->text(), QString::fromUtf8(c.tabMenuFirst));
        int eigenschaften = 0;
        for (QAction *a : menu.actions())
            eigenschaften += a->text() == QStringLiteral("Eigenschaften...");
        EXPECT_EQ(eigenschaften, c.propertiesApart ? 0 : 1);
        EXPECT_EQ(TFrontplatte::HasTitleDialog(), c.propertiesApart);
        menu.actions().front()->trigger();
        EXPECT_EQ(renamed, c.propertiesApart ? 1 : 0);
        EXPECT_EQ(properties, 0);
        TFrontplatte::InstallEditionDialogs({});
    }
}

TEST_F(PanelWindowEditionsTest, F1InEditModeOpensTheContentsOfTheProgramsOwnHelpItsButtonTheWindowsTopic)
{
    QStringList opened;
    Publics::SetHelpViewer([&](const QString &file, int32_t context) {
        opened << QStringLiteral("%1 %2").arg(QFileInfo(file).fileName()).arg(context);
    });
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        opened.clear();
        w->FormKeyDown(0x70, 0);
        w->HelpBtnClick();
        EXPECT_EQ(opened, (QStringList{QStringLiteral("%1 0").arg(QString::fromLatin1(c.helpFile)),
                                       QStringLiteral("%1 5000").arg(QString::fromLatin1(c.helpFile))}));
    }
    Publics::SetHelpViewer({});
}

TEST_F(PanelWindowEditionsTest, KeysWhileRunningReachHotkeysOnlyWhereThereAreHotkeys)
{
    for (const PanelWindowEdition &c : kPanelWindowEditions) {
        SCOPED_TRACE(c.name);
        const Release::Scoped edition(c.info);
        auto w = Window();
        auto *e = static_cast<TTestElement *>(w->MainDesign()->AddElement(QStringLiteral("TTestElement")));
        e->HotkeyList().front()->Key = 'A';
        e->HotkeyList().front()->Action = 1;
        e->Value = 0;
        w->SetRunMode(true);
        for (int i = 0; i < 2; ++i) {
            QTest::keyPress(w.get(), Qt::Key_A);
            QTest::keyRelease(w.get(), Qt::Key_A);
        }
        EXPECT_EQ(e->Value, c.hotkeyPresses);
        w->SetRunMode(false);
    }
}

} // namespace
