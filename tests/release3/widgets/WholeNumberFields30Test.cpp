// Every whole-number field of the release-3.0 program's dialogs, typed into
// as a user does: the dialogs of every component and element class that
// has one, opened by the property command, and the device forms with
// whole-number fields. A field lets only digits in, shows a number beyond
// its limits as the nearest limit before OK takes it, and OK stores what
// it showed. The hexadecimal fields of these dialogs, of every device's
// form and of the hardware overview's row editor let only hexadecimal
// digits in (the address decoder's fields are no such fields: they take
// any text and read it as hexadecimal).
#include "components/panel_io/generators/BT_Generators.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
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
#include "hardware/cards/meilhaus/ME4600.h"
#include "hardware/serial_usb/relay_cards/K8056.h"
#include "hardware/serial_usb/relay_cards/SerRelais.h"
#include "hardware/tcp/TCP.h"
#include "recorders/widgets/FP_RecorderElements.h"
#include "release3/elements/widgets/ElementDialogs30.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "release3/widgets/devices/OverviewRowDlg30.h"
#include "support/AllClassesOnce.h"
#include "support/ClassDialogs.h"
#include "support/FakeMakerLibrary.h"
#include "support/ScopedSettings.h"
#include "support/WholeNumberWalk.h"
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>

namespace {

using wholenumber::DialogUnderTest;
using wholenumber::Exception;
using wholenumber::Opener;
using wholenumber::Walker;

// Fields whose dialog gives them another behaviour than the walk checks.
const std::vector<Exception> &Exceptions30()
{
    static const QString kSixteenBits = QStringLiteral("the slider keeps its range and start in 16 bits");
    static const QString kNotTheirs = QStringLiteral("the frame width is not the text area's to set");
    static const std::vector<Exception> exceptions{
        {QStringLiteral("TSlider"), QStringLiteral("Max"), QStringLiteral("below the least"),
         QStringLiteral("a maximum at the least is refused by the range check")},
        {QStringLiteral("TSlider"), QStringLiteral("Min"), QStringLiteral("below the least"), kSixteenBits},
        {QStringLiteral("TSlider"), QStringLiteral("Default"), QStringLiteral("below the least"), kSixteenBits},
        // The display dialog's look page shows its frame width also for the
        // text area of the terminal and the keyboard field, which keep theirs.
        {QStringLiteral("TASCII_Display"), QStringLiteral("seRahmen"), QString(), kNotTheirs},
        {QStringLiteral("TTastatur"), QStringLiteral("seRahmen"), QString(), kNotTheirs},
        {QStringLiteral("TSlider"), QStringLiteral("Max"), QStringLiteral("the most"), kSixteenBits},
        {QStringLiteral("TSlider"), QStringLiteral("Default"), QStringLiteral("the most"), kSixteenBits},
        {QStringLiteral("TSlider"), QStringLiteral("Min"), QStringLiteral("the most"),
         QStringLiteral("a minimum at the most is refused by the range check")},
        {QStringLiteral("TBTAdressdekoder"), QStringLiteral("Adressbereich (HEX)"), QString(),
         QStringLiteral("the two fields take any text and read its last four characters as hexadecimal digits")},
    };
    return exceptions;
}

// What a component or element is set to before its dialog opens, so that
// a field's value is not bound by another's: the random range and the
// slider's range as wide as they are kept.
void SetUpComponent30(TBauteil &component)
{
    if (auto *random = dynamic_cast<TBTRandom *>(&component)) {
        random->Minimum = -999999;
        random->Maximum = 999999;
    }
}

void SetUpElement30(TFP_Element &element)
{
    if (auto *slider = dynamic_cast<TSlider *>(&element))
        slider->SetRange(-32768, 32767);
}

// The choices that bring fields forward: a display's fixed or floating
// format, the daily timer's first entry.
const std::map<QString, std::function<void(QDialog &)>> &Preparations30()
{
    static const std::map<QString, std::function<void(QDialog &)>> prepare{
        {QStringLiteral("TNumDisplay"),
         [](QDialog &d) { wholenumber::Tick(*d.findChild<QAbstractButton *>(QStringLiteral("FixedBtn"))); }},
        {QStringLiteral("TTagesSchaltuhr"),
         [](QDialog &d) {
             auto *list = d.findChild<QListWidget *>(QStringLiteral("ZeitenListbox"));
             if (list->count() == 0)
                 QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("NeuBtn")), Qt::LeftButton);
             wholenumber::ClickRow(*list, 0);
         }},
        // The week timer's dialog is the same in both programs.
        {QStringLiteral("TWochenSchaltuhr"),
         [](QDialog &d) {
             auto &timer = dynamic_cast<TWochenUhr_Dlg &>(d);
             if (timer.ZeitenListbox->count() == 0)
                 QTest::mouseClick(timer.NeuBtn, Qt::LeftButton);
             wholenumber::ClickRow(*timer.ZeitenListbox, 0);
         }},
        // The switch's plastic-lamp look with its border.
        {QStringLiteral("TSchalter"), [](QDialog &d) { dynamic_cast<TSchalterDlg &>(d).TypCombo->setCurrentIndex(3); }},
    };
    return prepare;
}

