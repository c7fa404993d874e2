// The release-3.0 component forms driven offscreen as a user does: OK takes
// what was typed and chosen; Cancel, after every control was changed, leaves
// the component's record byte for byte as it was.
#include "core/model/ClassRegistry.h"
#include "core/model/ComponentDialogs.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "props/HelpButton.h"
#include "recorders/widgets/Logikanalyser.h"
#include "release3/widgets/Release3Dialogs.h"
#include "release3/widgets/components/LabelDlg30.h"
#include "release3/widgets/components/FileEdit30.h"
#include "release3/widgets/components/LogicDlgs30.h"
#include "release3/widgets/components/PanelDlgs30.h"
#include "release3/widgets/components/SharedDlgs30.h"
#include "release3/widgets/components/ValueDlgs30.h"
#include "release3/widgets/devices/CLabDlg.h"
#include "support/AllClassesOnce.h"
#include "help/widgets/TypedKeys.h"
#include "support/AddressTexts.h"
#include "support/ComponentRecord.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>
#include "release3/widgets/ModalDriver30.h"
#include <gtest/gtest.h>

namespace {


// Goes through the button's own click, so the form sees the same signal a mouse click on OK would
// send.
void ClickOk(QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click(); }

// Changes every control of a form as a user might.
void Scribble(QDialog &d)
{
    // Each spin box moves one step up, or wraps to its minimum when it stands at its maximum. A
    // box at 10 of 0..10 goes to 0, so its value changes unless minimum and maximum are equal.
    for (auto *spin : d.findChildren<QSpinBox *>())
        spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->value() + 1);
    // A spin box's inner line edit is skipped, since its text belongs to the spin box. The other
    // edits get a letter, a comma and a digit appended, which changes plain text fields and gives
    // number fields text that is not a plain number.
    for (auto *edit : d.findChildren<QLineEdit *>())
        if (!qobject_cast<QSpinBox *>(edit->parentWidget()))
            edit->setText(edit->text() + QStringLiteral("x,9"));
    // Clicking toggles each check box once, whatever state the form opened in.
    for (auto *box : d.findChildren<QCheckBox *>())
        box->click();
    // Only unchecked buttons are clicked, because clicking a checked one changes nothing. In an
    // exclusive group the last one clicked ends up checked.
    for (auto *radio : d.findChildren<QRadioButton *>())
        if (!radio->isChecked())
            radio->click();
    // Each combo steps three entries on and wraps. With 5 entries, index 3 becomes (3+3)%5 = 1;
    // with exactly 3 entries the index comes back to itself. The std::max keeps the modulus at 1
    // or more for an empty combo.
    for (auto *combo : d.findChildren<QComboBox *>())
        combo->setCurrentIndex((combo->currentIndex() + 3) % std::max(1, combo->count()));
}

// A program folder of the test's own, so that data files go nowhere else.
struct ScopedProgramFolder {
    // The trailing slash is needed because callers join file names straight onto the folder, as
    // the file-form test does with "Data/".
    ScopedProgramFolder() { Publics::SetProgramFolder(dir.path() + QLatin1Char('/')); }
    // Puts back the folder saved in `old`, so later tests use the folder they had before.
    ~ScopedProgramFolder() { Publics::SetProgramFolder(old); }
    QTemporaryDir dir;
    // Member initialisers run before the constructor body, so this reads the folder before the
    // constructor replaces it.
    QString old = Publics::ProgramFolder();
};

// Each test opens component forms through EditObjectProperties. A WhenShown callback plays the
// user while the modal form is up, and the return value tells OK (1) from Cancel (2).
class ComponentDialogs30Test : public ::testing::Test {
protected:
    // The test's WhenShown watches: they end with it, each having seen its dialog.
    testsupport::ScopedDialogWatches watches;
    // Runs once per suite, so CreateRegistered in Make finds every class name the tests use.
    static void SetUpTestSuite() { RegisterAllClassesOnce(); }
    // The release-3 forms are installed for every test. Refusal messages are collected in
    // `refusals` instead of showing a box, so a test can count them and nothing waits for a click.
    void SetUp() override
    {
        InstallRelease3Dialogs();
        Refusal30::Install([this](QWidget *, const QString &message) { refusals << message; });
    }
    void TearDown() override
    {
        // Clearing the sink lets the next test see the real message box again, as the caption test
        // needs.
        Refusal30::Install({});
        // Frees the shared forms, so the next test builds them anew in the language it sets.
        ReleaseSharedDialogs30();
        // Index 0 is German, the language the other tests' texts expect.
        Sprachen::SetLanguageIndex(0);
    }
    // Creates a component from its registered class name. It returns null when the name is unknown
    // or the object is no T; in that case the object is freed when `o` goes out of scope.
    template <class T>
    std::unique_ptr<T> Make(const char *className)
    {
        std::unique_ptr<TBauteil> o = ClassRegistry::Instance().CreateRegistered(QString::fromLatin1(className));
        auto *t = dynamic_cast<T *>(o.get());
        if (!t)
            return nullptr;
        // Ownership is handed over only after the cast succeeded. Without the release, both smart
        // pointers would delete the same object.
        o.release();
        return std::unique_ptr<T>(t);
    }

    // Makes every test run as release 3.0 and restores the previous edition afterwards.
    Release::Scoped edition{Release::Release30()};
    QStringList refusals;
};

