// A macro picked from the library panel's "Makros" view hangs at the pointer
// as any library entry does, in both programs: it follows the pointer over
// the sheet and lands, selected, where the user clicks; a second press
// before the click leaves nothing behind that the user cannot see, and a
// right click drops what hangs at the pointer.
#include "release3/widgets/ProgramWindow.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/PlatineEditor.h"
#include "app/PlatineView.h"
#include "core/library/BiboLibrary.h"
#include "core/model/Makro.h"
#include "core/project/ProjectFiles.h"
#include "core/sheet/Platine.h"
#include "support/ReleaseEdition.h"
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LibraryMacroPlacingTest : public BothProgramsTest {
protected:
    // A macro file "invert.mak" in the program's macro folder: an inverter
    // between two macro pins. The project is new again afterwards.
    QString WriteInverterMacro(TForm1 &f)
    {
        const QString folder = ProgramFolder() + QStringLiteral("Makros/");
        EXPECT_TRUE(QDir().mkpath(folder));
        f.Files().NewProject();
        EXPECT_TRUE(f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(1000, 1000)));
        EXPECT_TRUE(f.PlaceComponent(QStringLiteral("TBTInverter"), QPoint(2000, 1000)));
        EXPECT_TRUE(f.PlaceComponent(QStringLiteral("TBTPin"), QPoint(3000, 1000)));
        EXPECT_TRUE(f.Files().SaveProject(folder + QStringLiteral("invert.mak")));
        f.Files().NewProject();
        return folder;
    }

    // The "Makros" entry of the group button's menu, as a user picks it.
    static void ShowMacrosView(TForm1 &f)
    {
        for (QAction *a : f.BiboPanel->GroupMenu()->actions())
            if (a->data().toInt() == 1000) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no \"Makros\" entry in the library menu";
    }

    // A press on the first entry of the panel, where its symbol is.
    static void PressFirstEntry(TForm1 &f)
    {
        TBibo *bibo = f.BiboPanel->Bibo();
        const int bottom = bibo->Library().EntryBottoms()[0];
        QTest::mouseClick(bibo, Qt::LeftButton, {}, QPoint(bibo->width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
    }

    static std::vector<TMakro *> Macros(const TPlatine &sheet)
    {
        std::vector<TMakro *> macros;
        for (const auto &o : sheet.Objects())
            if (auto *m = dynamic_cast<TMakro *>(o.get()))
                macros.push_back(m);
        return macros;
    }

    static TMakro *SelectedMacro(const TPlatine &sheet)
    {
        TMakro *selected = nullptr;
        for (TMakro *m : Macros(sheet))
            if (m->IsSelected()) {
                EXPECT_EQ(selected, nullptr) << "more than one macro selected";
                selected = m;
            }
        return selected;
    }
};

TEST_F(LibraryMacroPlacingTest, AMacroFromTheMacrosViewHangsAtThePointerUntilTheClick)
{
    for (const ReleaseInfo &edition : {Release::Release40(), Release::Release30()}) {
        SCOPED_TRACE(edition.title.toStdString());
        TForm1 &f = Open(edition);
        const QString folder = WriteInverterMacro(f);
        f.MacroFolder = folder;
        f.BiboPanel->SetMacroFolder(folder);
        ShowMacrosView(f);
        ASSERT_EQ(f.BiboPanel->Bibo()->Library().Count(), 1);
        TPlatine &sheet = *f.CurrentSheet;
        QWidget *view = f.PlatineScrollbox->viewport();
        // The grid: a macro's middle lands within a grid step of the pointer.
        const int slack = sheet.ToDevice(QPoint(sheet.GridSize, 0)).x() - sheet.ToDevice(QPoint()).x() + 2;

        PressFirstEntry(f);
        ASSERT_EQ(sheet.Mode, TPlatine::ModePlace);
        TMakro *hanging = SelectedMacro(sheet);
        ASSERT_NE(hanging, nullptr);
        EXPECT_EQ(hanging->MacroName, QStringLiteral("invert"));
        // The button is still down over the library: the pointer is not
        // held in the view, or the release would drop the macro at once.
        EXPECT_FALSE(f.PlatineScrollbox->Editor()->PointerConfined());
        // Over the sheet it follows the pointer.
        for (const QPoint at : {QPoint(200, 150), QPoint(420, 300)}) {
            QTest::mouseMove(view, at);
            const QPoint middle = sheet.DeviceBounds(*hanging).center();
            EXPECT_LE((middle - at).manhattanLength(), 2 * slack) << at.x() << "," << at.y();
        }
        // A click drops it there, selected, with its pins and inner sheet.
        const QPoint drop(300, 220);
        QTest::mouseMove(view, drop);
        QTest::mouseClick(view, Qt::LeftButton, {}, drop);
        EXPECT_NE(sheet.Mode, TPlatine::ModePlace);
        ASSERT_EQ(Macros(sheet).size(), 1u);
        TMakro *placed = SelectedMacro(sheet);
        ASSERT_NE(placed, nullptr);
        EXPECT_LE((sheet.DeviceBounds(*placed).center() - drop).manhattanLength(), 2 * slack);
        EXPECT_TRUE(view->rect().contains(sheet.DeviceBounds(*placed)));
        EXPECT_EQ(placed->InputCount, 1);
        EXPECT_EQ(placed->OutputCount, 1);
        ASSERT_NE(placed->InnerSheet(), nullptr);

        // Pressed twice before the click: one macro hangs at the pointer,
        // none is left where the user cannot see it.
        PressFirstEntry(f);
        PressFirstEntry(f);
        ASSERT_EQ(sheet.Mode, TPlatine::ModePlace);
        const QPoint second(520, 380);
        QTest::mouseMove(view, second);
        QTest::mouseClick(view, Qt::LeftButton, {}, second);
        EXPECT_NE(sheet.Mode, TPlatine::ModePlace);
        const std::vector<TMakro *> two = Macros(sheet);
        ASSERT_EQ(two.size(), 2u);
        TMakro *another = SelectedMacro(sheet);
        ASSERT_NE(another, nullptr);
        EXPECT_NE(another, placed);
        EXPECT_LE((sheet.DeviceBounds(*another).center() - second).manhattanLength(), 2 * slack);
        EXPECT_FALSE(placed->IsSelected());
        for (TMakro *m : two)
            EXPECT_TRUE(view->rect().contains(sheet.DeviceBounds(*m))) << m->MacroName.toStdString();

        // A right click drops what hangs at the pointer, as for every entry.
        PressFirstEntry(f);
        ASSERT_EQ(sheet.Mode, TPlatine::ModePlace);
        QTest::mouseMove(view, QPoint(150, 400));
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(150, 400));
        EXPECT_NE(sheet.Mode, TPlatine::ModePlace);
        EXPECT_EQ(Macros(sheet).size(), 2u);
        form.reset();
    }
}

} // namespace
