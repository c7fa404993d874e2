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
#include "props/Default_Dlg.h"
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

// Every widget property dialog runs `onShown` once it is up.
class WidgetDialogs {
public:
    explicit WidgetDialogs(std::function<void(TDefault_Dlg &)> onShown) : m_onShown(std::move(onShown))
    {
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = m_onShown;
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    ~WidgetDialogs() { PropertyDialog::InstallFactory({}); }

private:
    std::function<void(TDefault_Dlg &)> m_onShown;
};

QComboBox *ComboOfRow(TDefault_Dlg &d, const QString &name)
{
    for (int i = 0; i < d.Page->RowCount(); ++i)
        if (d.Page->Prop(i)->Name == name)
            return d.Page->Prop(i)->Editor->findChild<QComboBox *>();
    return nullptr;
}

class MakerDeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    QDir().mkpath(QStringLiteral(ZEN_SCREENSHOT_DIR "/devices"));
    const char *suffix[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        for (const QString &name : MakerLibraryDeviceClasses()) {
            TBTHardware host(DeviceRegistry::Instance().Create(name));
            QString caption;
            int rows = 0;
            bool pinButton = false;
            WidgetDialogs dialogs([&](TDefault_Dlg &d) {
                caption = d.windowTitle();
                rows = d.Page->RowCount();
                pinButton = d.PinBtn->isVisible();
                EXPECT_TRUE(d.grab().toImage().save(
                    QStringLiteral(ZEN_SCREENSHOT_DIR "/devices/%1_%2.png").arg(name, QLatin1String(suffix[lang]))));
                d.CancelBtn->click();
            });
            host.EditProperties();
            // A line break in a name (the BMC modules) shows as a blank.
            EXPECT_EQ(caption, QString(host.Driver()->Name).replace(QLatin1Char('\r'), QLatin1Char(' '))) << name.toStdString();
            EXPECT_GT(rows, 0) << name.toStdString();
            EXPECT_TRUE(pinButton) << name.toStdString();
        }
    }
}

TEST_F(MakerDeviceDialogsTest, ALineMadeAnOutputInItsPinDialogBecomesAnInput)
{
    Sprachen::SetLanguageIndex(1);
    TBTHardware host(DeviceRegistry::Instance().Create(QStringLiteral("TLabJack_U3")));
    const int inputs = host.InputCount;
    QString rangeLine;
    QString pinCaption;
    WidgetDialogs dialogs([&](TDefault_Dlg &d) {
        if (d.windowTitle() != QStringLiteral("LabJack U3")) {
            // The pin's own dialog: "Digital OUT".
            pinCaption = d.windowTitle();
            QComboBox *mode = ComboOfRow(d, QStringLiteral("Flexible mode"));
            ASSERT_NE(mode, nullptr);
            mode->setCurrentIndex(1);
            d.OKBtn->click();
            return;
        }
        QTimer::singleShot(0, &d, [&] {
            auto *pins = qobject_cast<TPinPortDlg *>(QApplication::activeModalWidget());
            ASSERT_NE(pins, nullptr);
            TPinEdit &edit = *pins->PinEdit1;
            const auto fio = edit.PortList->findItems(QStringLiteral("FIO"), Qt::MatchExactly);
            ASSERT_EQ(fio.size(), 1);
            edit.PortList->setCurrentItem(fio.first());
            edit.PinGrid->setCurrentCell(1, 1);
            ASSERT_TRUE(edit.ConfigBtn->isEnabled());
            edit.ConfigBtn->click();
            rangeLine = edit.RangeLabel->text();
            pins->OKBtn->click();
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
