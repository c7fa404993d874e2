// Every whole-number field of release 4.0's dialogs, typed into as a user
// does: the property dialogs of every component and element class, opened
// by the property command (the generic dialog and the dialogs of their
// own: switch, week timer, frame, I2C program), and the device dialogs
// with whole-number fields (the COM protocol's number format, the LCD and
// its insert format, the OPC client). A field lets only digits in, shows a
// number beyond its limits as the nearest limit before OK takes it, and OK
// stores what it showed.
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "hardware/lcd/LCD.h"
#include "hardware/lcd/LcdDialog.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/ComSubDialogs.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include "hardware/widgets/opc/OPCclientDlg.h"
#include "props/Default_Dlg.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/AllClassesOnce.h"
#include "support/ScopedSettings.h"
#include "support/WholeNumberWalk.h"
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using wholenumber::DialogUnderTest;
using wholenumber::Exception;
using wholenumber::Opener;
using wholenumber::Walker;

// Fields whose dialog gives them another behaviour than the walk checks.
const std::vector<Exception> &Exceptions40()
{
    static const QString kFillByte = QStringLiteral("the fill byte is taken by the fill button, not kept by OK");
    static const std::vector<Exception> exceptions{
        {QStringLiteral("TBTRAM"), QStringLiteral("SE_Fill"), QString(), kFillByte},
        {QStringLiteral("TBTROM"), QStringLiteral("SE_Fill"), QString(), kFillByte},
    };
    return exceptions;
}

// The choices that bring fields forward without changing what they hold:
// a switch's plastic-lamp look with its border, a timer's first entry.
void Prepare40(QDialog &d)
{
    if (auto *look = dynamic_cast<TSchalterDlg *>(&d))
        look->TypCombo->setCurrentIndex(3);
    if (auto *timer = dynamic_cast<TWochenUhr_Dlg *>(&d)) {
        if (timer->ZeitenListbox->count() == 0)
            QTest::mouseClick(timer->NeuBtn, Qt::LeftButton);
        wholenumber::ClickRow(*timer->ZeitenListbox, 0);
    }
}

// The LCD's dialog data as the device hands it to its dialog.
struct LcdUnderTest {
    LcdUnderTest()
    {
        lcd.KonfigDialog = lcd.CreateKonfigDialog();
        lcd.getKonfigData();
    }
    ~LcdUnderTest() { lcd.KonfigDialog.reset(); }
    TLCDDialogData &Data() { return static_cast<TLCDKonfigDialog &>(*lcd.KonfigDialog).Data; }
    TLCD lcd;
};

// The LCD dialog with a FIXED insert chosen.
void ChooseFixedInsert(TLCDDlg &d)
{
    if (d.lbProgramm->count() < 2) {
        d.lbInsertType->setCurrentRow(TInsert::Fixed);
        d.AddBtnClick();
    }
    d.lbProgramm->setCurrentRow(1);
}

// The number format of the COM protocol dialog, opened from it.
Opener ComFormat()
{
    auto data = std::make_shared<TComDialogData>();
    data->Visible = ~0u;
    auto com = std::make_shared<TComDlg>(*data);
    return [data, com] { com->FormatBtnClick(); };
}

// The device dialogs with whole-number fields, opened as their devices
// open them.
std::vector<DialogUnderTest> DeviceDialogs40()
{
    return {
        {QStringLiteral("COM number format (fixed)"), ComFormat,
         [](QDialog &d) { wholenumber::Tick(*dynamic_cast<TFormat_Dlg &>(d).FixedBtn); }},
        {QStringLiteral("COM number format (floating)"), ComFormat,
         [](QDialog &d) { wholenumber::Tick(*dynamic_cast<TFormat_Dlg &>(d).FloatBtn); }},
        {QStringLiteral("LCD"),
         []() -> Opener {
             auto lcd = std::make_shared<LcdUnderTest>();
             return [lcd] {
                 TLCDDlg dialog(lcd->Data());
                 dialog.exec();
             };
         },
         [](QDialog &d) { ChooseFixedInsert(dynamic_cast<TLCDDlg &>(d)); }},
        {QStringLiteral("LCD insert format"),
         []() -> Opener {
             auto lcd = std::make_shared<LcdUnderTest>();
             auto lcdDialog = std::make_shared<TLCDDlg>(lcd->Data());
             ChooseFixedInsert(*lcdDialog);
             return [lcd, lcdDialog] { lcdDialog->FormatBtnClick(); };
         }},
        {QStringLiteral("OPC client"),
         []() -> Opener {
             auto data = std::make_shared<TOPCDialogData>();
             return [data] {
                 TOPCclientDlg dialog(*data);
                 dialog.exec();
             };
         }},
    };
}

class WholeNumberFields40Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Publics::SetProgramFolder(folder.path() + QLatin1Char('/'));
        InstallWidgetPropertyDialog();
        InstallI2CDialog();
        InstallHexEditor();
    }
    void TearDown() override
    {
        PropertyDialog::InstallFactory({});
        Publics::SetProgramFolder(oldFolder);
        Sprachen::SetLanguageIndex(0);
    }

    static QStringList Walk(const DialogUnderTest &dialog) { return Walker(dialog, Exceptions40()).Walk(); }

    Release::Scoped edition{Release::Release40()};
    testsupport::ScopedLocale german{QLocale(QLocale::German, QLocale::Germany)};
    QTemporaryDir folder;
    QString oldFolder = Publics::ProgramFolder();
};

TEST_F(WholeNumberFields40Test, EveryPropertyAndDeviceDialogKeepsWhatWasTypedOrShowsTheNearestLimit)
{
    QStringList walked;

    // Every component's property dialog (the hardware host's is the
    // device's, below).
    for (const QString &name : ClassRegistry::Instance().ClassNames()) {
        if (name == QLatin1String("TBTHardware"))
            continue;
        walked << Walk({name, [name]() -> Opener {
                            std::shared_ptr<TBauteil> component = ClassRegistry::Instance().CreateRegistered(name);
                            return [component] { EditObjectProperties(*component); };
                        }});
    }

    // Every element's property dialog.
    auto elements = std::make_shared<ElementClassRegistry>();
    RegisterFrontPanelElementClasses(*elements);
    RegisterIndicatorElementClasses(*elements);
    RegisterRecorderElementClasses(*elements);
    for (const QString &name : elements->ClassNames())
        walked << Walk({name,
                        [name, elements]() -> Opener {
                            std::shared_ptr<TFP_Element> element(elements->Create(name, nullptr));
                            element->resize(120, 60);
                            return [element] { EditElementProperties(*element); };
                        },
                        Prepare40});

    // Every element's frame dialog.
    walked << Walk({QStringLiteral("Frame"), [elements]() -> Opener {
                        std::shared_ptr<TFP_Element> element(elements->Create(QStringLiteral("TSchalter"), nullptr));
                        return [element] { element->EditFrame(); };
                    }});

    for (const DialogUnderTest &dialog : DeviceDialogs40())
        walked << Walk(dialog);

    // Every family was reached, each with its fields: the generic dialog of
    // components and elements, the dialogs of their own, the frame and the
    // device dialogs.
    wholenumber::ExpectReached(walked, {"TBTHiTakt/", "TBTRandom/", "TBT_I2C_Master/LoopSpin", "TSchalter/",
                                        "TWochenSchaltuhr/", "TSlider/", "TTabelle/", "Frame/",
                                        "COM number format (fixed)/", "COM number format (floating)/", "LCD/",
                                        "LCD insert format/", "OPC client/"});
}

} // namespace
