// Every whole-number field of release 4.0's dialogs, typed into as a user
// does: the property dialogs of every component and element class, opened
// by the property command (the generic dialog and the dialogs of their
// own: switch, week timer, frame, I2C program), the device dialogs with
// whole-number fields (the COM protocol's number format, the LCD and its
// insert format, the OPC client) and the generic dialogs of the devices
// with whole-number rows. A field lets only digits in, shows a number
// beyond its limits as the nearest limit before OK takes it, and OK stores
// what it showed. A text row OK can refuse keeps the dialog open. The
// hexadecimal fields of these dialogs, of every device's dialog and of the
// hardware overview let only hexadecimal digits in (the address decoder's
// range is no such field: it takes any text and reads it as hexadecimal).
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "components/logic/widgets/I2C_Dlg.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "frontpanel/widgets/FP_Element.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/sliders/Slider.h"
#include "frontpanel/widgets/switches/DLG_Schalter_Taster.h"
#include "frontpanel/widgets/timers/DLG_WochenSchaltuhr.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "hardware/HardwareOverview.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/FakeControl.h"
#include "hardware/cards/bmc/LibadX.h"
#include "hardware/cards/bmc/PC20.h"
#include "hardware/cards/labjack/LabJack_U12.h"
#include "hardware/lcd/LCD.h"
#include "hardware/lcd/LcdDialog.h"
#include "hardware/widgets/ComDlg.h"
#include "hardware/widgets/ComSubDialogs.h"
#include "hardware/widgets/lcd/LCDDlg.h"
#include "hardware/widgets/lcd/LCDFormatDLG.h"
#include "hardware/serial_usb/phidgets/Phidgets.h"
#include "hardware/tcp/TCP.h"
#include "hardware/widgets/opc/OPCclientDlg.h"
#include "props/Default_Dlg.h"
#include "props/PropRows.h"
#include "props/Props.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "support/AllClassesOnce.h"
#include "support/ClassDialogs.h"
#include "support/FakeMakerLibrary.h"
#include "support/ScopedSettings.h"
#include "support/WholeNumberWalk.h"
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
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
        {QStringLiteral("TBTAdressdekoder"), QStringLiteral("Adressbereich [hex]"), QString(),
         QStringLiteral("the range takes any text and reads its last four characters as hexadecimal digits")},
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

// What an element is set to before its dialog opens, so that a field's
// value is not bound by another's: the slider's range as wide as it is kept.
void SetUpElement40(TFP_Element &element)
{
    if (auto *slider = dynamic_cast<TSlider *>(&element))
        slider->SetRange(-32768, 32767);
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
        // The LCD's address field, open for typing once "user defined" is chosen.
        {QStringLiteral("LCD address"),
         []() -> Opener {
             auto lcd = std::make_shared<LcdUnderTest>();
             return [lcd] {
                 TLCDDlg dialog(lcd->Data());
                 dialog.exec();
             };
         },
         [](QDialog &d) { wholenumber::Tick(*dynamic_cast<TLCDDlg &>(d).AndereBtn); }},
    };
}

// The hardware overview's change dialog for a row of `kind` ("PORT", "ID").
DialogUnderTest OverviewRow40(const QString &kind)
{
    return {QStringLiteral("Hardware overview ") + kind, [kind]() -> Opener {
                auto overview = std::make_shared<THardwareOverview>();
                overview->Rows = {{QStringLiteral("Hardware1"), QStringLiteral("Card"), kind,
                                   kind == QLatin1String("ID") ? QStringLiteral("Device") : QStringLiteral("Basisadresse"),
                                   QStringLiteral("0300")}};
                return [overview] { overview->Change({0}, {}); };
            }};
}