TEST_F(ComponentDialogs30Test, CancelKeepsEveryRecord)
{
    // Every component class with a release-3.0 form. ASSERT stops the test at the first name the
    // registry cannot create.
    for (const char *name : {"TBTTaktgeber", "TBTHiTakt", "TBTOnOffDelay", "TBTVerzoegerung", "TBTFormel", "TBTADC",
                             "TBTDAC", "TBTIntegrierer", "TBTDifferenzierer", "TBTMittelwert", "TBTMesswertRecorder",
                             "TBTRandom", "TBTFileWrite", "TBTFileRead", "TBTAnd", "TBTDiv", "TBTAnalogMux",
                             "TBTBustreiber", "TBTAdressdekoder", "TBTMonoFlop", "TBTTrigger", "TBTFest", "TBTFPActivate",
                             "TBTTextDisplay", "TBtSendMessage", "TBT_DDE_Client", "TBTSampler", "TBTEXE", "TBTPin", "TBTTabelle", "TBT_DDE_Server", "TText"}) {
        auto c = Make<TBauteil>(name);
        ASSERT_NE(c, nullptr) << name;
        // The component's whole record is saved before the form opens, so any field that Cancel
        // left changed makes the bytes differ.
        const QByteArray before = RecordOf(*c);
        // The callback runs when the next dialog is shown, inside the modal call below.
        WhenShown([](QDialog &d) {
            Scribble(d);
            d.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        // A return of 2 shows that the form ended through Cancel, not OK.
        EXPECT_EQ(EditObjectProperties(*c), 2) << name;
        EXPECT_EQ(RecordOf(*c), before) << name;
    }
}

// The mean value's form is narrower than its title in French: shown, it
// widens so that the title bar shows the title whole, in every language.
TEST_F(ComponentDialogs30Test, TheMeanValueFormShowsItsTitleWhole)
{
    auto mean = Make<TBTMittelwert>("TBTMittelwert");
    // The three language indices: 0 German, 1 English, 2 French, in the order Sprachen::Pick takes
    // its texts.
    for (uint8_t language = 0; language < 3; ++language) {
        SCOPED_TRACE(int(language));
        Sprachen::SetLanguageIndex(language);
        // French as a stand-alone program shows it, without the help button
        // beside OK.
        MainState::ScopedFlag standAlone(MainState::StandAloneMode, language == 2);
        WhenShown<TDialog30>([&](TDialog30 &form) {
            EXPECT_EQ(form.windowTitle(), Sprachen::Pick(QStringLiteral("Mittelwert"), QStringLiteral("Mean value"),
                                                         QStringLiteral("Valeur moyenne")));
            if (language == 2) {
                // Its controls alone would leave the title no room.
                EXPECT_LT(form.layout()->minimumSize().width(), form.TitleBarWidth());
            }
            // Checked in every language, not only in French, where the controls alone would be
            // narrower than the title.
            EXPECT_GE(form.width(), form.TitleBarWidth());
            form.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        // The form was closed by Cancel, so the return value must be 2.
        EXPECT_EQ(EditObjectProperties(*mean), 2);
    }
}

TEST_F(ComponentDialogs30Test, SimpleValuesAreTaken)
{
    auto clock = Make<TBTTaktgeber>("TBTTaktgeber");
    WhenShown<TTakt_Dlg>([](TTakt_Dlg &dlg) {
        // 18270 is the clock's help context; the keyboard test expects the same number to reach
        // the help viewer.
        EXPECT_EQ(dlg.HelpContext(), 18270);
        dlg.Spin->setValue(25);
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*clock), 1);
    // The interval is kept in tenths of a second.
    EXPECT_EQ(clock->Interval, 25); // 2.5 s

    // Both delays are read from their spin boxes on OK; neither is bound by the other in these
    // values.
    auto delay = Make<TBTOnOffDelay>("TBTOnOffDelay");
    WhenShown<TOnOffDelay_Dlg>([](TOnOffDelay_Dlg &dlg) {
        dlg.OnDelay->setValue(3);
        dlg.OffDelay->setValue(40);
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*delay), 1);
    EXPECT_EQ(delay->OnDelay, 3);
    EXPECT_EQ(delay->OffDelay, 40);
}

// The clock's form as a keyboard user meets it: the interval changed from
// 5 s to 7 s, Tab reaches the help button (the leftmost of the row) before
// OK, and Enter there opens the help and keeps the form open; Cancel then
// leaves the clock at 5 s.
TEST_F(ComponentDialogs30Test, EnterOnTheClocksHelpButtonOpensTheHelpAndKeepsTheForm)
{
    // 50 tenths of a second, the 5 s that must survive the Cancel at the end.
    auto clock = Make<TBTTaktgeber>("TBTTaktgeber");
    clock->Interval = 50;
    QList<int> asked;
    // The viewer records the context numbers it is asked for instead of opening any help.
    Publics::SetHelpViewer([&asked](const QString &, int32_t context) { asked << context; });
    // A key click with no widget goes to the widget that has focus, as a real key press would.
    const auto press = [](Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); };
    WhenShown<TTakt_Dlg>([&](TTakt_Dlg &dlg) {
        dlg.activateWindow();
        // Key events reach the form only while it is the active window; without this, Tab would
        // move focus elsewhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        dlg.Spin->setFocus(Qt::OtherFocusReason);
        dlg.Spin->setValue(70);
        QWidget *ok = dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"));
        QWidget *help = THelpButton::Of(dlg);
        ASSERT_TRUE(ok && help && help->isVisible());
        // Tab is pressed until either the help button or OK has focus, at most 20 times, so a
        // focus chain that reaches neither still ends.
        for (int i = 0; i < 20 && QApplication::focusWidget() != help && QApplication::focusWidget() != ok; ++i)
            press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), help) << "Tab reached OK before the help button left of it";
        // Focus is set on the help button even if Tab failed, so the Enter check below still tests
        // that button.
        help->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible()) << "Enter on the help button confirmed the form";
        EXPECT_EQ(asked, QList<int>{18270});
        dlg.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        // If Cancel did not close the form, rejecting it here keeps the modal call from waiting
        // forever.
        if (dlg.isVisible())
            dlg.reject();
    });
    EXPECT_EQ(EditObjectProperties(*clock), 2); // cancelled
    EXPECT_EQ(clock->Interval, 50);
    // The viewer captured `asked` by reference, so it must be cleared before this test's locals go
    // away.
    Publics::SetHelpViewer({});
}

