// The dialogs of the devices on makers' libraries and controls, shown in the
// widget dialog: each opens offscreen (pictures in three languages), and a
// pin configured through the pins editor as a user does changes the
// component's pins.
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/cards/CardTestSupport.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/cards/MakerLibraryDevices.h"
#include "hardware/widgets/WidgetDialogs.h"
#include "props/Dlg_Pin_Port.h"
#include "props/Props.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

using namespace cardtest;

// Members are built in their declaration order before SetUp: controlLog is built before the
// controls that are handed it. They are destroyed in reverse order after TearDown.
class MakerDeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the classes so that DeviceRegistry can create them by name. TearDown frees the
        // translations and sets language 0 back.
        RegisterMakerLibraryDevices();
        Translator::BuildTranslations();
    }
    void TearDown() override
    {
        Sprachen::SetLanguageIndex(0);
        Translator::FreeTranslations();
    }
    CardBench bench;
    ScopedMakerFolder folder{FakeFolder()};
    FakeControlLog controlLog;
    ScopedFakeControls controls{controlLog};
};

TEST_F(MakerDeviceDialogsTest, EveryDialogOpensInThreeLanguages)
{
    // Each class is opened in three languages, and its pictures are written to the devices
    // subfolder.
    ShootEveryDeviceDialog(MakerLibraryDeviceClasses(), QStringLiteral(ZEN_SCREENSHOT_DIR "/devices"));
}

TEST_F(MakerDeviceDialogsTest, ALineMadeAnOutputInItsPinDialogBecomesAnInput)
{
    // Index 1 is English, so captions such as "Flexible mode" and "LabJack U3" match.
    Sprachen::SetLanguageIndex(1);
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLabJack_U3")));
    const int inputs = host.InputCount;
    QString rangeLine;
    QString pinCaption;
    WidgetDialogs dialogs([&](TDefault_Dlg &d) {
        // The same factory serves both the device's dialog and the pin's own dialog, so the
        // caption tells which one is showing.
        if (d.windowTitle() != QStringLiteral("LabJack U3")) {
            // The pin's own dialog: "Digital OUT".
            pinCaption = d.windowTitle();
            QComboBox *mode = EditorOfRow<QComboBox>(d, QStringLiteral("Flexible mode"));
            ASSERT_NE(mode, nullptr);
            // Item 1 of the mode row is the choice that makes the line an output. OK returns to
            // the pins dialog.
            mode->setCurrentIndex(1);
            d.OKBtn->click();
            return;
        }
        // Posted before PinBtn is clicked, this timer fires inside the modal pins dialog's own
        // event loop. At that point the pins dialog is the active modal widget.
        QTimer::singleShot(0, &d, [&] {
            auto *pins = qobject_cast<TPinPortDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(pins, nullptr);
            TPinEdit &edit = *pins->PinEdit1;
            const auto fio = edit.PortList->findItems(QStringLiteral("FIO"), Qt::MatchExactly);
            ASSERT_EQ(fio.size(), 1);
            edit.PortList->setCurrentItem(fio.first());
            // Cell (1, 1) of the FIO port enables ConfigBtn. Clicking it opens the pin's dialog,
            // which runs the branch above before the range line is read.
            edit.PinGrid->setCurrentCell(1, 1);
            ASSERT_TRUE(edit.ConfigBtn->isEnabled());
            edit.ConfigBtn->click();
            rangeLine = edit.RangeLabel->text();
            pins->OKBtn->click();
            // Closes the pins dialog and then the device dialog, so EditProperties returns mrOK
            // with one more input.
            d.OKBtn->click();
        });
        d.PinBtn->click();
    });
    EXPECT_EQ(host.EditProperties(), PropertyDialog::mrOK);
    EXPECT_EQ(pinCaption, QStringLiteral("Flexible FIO 1"));
    EXPECT_TRUE(rangeLine.endsWith(QStringLiteral("(output)"))) << rangeLine.toStdString();
    EXPECT_EQ(host.InputCount, inputs + 1);
}

} // namespace