class WholeNumberFields40Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Publics::SetProgramFolder(folder.path() + QLatin1Char('/'));
        // The rows' captions in the dictionary's words.
        Translator::BuildTranslations();
        InstallWidgetPropertyDialog();
        InstallI2CDialog();
        InstallHexEditor();
        IoPorts::InstallWarningSink([](const QString &, const QString &) {});
    }
    void TearDown() override
    {
        IoPorts::InstallWarningSink({});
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

    // Every component's, element's and frame's property dialog (the
    // hardware host's is the device's, below).
    const classdialogs::SetUps setUps{{}, SetUpElement40, [](const QString &) { return Prepare40; }, {}};
    for (const DialogUnderTest &dialog : classdialogs::Components(setUps))
        walked << Walk(dialog);
    for (const DialogUnderTest &dialog : classdialogs::Elements(setUps))
        walked << Walk(dialog);

    for (const DialogUnderTest &dialog : DeviceDialogs40())
        walked << Walk(dialog);

    // The devices whose generic dialog has whole-number rows, as the host
    // opens it: the LabJack U12's local ID, a Phidgets serial number, the
    // PC20's card number, LIBADX index and range or line, the TCP port.
    const std::pair<QString, std::function<std::unique_ptr<TIOInterface>()>> devices[] = {
        {QStringLiteral("TLabJack_U12"), [] { return std::make_unique<TLabJack_U12>(); }},
        {QStringLiteral("TPhidgets_IFK"), [] { return std::make_unique<TPhidgets_IFK>(); }},
        {QStringLiteral("TBMC_PC20"), [] { return std::make_unique<TBMC_PC20>(); }},
        {QStringLiteral("TBMC_LIBADX"), [] { return std::make_unique<TBMC_LIBADX>(); }},
        {QStringLiteral("TTCP"), [] { return std::make_unique<TTCP>(); }},
    };
    const ScopedMakerFolder makers(QStringLiteral(ZEN_FAKE_MAKER_DIR));
    for (const auto &[name, make] : devices)
        walked << Walk({name, [make]() -> Opener {
                            std::shared_ptr<TBTHardware> host = MakeBauteil<TBTHardware>(make());
                            return [host] { EditObjectProperties(*host); };
                        }});

    // Every device's dialog as the host opens it, with its hexadecimal
    // fields (the address rows of the port cards and registers, a BMC
    // module's device number, ...), and the hardware overview's rows.
    // The makers' controls answer, so that the BMC modules open their dialogs.
    cardtest::FakeControlLog controlLog;
    const cardtest::ScopedFakeControls controls{controlLog};
    for (const DialogUnderTest &dialog : classdialogs::Devices())
        walked << Walk(dialog);
    walked << Walk(OverviewRow40(QStringLiteral("PORT"))) << Walk(OverviewRow40(QStringLiteral("ID")));

    // Every family was reached, each with its fields: the generic dialog of
    // components and elements, the dialogs of their own, the frame and the
    // device dialogs; the hexadecimal fields of devices and the hardware
    // overview.
    wholenumber::ExpectReached(walked, {"TBTHiTakt/", "TBTRandom/", "TBT_I2C_Master/LoopSpin", "TSchalter/",
                                        "TWochenSchaltuhr/", "TSlider/", "TTabelle/", "Frame/",
                                        "COM number format (fixed)/", "COM number format (floating)/", "LCD/",
                                        "LCD insert format/", "OPC client/", "TBTEmailSenden/", "TCounter/",
                                        "TLabJack_U12/", "TPhidgets_IFK/", "TBMC_PC20/", "TBMC_LIBADX/", "TTCP/",
                                        "LCD address/",
                                        "TwPort/Adresse [hex]", "TPIO32/Basisadresse [hex]", "TLPTInterface/Adresse [LPT]",
                                        "TSerai812/Adresse [COM]", "TBMCMEMADFO/Ger", "TBMCMEMPIO/Ger",
                                        "TWatchdogRel/Adresse [LPT]", "Hardware overview PORT/PORT",
                                        "Hardware overview ID/ID"});
}

} // namespace