std::function<void(QDialog &)> Preparation30(const QString &name)
{
    const auto it = Preparations30().find(name);
    return it == Preparations30().end() ? std::function<void(QDialog &)>() : it->second;
}

// A device form's address field is open for typing once "user defined" is
// chosen (the forms with preset ports).
void ChooseOwnAddress30(QDialog &d)
{
    if (auto *own = d.findChild<QAbstractButton *>(QStringLiteral("AndereBtn")))
        wholenumber::Tick(*own);
}

// The hardware overview's row editor for a row of `kind` ("PORT", "ID").
DialogUnderTest OverviewRow30(const QString &kind)
{
    return {QStringLiteral("Hardware overview ") + kind, [kind]() -> Opener {
                auto row = std::make_shared<THardwareOverview::Row>(THardwareOverview::Row{
                    QStringLiteral("Hardware1"), QStringLiteral("Card"), kind, QStringLiteral("Basisadresse"),
                    QStringLiteral("0300")});
                return [row] { EditOverviewRow30(nullptr, *row, {}); };
            }};
}

class WholeNumberFields30Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Publics::SetProgramFolder(folder.path() + QLatin1Char('/'));
        InstallRelease3Dialogs();
        InstallElementDialogs30();
        Refusal30::Install([this](QWidget *, const QString &message) { refusals << message; });
        IoPorts::InstallWarningSink([](const QString &, const QString &) {});
    }
    void TearDown() override
    {
        UninstallElementDialogs30();
        Refusal30::Install({});
        IoPorts::InstallWarningSink({});
        ComponentDialogs().Unregister(QStringLiteral("TBTHardware"));
        ReleaseSharedDialogs30();
        Publics::SetProgramFolder(oldFolder);
        Sprachen::SetLanguageIndex(0);
    }

    QStringList Walk(const DialogUnderTest &dialog)
    {
        refusals.clear();
        const QStringList walked = Walker(dialog, Exceptions30()).Walk();
        EXPECT_TRUE(refusals.isEmpty()) << dialog.name.toStdString() << ": "
                                        << refusals.join(QLatin1Char('|')).toStdString();
        return walked;
    }

    Release::Scoped edition{Release::Release30()};
    testsupport::ScopedLocale german{QLocale(QLocale::German, QLocale::Germany)};
    QTemporaryDir folder;
    QString oldFolder = Publics::ProgramFolder();
    QStringList refusals;
};

