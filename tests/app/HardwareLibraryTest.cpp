// Hardware devices in the library, used as a user would: the TCP link and
// the character LCD picked from the panel's "Allgemein, PC" group, MIDI OUT
// found by the quick search; each opens its dialog, and the project saved
// with them opens again with the same devices.
#include "MainWindowSupport.h"
#include "app/Bibo.h"
#include "components/AllClasses.h"
#include "core/library/BiboGroups.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareLibrary.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "app/PlatineView.h"
#include "core/project/ProjectFiles.h"
#include "props/Default_Dlg.h"
#include <QAction>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class HardwareLibraryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        WriteAllLibraryFiles();
        InstallWidgetPropertyDialog();
    }
    void TearDown() override
    {
        PropertyDialog::InstallFactory({});
        MainWindowTest::TearDown();
    }

    // The entry of the shown group that holds a device of this class.
    static int EntryOf(TBibo &bibo, const QString &deviceClass)
    {
        for (int i = 0; i < bibo.Library().Count(); ++i)
            if (auto *c = dynamic_cast<TIOBauteil *>(bibo.Library().Entry(i)); c && c->DeviceClassName() == deviceClass)
                return i;
        return -1;
    }

    // Drops what hangs at the pointer on the sheet; `dialog` answers the
    // dialog a hardware component opens when it comes from the library.
    void DropOnSheet(TForm1 &f, const QPoint &at)
    {
        QWidget *view = f.PlatineScrollbox->viewport();
        QTest::mouseMove(view, at);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // The hardware components of the root sheet by device class.
    static QStringList Devices(TForm1 &f)
    {
        QStringList devices;
        for (const auto &o : f.RootSheet->Objects())
            if (auto *host = dynamic_cast<TBTHardware *>(o.get()))
                devices << host->DeviceClassName();
        return devices;
    }
};