namespace {

// The LabJack U12's local ID typed by keys into its dialog as the host
// opens it, together with another change in the same dialog (the run-time
// check box): only digits get in, a number beyond the word shows as 65535,
// and the first OK closes the dialog and keeps both changes.
TEST_F(WholeNumberFields40Test, TheU12LocalIdTakesOnlyDigitsAndOkKeepsTheOtherChanges)
{
    const struct {
        const char *typed;
        const char *shown;
        int stored;
    } cases[] = {{"-5a,", "5", 5}, {"0,5", "05", 5}, {"0.5", "05", 5}, {"5000", "5000", 5000},
                 {"99999", "65535", 65535}, {"12 34", "1234", 1234}};
    const ScopedMakerFolder makers(QStringLiteral(ZEN_FAKE_MAKER_DIR));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        std::shared_ptr<TBTHardware> host = MakeBauteil<TBTHardware>(std::make_unique<TLabJack_U12>());
        host->Driver()->BaseAddress = 7;
        QString shown;
        bool closed = false;
        wholenumber::MessageAnswerer answerer;
        const bool opened = wholenumber::WithDialog([host] { EditObjectProperties(*host); }, [&](QDialog &d) {
            const QList<QSpinBox *> spins = d.findChildren<QSpinBox *>();
            const QList<QCheckBox *> checks = d.findChildren<QCheckBox *>();
            ASSERT_EQ(spins.size(), 1);
            ASSERT_EQ(checks.size(), 1);
            EXPECT_EQ(spins[0]->text(), QStringLiteral("7"));
            QApplication::setActiveWindow(&d);
            QTest::mouseClick(checks[0], Qt::LeftButton, {}, QPoint(4, checks[0]->height() / 2));
            spins[0]->setFocus(Qt::MouseFocusReason);
            spins[0]->selectAll();
            QTest::keyClicks(spins[0], QString::fromLatin1(c.typed));
            shown = spins[0]->text();
            QTest::mouseClick(wholenumber::OkButton(d), Qt::LeftButton);
            closed = !d.isVisible();
            if (!closed)
                d.reject();
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_TRUE(closed);
        EXPECT_TRUE(answerer.messages.isEmpty()) << answerer.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(host->Driver()->BaseAddress, c.stored);
        EXPECT_TRUE(host->RunTimeAdjustable);
    }
}

} // namespace

namespace {

// The slider's range stays a row of two texts; OK refuses ends that are no
// whole numbers the slider keeps, with a message while the dialog stays
// open showing what the user typed and the other changes made; corrected
// ends close it and everything is taken.
TEST_F(WholeNumberFields40Test, ARefusedSliderRangeKeepsTheDialogOpenWithWhatWasTyped)
{
    Translator::BuildTranslations();
    const char *const refused[] = {"ten", "0,5", "-40000", "255"};
    for (const char *lower : refused) {
        SCOPED_TRACE(lower);
        auto elements = std::make_shared<ElementClassRegistry>();
        RegisterFrontPanelElementClasses(*elements);
        std::shared_ptr<TFP_Element> element(elements->Create(QStringLiteral("TSlider"), nullptr));
        auto &slider = static_cast<TSlider &>(*element);
        ASSERT_TRUE(slider.Senkrecht());
        QStringList messages;
        bool heldWithTyped = false, otherChangeKept = false, closedAfterwards = false;
        const bool opened = wholenumber::WithDialog([element] { EditElementProperties(*element); }, [&](QDialog &d) {
            auto *dialog = dynamic_cast<TDefault_Dlg *>(&d);
            ASSERT_NE(dialog, nullptr);
            TRangePropEditor *range = nullptr;
            QCheckBox *vertical = nullptr;
            for (int i = 0; i < dialog->Page->RowCount(); ++i) {
                if (auto *r = dynamic_cast<TRangeProp *>(dialog->Page->Prop(i)))
                    range = r->Row;
                auto *check = dynamic_cast<TCheckProp *>(dialog->Page->Prop(i));
                if (check && dialog->Rows()[size_t(i)].Name == Translator::T("Senkrecht"))
                    vertical = check->Row->Check;
            }
            ASSERT_NE(range, nullptr);
            ASSERT_NE(vertical, nullptr);
            QApplication::setActiveWindow(dialog);
            // The row lies further down the scrolled page: the user tabs to it.
            vertical->setFocus(Qt::TabFocusReason);
            QTest::keyClick(vertical, Qt::Key_Space);
            const auto type = [](QLineEdit *edit, const QString &text) {
                edit->setFocus(Qt::MouseFocusReason);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            type(range->MinEdit, QString::fromLatin1(lower));
            {
                wholenumber::MessageAnswerer answerer;
                // The message box is modal: the click returns once it is answered.
                QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
                messages = answerer.messages;
            }
            heldWithTyped = dialog->isVisible() && range->MinEdit->text() == QString::fromLatin1(lower);
            otherChangeKept = !vertical->isChecked();
            type(range->MinEdit, QStringLiteral("-100"));
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
            closedAfterwards = !dialog->isVisible();
            if (!closedAfterwards)
                dialog->reject();
        });
        ASSERT_TRUE(opened);
        EXPECT_TRUE(heldWithTyped);
        EXPECT_TRUE(otherChangeKept);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("-32768"))) << messages[0].toStdString();
        EXPECT_TRUE(closedAfterwards);
        EXPECT_EQ(slider.Scale().MinWert, -100);
        EXPECT_EQ(slider.Scale().MaxWert, 255);
        EXPECT_FALSE(slider.Senkrecht());
    }
}

} // namespace
