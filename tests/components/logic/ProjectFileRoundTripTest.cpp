#include "components/logic/LogicClasses.h"
#include "components/logic/LogicGates.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectFiles.h"
#include "core/model/Textlabel.h"
#include "core/text/Translator.h"
#include "support/ScopedSettings.h"
#include "support/SilentProjectHost.h"
#include "support/SimHarness.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::FileBytes;

using namespace simharness;

namespace {

void RegisterOnce()
{
    static const bool done = [] {
        RegisterCoreClasses();
        RegisterLogicClasses(ClassRegistry::Instance());
        return true;
    }();
    (void)done;
}

// A sheet level of the plant: a NAND with three inputs (one inverted and a
// label) driving a NOR, a text with characters of the code page, and the
// levels below it as macros with an input and an output pin each.
void BuildLevel(TPlatine &sheet, int depth)
{
    auto *first = Place<TBTNand>(sheet, 200, 200);
    first->SetInputCount(3);
    sheet.DeletePinStubs(first);
    sheet.CreatePinStubs(first);
    first->Input(2).Inverted = true;
    first->SetLabel(QStringLiteral("Ebene ") + QString::number(depth));
    auto *second = Place<TBTNor>(sheet, 800, 200);
    Connect(sheet, first->Output(0), second->Input(1));

    auto label = MakeBauteil<TText>();
    label->SetText(QStringLiteral("Kühlung %1 µA €").arg(depth));
    label->MoveBy(100, 1200);
    sheet.AppendObject(std::move(label));

    if (depth < 3) {
        TMakro *macro = PlaceMacro(sheet, 1600, 200, QStringLiteral("Stufe%1").arg(depth));
        sheet.BindMacroPanel(*macro);
        PlaceMacroPin(*macro, 100, 200, QStringLiteral("In"));
        PlaceMacroPin(*macro, 1400, 200, QStringLiteral("Out"));
        BuildLevel(*macro->InnerSheet(), depth + 1);
        Connect(sheet, second->Output(0), macro->Input(0));
    }
    sheet.CleanAll();
    sheet.DeselectAll();
}

} // namespace

TEST(ProjectFileRoundTrip, PlantWithNestedMacrosSavesOpensAndSavesToTheSameBytes)
{
    RegisterOnce();
    Translator::BuildTranslations();
    testsupport::ScopedLanguageIndex german(0);
    QTemporaryDir dir;

    TPlatine root;
    SilentProjectHost host;
    TProjectFiles files(root, host, nullptr, false);
    BuildLevel(root, 1);
    root.PrintSettings.PrintLines = {QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")};
    files.Panel.Window.Comments = {QStringLiteral("Kommentar")};
    files.Panel.Window.FrontPanelColor = 0x00C0FFEE;
    ASSERT_TRUE(files.SaveProject(dir.filePath(QStringLiteral("Anlage.prj"))));
    const QByteArray first = FileBytes(dir.filePath(QStringLiteral("Anlage.prj")));

    TPlatine opened;
    SilentProjectHost openedHost;
    TProjectFiles reopened(opened, openedHost, nullptr, false);
    ASSERT_TRUE(reopened.OpenProject(dir.filePath(QStringLiteral("Anlage.prj")))) << reopened.LastError().toStdString();
    EXPECT_EQ(opened.ObjectCount(), root.ObjectCount());
    ASSERT_TRUE(reopened.SaveProject(dir.filePath(QStringLiteral("Wieder.prj"))));
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("Wieder.prj"))), first);
    EXPECT_TRUE(openedHost.errors.isEmpty());

    // The whole-file entry point reads the same file on its own.
    EXPECT_NO_THROW(ProjectFile::ReadWholeFile(first));
    // Every cut of the file is a clean read error, never a crash.
    for (qsizetype cut = 0; cut < first.size(); cut += 7)
        EXPECT_THROW(ProjectFile::ReadWholeFile(first.left(cut)), StreamError) << "cut at " << cut;
}

