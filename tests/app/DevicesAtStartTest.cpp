// The devices that do not open at a run's start, as the user meets them:
// one box for that start, beside the run (it holds nothing), naming each
// device on one line with its connection and the reason they share once;
// the next start tells them again, in one box.
#include "MainWindowSupport.h"
#include "core/library/BiboLibrary.h"
#include "core/simulation/SimulationControl.h"
#include <QPointer>
#include <QTest>

namespace {

class DevicesAtStartTest : public MainWindowTest {};

TEST_F(DevicesAtStartTest, FiveBmcDevicesWithoutTheirLibraryAreToldInOneBoxPerStart)
{
    TForm1 &f = Open(1);
    for (const char *device : {"TBMCMEMADDA", "TBMC_USB_AD12", "TBMCMEMADFO", "TBMCMEMPIO", "TBMC_PC20"})
        ASSERT_NE(f.PlaceLibraryEntry(TBiboSearch::HardwareEntry(QString::fromLatin1(device))), nullptr) << device;

    // Every box as it shows: its text, whether it holds the window; then
    // answered.
    struct Shown {
        QString text;
        bool modal;
    };
    QList<Shown> shown;
    QList<QPointer<QMessageBox>> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || seen.contains(box))
                continue;
            seen << box;
            shown << Shown{box->text(), box->isModal()};
            box->button(QMessageBox::Ok)->click();
        }
    });
    watch.start(10);

    f.Simulation().FastSpeed = false;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        f.Simulation().StartSimulation();
        ASSERT_TRUE(f.Simulation().SimulationRunning());
        QTest::qWait(400);
        ASSERT_EQ(shown.size(), start);
        const Shown &box = shown.back();
        EXPECT_FALSE(box.modal);
        for (const char *line : {"BMC meM-ADDA at memadda:0", "BMC USB-AD12 at usb-ad12:0", "BMC meM-ADfo at memadfo:0",
                                 "BMC meM-PIO at mempio:0", "BMC-PC20 at pc20:0"})
            EXPECT_TRUE(box.text.contains(QString::fromLatin1(line))) << line << " in " << box.text.toStdString();
        EXPECT_EQ(box.text.count(QStringLiteral("libad4.so")), 1) << box.text.toStdString();
        EXPECT_EQ(box.text.count(QStringLiteral("libad4.dll")), 1) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QLatin1Char('\r')));
        f.Simulation().SB_StopClick();
        QTest::qWait(50);
    }
    watch.stop();
}

} // namespace