TEST_F(HardwareLibraryTest, DevicesPlacedFromThePanelAndTheQuickSearchOpenTheirDialogsAndSurviveSaving)
{
    TForm1 &f = Open();
    ASSERT_TRUE(f.BiboPanel->isVisible());

    // The group menu's "Hardware" branch holds "Allgemein, PC".
    QAction *general = nullptr;
    for (QAction *branch : f.BiboPanel->GroupMenu()->actions())
        if (branch->menu())
            for (QAction *a : branch->menu()->actions())
                if (a->data().toInt() == BiboGroups::kPcGeneral)
                    general = a;
    ASSERT_NE(general, nullptr);
    general->trigger();
    TBibo &bibo = *f.BiboPanel->Bibo();
    bibo.Layout();

    struct Pick {
        QString deviceClass;
        QString dialogCaption; // seen on the dialog that opens
        QPoint drop;
    };
    const Pick picks[] = {
        {QStringLiteral("TTCP"), QStringLiteral("TCP"), QPoint(150, 120)},
        {QStringLiteral("TLCD"), QString(), QPoint(350, 120)},
    };
    for (const Pick &pick : picks) {
        SCOPED_TRACE(pick.deviceClass.toStdString());
        const int entry = EntryOf(bibo, pick.deviceClass);
        ASSERT_GE(entry, 0);
        // The hardware entry carries the information square above its help
        // square.
        EXPECT_TRUE(bibo.Library().IsHardware(entry));
        const int bottom = bibo.Library().EntryBottoms()[size_t(entry)];
        QTest::mouseClick(&bibo, Qt::LeftButton, {}, QPoint(bibo.width() / 2, TBiboLibrary::ToDevice(bottom - 60)));
        ASSERT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
        QString caption;
        WhenModal([&](QWidget *modal) {
            caption = modal->windowTitle();
            if (auto *generic = qobject_cast<TDefault_Dlg *>(modal))
                generic->OKBtn->click();
            else if (auto *lcd = dynamic_cast<TLCDDlg *>(modal))
                lcd->OKBtn->click();
            else
                modal->close();
        });
        DropOnSheet(f, pick.drop);
        EXPECT_FALSE(caption.isEmpty());
        if (!pick.dialogCaption.isEmpty()) {
            EXPECT_EQ(caption, pick.dialogCaption);
        }
    }
    EXPECT_EQ(Devices(f), (QStringList{QStringLiteral("TTCP"), QStringLiteral("TLCD")}));

    // The quick search finds "MIDI OUT"; "Ajoutez..." places it.
    f.BiboPanel->SearchEdit()->setText(QStringLiteral("midi out"));
    QListWidget *results = f.BiboPanel->SearchResults();
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->item(0)->text(), QStringLiteral("MIDI OUT"));
    EXPECT_EQ(f.BiboPanel->Search().ClassEntryOf(QStringLiteral("MIDI OUT")), QStringLiteral("HardwareTMIDIInterface"));
    results->setCurrentRow(0);
    ASSERT_TRUE(f.BiboPanel->AddToProjectAction()->isEnabled());
    f.BiboPanel->AddToProjectAction()->trigger();
    ASSERT_EQ(f.RootSheet->Mode, TPlatine::ModePlace);
    DropOnSheet(f, QPoint(250, 300));
    ASSERT_EQ(Devices(f).size(), 3);
    // The host comes with its pin stubs.
    TBTHardware *midi = nullptr;
    for (const auto &o : f.RootSheet->Objects())
        if (auto *host = dynamic_cast<TBTHardware *>(o.get()))
            midi = host;
    ASSERT_NE(midi, nullptr);
    EXPECT_EQ(midi->DeviceClassName(), QStringLiteral("TMIDIInterface"));
    EXPECT_GT(midi->InputCount, 0); // the note port's pins

    // Its dialog from the context menu's "Eigenschaften".
    f.RootSheet->DeselectAll();
    f.RootSheet->SetObjectSelected(midi, true);
    QString midiCaption;
    WhenModal([&](QWidget *modal) {
        midiCaption = modal->windowTitle();
        if (auto *generic = qobject_cast<TDefault_Dlg *>(modal))
            generic->OKBtn->click();
        else
            modal->close();
    });
    f.Act.PopProperties->trigger();
    EXPECT_EQ(midiCaption, QStringLiteral("MIDI OUT message"));

    // Saved and opened again: the three devices with their pins.
    const QString project = ProgramFolder() + QStringLiteral("devices.prj");
    f.Files().CurrentSheet = f.RootSheet;
    f.Files().SaveProject(project);
    std::vector<int> pins;
    for (const auto &o : f.RootSheet->Objects())
        if (auto *host = dynamic_cast<TBTHardware *>(o.get()))
            pins.push_back(host->InputCount * 100 + host->OutputCount);
    form.reset();
    TForm1 &again = Open(0, {project});
    EXPECT_EQ(Devices(again),
              (QStringList{QStringLiteral("TTCP"), QStringLiteral("TLCD"), QStringLiteral("TMIDIInterface")}));
    std::vector<int> pinsAgain;
    for (const auto &o : again.RootSheet->Objects())
        if (auto *host = dynamic_cast<TBTHardware *>(o.get()))
            pinsAgain.push_back(host->InputCount * 100 + host->OutputCount);
    EXPECT_EQ(pinsAgain, pins);
}

// Without library files the component list stands in, and it offers every
// device with its library name.
TEST_F(HardwareLibraryTest, ComponentListOffersTheDevicesWhenTheLibraryIsMissing)
{
    QDir(ProgramFolder() + QStringLiteral("EXP_BIBO")).removeRecursively();
    TForm1 &f = Open();
    ASSERT_TRUE(f.BiboList->isVisible());
    QListWidgetItem *tcp = nullptr;
    for (int i = 0; i < f.BiboList->count(); ++i)
        if (f.BiboList->item(i)->data(Qt::UserRole).toString() == QStringLiteral("HardwareTTCP"))
            tcp = f.BiboList->item(i);
    ASSERT_NE(tcp, nullptr);
    EXPECT_EQ(tcp->text(), QStringLiteral("TCP"));
    emit f.BiboList->itemActivated(tcp);
    ASSERT_EQ(Devices(f), QStringList{QStringLiteral("TTCP")});
}

} // namespace