TEST_F(ComponentDialogs30Test, FormulaIsNormalisedAndItsCaptionNamesTheVariables)
{
    auto formula = Make<TBTFormel>("TBTFormel");
    QString caption;
    WhenShown<TFormelDlg>([&](TFormelDlg &dlg) {
        // Two inputs make the caption name E0 to E1. The caption is read after the count changes,
        // so it shows that the caption follows the count.
        dlg.EingangsAnz->setValue(2);
        caption = dlg.FormelBox->title();
        // Lower case and a decimal comma are typed; OK stores the formula in upper case with a
        // decimal point.
        dlg.Formel->setText(QStringLiteral("sin(e0)*2,5"));
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*formula), 1);
    EXPECT_EQ(caption, QStringLiteral("Formel  (Variablen E0 ... E1)"));
    EXPECT_EQ(formula->Formula, QStringLiteral("SIN(E0)*2.5"));
    EXPECT_EQ(formula->InputCount, 2);
}

TEST_F(ComponentDialogs30Test, ConvertersTakeResolutionAndRange)
{
    auto adc = Make<TBTWandler>("TBTADC");
    auto dac = Make<TBTWandler>("TBTDAC");
    for (TBTWandler *c : {adc.get(), dac.get()}) {
        WhenShown<TWandler_Dlg>([](TWandler_Dlg &dlg) {
            // 12 bits of resolution. The ADC shows them as its output count and the DAC as its
            // input count.
            dlg.AusgangsAnz->setValue(12);
            dlg.Min->setText(QStringLiteral("-2,5"));
            // setText clears the modified flag, so it is set again to make the field look typed.
            dlg.Min->setModified(true);
            ClickOk(dlg);
        });
        EXPECT_EQ(EditObjectProperties(*c), 1);
        EXPECT_EQ(c->Bits(), 12);
        EXPECT_EQ(double(c->Min), -2.5);
        // The maximum was not touched, so it keeps the 5.0 it was made with.
        EXPECT_EQ(double(c->Max), 5.0);
    }
    EXPECT_EQ(adc->OutputCount, 12);
    EXPECT_EQ(dac->InputCount, 12);
}

TEST_F(ComponentDialogs30Test, TimeBaseMaximumStoresMinusOne)
{
    auto integrator = Make<TBTIntegrierer>("TBTIntegrierer");
    WhenShown<TTimebaseDlg<TBTIntegrierer>>([](TTimebaseDlg<TBTIntegrierer> &dlg) {
        // Index 15 stores a period of 60.
        dlg.CB_Timebase->setCurrentIndex(15);
        ClickOk(dlg);
    });
    EditObjectProperties(*integrator);
    EXPECT_EQ(integrator->Rate.Index, 15);
    EXPECT_NEAR(integrator->Rate.Period, 60, 1e-9);
    WhenShown<TTimebaseDlg<TBTIntegrierer>>([](TTimebaseDlg<TBTIntegrierer> &d) {
        // Index 0 stores a period of -1 instead of a length of time.
        d.CB_Timebase->setCurrentIndex(0);
        ClickOk(d);
    });
    EditObjectProperties(*integrator);
    EXPECT_EQ(integrator->Rate.Period, -1);
}

TEST_F(ComponentDialogs30Test, RecorderRefusesAPrefixOutsideAToZ)
{
    auto recorder = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
    QStringList names;
    bool stayedOpen = false;
    WhenShown<TMesswertRecorderDlg>([&](TMesswertRecorderDlg &dlg) {
        // The box is turned off first, so the first file name shown below is the one without
        // overwrite.
        if (dlg.CB_Overwrite->isChecked())
            dlg.CB_Overwrite->click();
        dlg.E_Datei->setText(QStringLiteral("abc"));
        // The prefix is shown in upper case: "ABCxxx.TXT" without overwrite and "ABC.TXT" with it,
        // as the expectation below lists.
        names << dlg.L_Dateiname->text();
        dlg.CB_Overwrite->click();
        names << dlg.L_Dateiname->text();
        // A digit in the prefix is refused: the form stays open and one refusal is recorded.
        dlg.E_Datei->setText(QStringLiteral("A1"));
        dlg.SE_Kanal->setValue(4);
        dlg.OKBtn->click();
        stayedOpen = dlg.isVisible();
        // A valid prefix lets OK close the form; it is stored in upper case as "MESS".
        dlg.E_Datei->setText(QStringLiteral("mess"));
        dlg.OKBtn->click();
    });
    EXPECT_EQ(EditObjectProperties(*recorder), 1);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dateiname: ABCxxx.TXT"), QStringLiteral("Dateiname: ABC.TXT")}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Für den Datei-Präfix bitte nur A..Z benutzen.")});
    EXPECT_EQ(recorder->Prefix, QStringLiteral("MESS"));
    EXPECT_EQ(recorder->Channels, 4);
    // Four channels give six inputs.
    EXPECT_EQ(recorder->InputCount, 6);
    EXPECT_TRUE(recorder->Overwrite);
}