TEST_F(WholeNumberFields30Test, EveryComponentElementAndDeviceDialogKeepsWhatWasTypedOrShowsTheNearestLimit)
{
    QStringList walked;

    // The components and elements with a dialog of their own (the hardware
    // host's form is the device's, below).
    const classdialogs::SetUps setUps{SetUpComponent30, SetUpElement30, Preparation30, ChooseOwnAddress30};
    for (const DialogUnderTest &dialog : classdialogs::Components(setUps))
        walked << Walk(dialog);
    for (const DialogUnderTest &dialog : classdialogs::Elements(setUps))
        walked << Walk(dialog);
    const std::shared_ptr<ElementClassRegistry> elements = classdialogs::ElementClasses();
    // The display's digits of the floating format.
    walked << Walk({QStringLiteral("TNumDisplay (floating)"),
                    [elements]() -> Opener {
                        std::shared_ptr<TFP_Element> display(elements->Create(QStringLiteral("TNumDisplay"), nullptr));
                        return [display] { EditElementProperties(*display); };
                    },
                    [](QDialog &d) { wholenumber::Tick(*d.findChild<QAbstractButton *>(QStringLiteral("FloatBtn"))); }});

    // The device forms with whole-number fields: the card count of the
    // relay cards and the K8056's address on the card dialog, the
    // Meilhaus card's channel count, the TCP link's port.
    const std::pair<QString, std::function<std::unique_ptr<TIOInterface>()>> devices[] = {
        {QStringLiteral("TSerRelais"), [] { return std::make_unique<TSerRelais>(); }},
        {QStringLiteral("TK8056"), [] { return std::make_unique<TK8056>(); }},
        {QStringLiteral("TME4600"), [] { return std::make_unique<TME4600>(); }},
        {QStringLiteral("TTCP"), [] { return std::make_unique<TTCP>(); }},
    };
    const ScopedMakerFolder makers(QStringLiteral(ZEN_FAKE_MAKER_DIR));
    for (const auto &[name, make] : devices)
        walked << Walk({name,
                        [make]() -> Opener {
                            std::shared_ptr<TBTHardware> host = MakeBauteil<TBTHardware>(make());
                            return [host] { EditObjectProperties(*host); };
                        },
                        {}});

    // Every device's form, with its hexadecimal fields (port registers and
    // cards, device numbers and IDs), and the hardware overview's rows.
    // The makers' controls answer, so that the BMC modules open their dialogs.
    cardtest::FakeControlLog controlLog;
    const cardtest::ScopedFakeControls controls{controlLog};
    for (const DialogUnderTest &dialog : classdialogs::Devices(setUps))
        walked << Walk(dialog);
    walked << Walk(OverviewRow30(QStringLiteral("PORT"))) << Walk(OverviewRow30(QStringLiteral("ID")));

    // Every family was reached, each with its fields.
    wholenumber::ExpectReached(walked, {"TBTHiTakt/SE_Frequenz", "TBTMittelwert/SE_Anzahl", "TBTRandom/SE_Von",
                                        "TBTSampler/SE_Samplerate", "TBTOr/EingangsAnz", "TSlider/Max",
                                        "TNumDisplay/VK", "TNumDisplay (floating)/fStellen", "TSchaltUhr/STD",
                                        "TTagesSchaltuhr/SEK", "TWochenSchaltuhr/", "TSchalter/", "TMeter/STeile",
                                        "TLEDBAR/Anzahl",
                                        "TSerRelais/AnzahlSpin", "TK8056/AnzahlSpin", "TME4600/KanalAnzEdit",
                                        "TTCP/PortSpin", "TCounter/Stellen", "TwPort/PortEdit", "TPIO32/PortEdit",
                                        "TLPTInterface/PortEdit", "T8255Interface/PortEdit", "TK8055/PortEdit",
                                        "TME4600/PortEdit", "TPMD1008/PortEdit", "TLabJack_UE9/PortEdit",
                                        "TLabJack_U12/PortEdit", "TBMCMEMADFO/PortEdit", "Hardware overview PORT/PortEdit",
                                        "Hardware overview ID/PortEdit"});
}

} // namespace