TEST_F(ComponentDialogs30Test, TheRecordersPrefixWarningIsCaptionedWithTheProgramsName)
{
    // The warning box itself, as the user sees it.
    Refusal30::Install({});
    const struct {
        uint8_t language;
        const char *message;
    } cases[] = {{0, "Für den Datei-Präfix bitte nur A..Z benutzen."},
                 {1, "Use only A..Z for prefix."},
                 {2, "Utilisez seulement A..Z pour le préfixe."}};
    for (const auto &c : cases) {
        Sprachen::SetLanguageIndex(c.language);
        // The shared forms are released and installed again after each language change, so the
        // recorder's form is made in the new language.
        ReleaseSharedDialogs30();
        InstallRelease3Dialogs();
        auto recorder = Make<TBTMesswertRecorder>("TBTMesswertRecorder");
        QString caption;
        QString message;
        WhenShown<TMesswertRecorderDlg>([&](TMesswertRecorderDlg &dlg) {
            dlg.E_Datei->setText(QStringLiteral("A1"));
            // The second watch is given the form as its parent and catches the box the form opens
            // on OK.
            WhenShown<QMessageBox>(
                [&](QMessageBox &box) {
                    caption = box.windowTitle();
                    message = box.text();
                    box.accept();
                },
                &dlg);
            dlg.OKBtn->click();
            // The box only refused the prefix; Cancel then closes the form, so the modal call
            // returns 2.
            dlg.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        });
        EXPECT_EQ(EditObjectProperties(*recorder), 2);
        EXPECT_EQ(caption, QStringLiteral("Zentrova"));
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

TEST_F(ComponentDialogs30Test, RandomSwapsItsRangeAndCountsDigitalOutputs)
{
    auto random = Make<TBTRandom>("TBTRandom");
    WhenShown<TRandomDlg>([](TRandomDlg &dlg) {
        // "From" is set above "to"; OK stores them swapped as 0 and 100.
        dlg.SE_Von->setValue(100);
        dlg.SE_Bis->setValue(0);
        dlg.RB_Digital->click();
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*random), 1);
    EXPECT_EQ(random->Minimum, 0);
    EXPECT_EQ(random->Maximum, 100);
    EXPECT_TRUE(random->Digital);
    // Digital output over 0 to 100 gives seven outputs; analog output gives one.
    EXPECT_EQ(random->OutputCount, 7);
    WhenShown<TRandomDlg>([](TRandomDlg &d) {
        d.RB_Analog->click();
        ClickOk(d);
    });
    EditObjectProperties(*random);
    EXPECT_EQ(random->OutputCount, 1);
}

TEST_F(ComponentDialogs30Test, FileWriterKeepsOnlyTheName)
{
    // Files the forms prepare go into a temporary folder.
    const ScopedProgramFolder program;
    auto writer = Make<TBTFileWrite>("TBTFileWrite");
    WhenShown<TDateiDlg>([](TDateiDlg &d) {
        d.FileEdit->setText(QStringLiteral("C:\\data\\out.txt"));
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*writer), 1);
    // The writer keeps only the file name without its folder; the reader below keeps the relative
    // path as typed.
    EXPECT_EQ(writer->FileName, QStringLiteral("out.txt"));

    auto reader = Make<TBTFileRead>("TBTFileRead");
    WhenShown<TOpenfileDlg>([](TOpenfileDlg &d) {
        d.FileEdit->setText(QStringLiteral("Data\\Werte.txt"));
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*reader), 1);
    EXPECT_EQ(reader->FileName, QStringLiteral("Data\\Werte.txt"));
}

// OK prepares the writer's file, reopens the reader's and stores the
// sampler's recording; the sampler's form reloads it first. A project from
// a folder the user has not trusted does none of it.
TEST_F(ComponentDialogs30Test, FileFormsActOnOkOnlyForATrustedProject)
{
    const ScopedProgramFolder program;
    QDir(program.dir.path()).mkpath(QStringLiteral("Data"));
    // Files are put in the program folder's Data folder, the place the forms look for them.
    const QString data = program.dir.filePath(QStringLiteral("Data/"));
    auto put = [&](const char *name, const QByteArray &bytes) {
        QFile file(data + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    auto bytesOf = [&](const char *name) {
        QFile file(data + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    // The value given to HoldOutside for a project from a folder the user has not trusted.
    const uint64_t untrusted = std::numeric_limits<uint64_t>::max();

    put("out.txt", "alt");
    auto writer = Make<TBTFileWrite>("TBTFileWrite");
    writer->HoldOutside(untrusted);
    WhenShown<TDateiDlg>([](TDateiDlg &d) {
        d.FileEdit->setText(QStringLiteral("out.txt"));
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*writer), 1);
    // While held, OK does not touch the writer's file.
    EXPECT_EQ(bytesOf("out.txt"), QByteArray("alt"));
    writer->ReleaseOutside();
    WhenShown([](QDialog &d) { ClickOk(d); });
    EXPECT_EQ(EditObjectProperties(*writer), 1);
    // Once released, OK leaves the file empty.
    EXPECT_EQ(bytesOf("out.txt"), QByteArray());

    put("in.txt", "AB");
    auto reader = Make<TBTFileRead>("TBTFileRead");
    // A read position of 1 is set so that OK's reopening, which rewinds to 0, can be seen.
    reader->ReadPosition = 1;
    reader->HoldOutside(untrusted);
    WhenShown<TOpenfileDlg>([&](TOpenfileDlg &d) {
        d.FileEdit->setText(data + QStringLiteral("in.txt"));
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*reader), 1);
    // Held, the reader opens nothing on OK, so it has no file size.
    EXPECT_EQ(reader->FileSize(), 0);
    reader->ReleaseOutside();
    // Set again so the rewind to 0 below comes from this OK.
    reader->ReadPosition = 1;
    WhenShown([](QDialog &d) { ClickOk(d); });
    EXPECT_EQ(EditObjectProperties(*reader), 1);
    EXPECT_EQ(reader->ReadPosition, 0);
    EXPECT_EQ(reader->ReadByte(), uint8_t('A'));

    put("probe.smp", "SAMPLES");
    auto sampler = Make<TBTSampler>("TBTSampler");
    sampler->UseSampleFile = true;
    sampler->SampleFileName = QStringLiteral("probe.smp");
    sampler->HoldOutside(untrusted);
    QByteArray recording = "(unread)";
    // Reads the sampler's temporary file at the moment the form shows, which tells whether the
    // form reloaded the recording before it opened.
    auto readRecording = [&] {
        QFile temp(sampler->TemporaryFileName());
        recording = temp.open(QIODevice::ReadOnly) ? temp.readAll() : QByteArray("(none)");
    };
    WhenShown([&](QDialog &d) {
        readRecording();
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*sampler), 1);
    // Held, the form reloaded nothing and OK left the stored recording as it was.
    EXPECT_EQ(recording, QByteArray());
    EXPECT_EQ(bytesOf("probe.smp"), QByteArray("SAMPLES"));
    sampler->ReleaseOutside();
    WhenShown([&](QDialog &d) {
        readRecording();
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*sampler), 1);
    EXPECT_EQ(recording, QByteArray("SAMPLES"));
    {
        // Writes a new recording into the temporary file, as sampling would.
        QFile temp(sampler->TemporaryFileName());
        ASSERT_TRUE(temp.open(QIODevice::WriteOnly | QIODevice::Truncate));
        temp.write("NEU");
    }
    // Cancel stores nothing; OK with saving on stores the recording.
    WhenShown([](QDialog &d) { d.reject(); });
    EXPECT_EQ(EditObjectProperties(*sampler), 2);
    EXPECT_EQ(bytesOf("probe.smp"), QByteArray("SAMPLES"));
    {
        // The new recording is written again, and the reload turned off below, so that the form
        // does not overwrite it with the stored file before OK saves it.
        QFile temp(sampler->TemporaryFileName());
        ASSERT_TRUE(temp.open(QIODevice::WriteOnly | QIODevice::Truncate));
        temp.write("NEU");
    }
    sampler->UseSampleFile = false; // no reload before the form
    WhenShown<TSamplerDlg>([](TSamplerDlg &d) {
        // Clicking turns saving on, since this test never turned it on before.
        d.CB_Save->click();
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*sampler), 1);
    EXPECT_EQ(bytesOf("probe.smp"), QByteArray("NEU"));
}

// The address decoder's two fields take any text, typed key by key, and OK
// reads each as a hexadecimal word (the last four characters count).
TEST_F(ComponentDialogs30Test, TheAddressDecodersFieldsTakeAnyTextAndReadItsLastFourCharacters)
{
    auto decoder = Make<TBTAdressdekoder>("TBTAdressdekoder");
    // The table of typed texts and the address each should give.
    const std::size_t n = std::size(addresstexts::kTyped);
    for (std::size_t i = 0; i < n; ++i) {
        const addresstexts::Typed &from = addresstexts::kTyped[i];
        // Each text goes into the lower field once and into the upper field once; the last entry
        // pairs with the first.
        const addresstexts::Typed &to = addresstexts::kTyped[(i + 1) % n];
        SCOPED_TRACE(testing::Message() << "\"" << from.text << "\" .. \"" << to.text << "\"");
        QString shownFrom, shownTo;
        WhenShown<TAdec_dlg>([&](TAdec_dlg &dlg) {
            // The form must be active for the typed keys to reach its fields.
            QApplication::setActiveWindow(&dlg);
            for (const auto &[edit, text, shown] : {std::tuple{dlg.VonEdit, from.text, &shownFrom},
                                                    std::tuple{dlg.BisEdit, to.text, &shownTo}}) {
                edit->setFocus(Qt::MouseFocusReason);
                // The old text is selected and deleted first, so only the typed keys make up the
                // field's text.
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                helptest::TypeKeys(*edit, QString::fromUtf8(text));
                *shown = edit->text();
            }
            ClickOk(dlg);
        });
        EXPECT_EQ(EditObjectProperties(*decoder), 1);
        // The fields must show exactly what was typed, with no key refused.
        EXPECT_EQ(shownFrom, QString::fromUtf8(from.text));
        EXPECT_EQ(shownTo, QString::fromUtf8(to.text));
        EXPECT_EQ(decoder->Lower, from.address);
        EXPECT_EQ(decoder->Upper, to.address);
    }
}

TEST_F(ComponentDialogs30Test, SharedFormsTakeTheirValues)
{
    auto decoder = Make<TBTAdressdekoder>("TBTAdressdekoder");
    WhenShown<TAdec_dlg>([](TAdec_dlg &dlg) {
        // Index 2 of the input choice gives eight inputs.
        dlg.cbInputs->setCurrentIndex(2);
        // Lower-case hexadecimal is taken; reopened, the form shows it in upper case.
        dlg.VonEdit->setText(QStringLiteral("c000"));
        dlg.BisEdit->setText(QStringLiteral("cfff"));
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*decoder), 1);
    EXPECT_EQ(decoder->Lower, 0xC000);
    EXPECT_EQ(decoder->Upper, 0xCFFF);
    EXPECT_EQ(decoder->InputCount, 8);
    QString shown;
    WhenShown<TAdec_dlg>([&](TAdec_dlg &d) {
        shown = d.VonEdit->text();
        ClickOk(d);
    });
    EditObjectProperties(*decoder);
    EXPECT_EQ(shown, QStringLiteral("C000"));

    auto gate = Make<TIOBauteil>("TBTAnd");
    WhenShown<TE_Anz_dlg>([](TE_Anz_dlg &d) {
        d.EingangsAnz->setValue(5);
        ClickOk(d);
    });
    EditObjectProperties(*gate);
    EXPECT_EQ(gate->InputCount, 5);

    // The DDE server counts from one input; Cancel there leaves the gates'
    // form at its minimum of two.
    auto server = Make<TIOBauteil>("TBT_DDE_Server");
    // The server's form allows one input while the gates' form allows at least two, though both
    // use TE_Anz_dlg.
    int serverMinimum = 0;
    WhenShown<TE_Anz_dlg>([&](TE_Anz_dlg &dlg) {
        serverMinimum = dlg.EingangsAnz->minimum();
        dlg.EingangsAnz->setValue(1);
        dlg.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(EditObjectProperties(*server), 2);
    EXPECT_EQ(serverMinimum, 1);
    // Opened after the server's cancelled form, the gates' form must still show its own minimum of
    // two.
    int gateMinimum = 0;
    WhenShown<TE_Anz_dlg>([&](TE_Anz_dlg &d) {
        gateMinimum = d.EingangsAnz->minimum();
        d.findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
    });
    EditObjectProperties(*gate);
    EXPECT_EQ(gateMinimum, 2);
    WhenShown<TE_Anz_dlg>([](TE_Anz_dlg &d) {
        d.EingangsAnz->setValue(1);
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*server), 1);
    EXPECT_EQ(server->InputCount, 1);

    auto client = Make<TBT_DDE_Client>("TBT_DDE_Client");
    WhenShown<TDDE_Client_Dlg>([](TDDE_Client_Dlg &dlg) {
        // All three DDE names are stored in upper case.
        dlg.ServerEdit->setText(QStringLiteral("excel"));
        dlg.TopicEdit->setText(QStringLiteral("Tabelle1"));
        dlg.ItemEdit->setText(QStringLiteral("z1s1"));
        ClickOk(dlg);
    });
    EditObjectProperties(*client);
    EXPECT_EQ(client->Server, QStringLiteral("EXCEL"));
    EXPECT_EQ(client->Topic, QStringLiteral("TABELLE1"));
    EXPECT_EQ(client->Item, QStringLiteral("Z1S1"));

    auto trigger = Make<TBTTrigger>("TBTTrigger");
    QString caption;
    // The trigger uses the fixed-value form under its own title.
    WhenShown<TFestwertDlg>([&](TFestwertDlg &dlg) {
        caption = dlg.windowTitle();
        dlg.Wert->setText(QStringLiteral("2,75"));
        // Marked as typed, since setText leaves the field unmodified.
        dlg.Wert->setModified(true);
        ClickOk(dlg);
    });
    EditObjectProperties(*trigger);
    EXPECT_EQ(caption, QStringLiteral("Triggergrenze"));
    EXPECT_EQ(double(trigger->Threshold), 2.75);

    auto mono = Make<TBTMonoFlop>("TBTMonoFlop");
    mono->Duration = 0.123L; // no multiple of 50 ms: kept by an untouched OK
    int shownSteps = 0;
    WhenShown<TMono_Dlg>([&](TMono_Dlg &d) {
        // The form shows the duration in 50 ms steps: 0.123 s is between 2 and 3 steps, and the
        // form shows 2.
        shownSteps = d.Zeitkonstante->value();
        ClickOk(d);
    });
    EditObjectProperties(*mono);
    EXPECT_EQ(shownSteps, 2);
    EXPECT_EQ(mono->Duration, 0.123L);
    WhenShown<TMono_Dlg>([](TMono_Dlg &d) {
        // 20 steps of 50 ms make the 1 s checked below.
        d.Zeitkonstante->setValue(20);
        ClickOk(d);
    });
    EditObjectProperties(*mono);
    EXPECT_NEAR(double(mono->Duration), 1.0, 1e-12);

    auto display = Make<TBTTextDisplay>("TBTTextDisplay");
    WhenShown<TTextDisplayDlg>([](TTextDisplayDlg &dlg) {
        // Row 3, column 1 gets 60 characters; OK keeps the first 50.
        dlg.SG->item(3, 1)->setText(QString(60, QLatin1Char('x')));
        ClickOk(dlg);
    });
    EditObjectProperties(*display);
    EXPECT_EQ(display->Texts[3], QString(50, QLatin1Char('x')));
}

TEST_F(ComponentDialogs30Test, SamplerAndProgramStarter)
{
    const ScopedProgramFolder program;
    auto sampler = Make<TBTSampler>("TBTSampler");
    bool editEnabled = true;
    WhenShown<TSamplerDlg>([&](TSamplerDlg &dlg) {
        // Saving is turned off first, to see that the file field is disabled without saving.
        if (dlg.CB_Save->isChecked())
            dlg.CB_Save->click();
        editEnabled = dlg.SaveFileEdit->isEnabled();
        dlg.CB_Save->click();
        dlg.SaveFileEdit->setText(QStringLiteral("Data\\Probe.SMP"));
        dlg.SE_Kanal->setValue(6);
        // The rate is stored as the sampler's period without change.
        dlg.SE_Samplerate->setValue(250);
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*sampler), 1);
    EXPECT_FALSE(editEnabled);
    EXPECT_EQ(sampler->Channels, 6);
    EXPECT_EQ(sampler->Period, 250);
    EXPECT_TRUE(sampler->UseSampleFile);
    EXPECT_EQ(sampler->SampleFileName, QStringLiteral("Data\\Probe.SMP"));
    // Six channels give eight inputs and eight outputs.
    EXPECT_EQ(sampler->InputCount, 8);
    EXPECT_EQ(sampler->OutputCount, 8);

    auto starter = Make<TBTEXE>("TBTEXE");
    WhenShown<TEXEDlg>([](TEXEDlg &dlg) {
        dlg.EXE_Edit->setText(QStringLiteral("notes.txt"));
        dlg.Param_Edit->setText(QStringLiteral("-x"));
        dlg.rb_Min->click();
        // The action is typed into the editable combo; text that is not among its entries is
        // stored as typed.
        dlg.cbAction->setEditText(QStringLiteral("PRINT"));
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*starter), 1);
    EXPECT_EQ(starter->File, QStringLiteral("notes.txt"));
    EXPECT_EQ(starter->Parameters, QStringLiteral("-x"));
    EXPECT_EQ(starter->WindowState, TBTEXE::Minimized);
    EXPECT_EQ(starter->Action, QStringLiteral("PRINT"));
}

// The program starter's file and parameters are file-picker fields: the
// button beside each opens a file-open dialog in the folder of the file the
// field names and puts the chosen file in; a cancelled pick leaves the field.
TEST_F(ComponentDialogs30Test, TheProgramStartersFieldsPickFiles)
{
    const QTemporaryDir dir;
    const QString tools = dir.filePath(QStringLiteral("tools"));
    QDir().mkpath(tools);
    auto starter = Make<TBTEXE>("TBTEXE");
    // The current file lies in `tools`, so the first pick must be offered that folder.
    starter->File = QDir(tools).filePath(QStringLiteral("old.exe"));
    QStringList foldersOffered;
    WhenShown<TEXEDlg>([&](TEXEDlg &dlg) {
        const struct {
            TFileEdit30 *field;
            const char *button;
            QString chosen;
        } picks[] = {{dlg.ExeFile, "EXE_Browse", QDir(tools).filePath(QStringLiteral("run.exe"))},
                     {dlg.ParamFile, "Param_Browse", dir.filePath(QStringLiteral("data.txt"))},
                     {dlg.ParamFile, "Param_Browse", QString()}};
        for (const auto &p : picks) {
            // The file dialog is replaced for each pick. It records the folder it was offered and
            // returns the chosen file; the click below calls it within the same pass, while `p` is
            // still valid.
            p.field->ChooseFile = [&](const QString &folder) {
                foldersOffered << QDir::cleanPath(folder);
                return p.chosen;
            };
            auto *button = dlg.findChild<QPushButton *>(QString::fromLatin1(p.button));
            ASSERT_NE(button, nullptr) << p.button;
            EXPECT_TRUE(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The file-picker fields keep their line edits under the object names used elsewhere.
        EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("EXE_Edit")), dlg.EXE_Edit);
        EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("Param_Edit")), dlg.Param_Edit);
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*starter), 1);
    ASSERT_EQ(foldersOffered.size(), 3);
    EXPECT_EQ(foldersOffered[0], QDir::cleanPath(tools));
    EXPECT_EQ(starter->File, QDir(tools).filePath(QStringLiteral("run.exe")));
    // The cancelled third pick left the parameters at the file picked second.
    EXPECT_EQ(starter->Parameters, dir.filePath(QStringLiteral("data.txt")));
    // The third pick was offered the folder of data.txt, the file the field named after the second
    // pick.
    EXPECT_EQ(foldersOffered[2], QDir::cleanPath(dir.path()));
}

TEST_F(ComponentDialogs30Test, NamesAreCutAndTheTableTakesItsChannels)
{
    auto pin = Make<TBTPin>("TBTPin");
    int changes = 0;
    // Counts the label-change callbacks, so the test can check that one OK gives exactly one.
    pin->OnLabelChanged = [&](TBTPin *) { ++changes; };
    WhenShown<TPin_Dlg>([](TPin_Dlg &dlg) {
        dlg.E_Bez->clear();
        // Seven characters are typed key by key; the label keeps five.
        QTest::keyClicks(dlg.E_Bez, QStringLiteral("ABCDEFG"));
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*pin), 1);
    EXPECT_EQ(pin->PinLabel, QStringLiteral("ABCDE"));
    EXPECT_EQ(changes, 1);

    auto table = Make<TBTTabelle>("TBTTabelle");
    WhenShown<TKanalAnz_Dlg>([](TKanalAnz_Dlg &d) {
        d.KanalAnz->setValue(5);
        ClickOk(d);
    });
    EXPECT_EQ(EditObjectProperties(*table), 1);
    // Five channels give seven inputs.
    EXPECT_EQ(table->InputCount, 7);
}

TEST_F(ComponentDialogs30Test, SheetTextTakesTextAndFont)
{
    auto text = Make<TText>("TText");
    // The shared label form's font chooser is replaced, so the font button returns Courier, 20 px,
    // bold without any dialog.
    ComponentDialog30::Shared<TLabel_Dlg>().ChooseFont = [](const QFont &current, QWidget *) {
        QFont font = current;
        font.setFamily(QStringLiteral("Courier"));
        font.setPixelSize(20);
        font.setBold(true);
        return std::optional<QFont>(font);
    };
    WhenShown<TLabel_Dlg>([](TLabel_Dlg &dlg) {
        // Sixty characters are typed; the text keeps fifty.
        dlg.Bezeichner->setText(QString(60, QLatin1Char('a')));
        dlg.FontKnopf->click();
        ClickOk(dlg);
    });
    EXPECT_EQ(EditObjectProperties(*text), 1);
    EXPECT_EQ(text->GetText(), QString(50, QLatin1Char('a')));
    EXPECT_EQ(text->FontName, QStringLiteral("Courier"));
    EXPECT_EQ(text->FontHeight, 20);
    EXPECT_EQ(text->FontStyle, TText::Bold);
}

TEST_F(ComponentDialogs30Test, AnalyserChannelNameIsEditedOnDoubleClick)
{
    TMyAnalyser analyser;
    analyser.resize(500, 300);
    // Shown and processed, so the channel labels have a place on screen for the double-click.
    analyser.show();
    QApplication::processEvents();
    std::vector<int> changed;
    analyser.OnLabelChange = [&](int channel) { changed.push_back(channel); };
    bool fontOffered = true;
    QString shown;
    WhenShown<TLabel_Dlg>([&](TLabel_Dlg &dlg) {
        shown = dlg.Bezeichner->text();
        fontOffered = dlg.FontKnopf->isEnabled();
        dlg.Bezeichner->selectAll();
        QTest::keyClicks(dlg.Bezeichner, QStringLiteral("Takt"));
        ClickOk(dlg);
    });
    // Double-clicking a channel label opens the name form for that channel.
    QTest::mouseDClick(analyser.Label(3), Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("Data 3"));
    // The analyser's name form offers no font choice.
    EXPECT_FALSE(fontOffered);
    EXPECT_EQ(analyser.Label(3)->text(), QStringLiteral("Takt"));
    EXPECT_EQ(analyser.Settings().names[3], QStringLiteral("Takt"));
    // The trigger list offers the channel by its new name at once (after
    // the three fixed entries).
    EXPECT_EQ(analyser.TriggerCombo->itemText(3 + 3), QStringLiteral("Takt"));

    // The second form is cancelled with a new name typed.
    WhenShown<TLabel_Dlg>([](TLabel_Dlg &dlg) {
        dlg.Bezeichner->setText(QStringLiteral("Weg"));
        dlg.reject();
    });
    QTest::mouseDClick(analyser.Label(3), Qt::LeftButton);
    EXPECT_EQ(analyser.Label(3)->text(), QStringLiteral("Takt"));
    // The change callback ran for both double-clicks, the cancelled one included, each time for
    // channel 3.
    EXPECT_EQ(changed, (std::vector<int>{3, 3}));
}

TEST_F(ComponentDialogs30Test, Screenshots)
{
    // The folder comes from the build, and is made if it is missing.
    const QString folder = QStringLiteral(ZEN_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const char *const languages[] = {"de", "en", "fr"};
    for (int language = 0; language < 3; ++language) {
        Sprachen::SetLanguageIndex(uint8_t(language));
        // The form is shown and events are processed so it is laid out before the grab. The
        // picture is named from the form and the language code, for example
        // release30-formula-dialog-de.png.
        auto save = [&](QDialog &w, const char *name) {
            w.show();
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(
                QDir(folder).filePath(QStringLiteral("release30-%1-%2.png").arg(QString::fromLatin1(name), QString::fromLatin1(languages[language])))));
            w.hide();
        };
        // The forms are built directly, without a component, so they show what they start with.
        TFormelDlg formula;
        save(formula, "formula-dialog");
        TMesswertRecorderDlg recorder;
        save(recorder, "data-recorder-dialog");
        TRandomDlg random;
        save(random, "random-dialog");
        TWandler_Dlg converter;
        save(converter, "converter-dialog");
    }
}

} // namespace
