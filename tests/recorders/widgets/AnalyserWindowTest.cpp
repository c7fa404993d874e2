/*
 * Tests the analyser through its real window. A TBT_Analyser is placed on a board and linked to a
 * TFP_Analyser element on a shown TFrontplatte, and its ten inputs are wired to pins the test sets
 * by hand before each Calculate. The tests cover recording through the window's controls, the
 * progress bar against screen pixels at the panel refresh, hotkeys, state in an ini file, the
 * element and component records, the right-button cursor, PDF printing and screenshots in three
 * languages. SetUp registers the classes and builds the translations before the element is
 * created, and TearDown installs null front panel services.
 */
#include "ChartTestSupport.h"
#include "core/files/IniFile.h"
#include "core/model/BauteilPin.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Numbers.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/Bt_graf.h"
#include "recorders/analyser/BT_Logikanalyser.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/PrintTarget.h"
#include "support/PanelTestSupport.h"
#include "support/ScreenPixels.h"
#include "support/SimHarness.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An analyser component linked to its element on a panel; a clock on D0
// and a counter on D1..D7, driven by hand.
class AnalyserWindow : public ::testing::Test {
protected:
    TPlatine root;
    std::unique_ptr<TFrontplatte> window;
    std::unique_ptr<FrontPanelLink> link;
    // Neither pointer owns its object: the component lives on root, and the element is reached
    // through the link.
    TBT_Analyser *an = nullptr;
    TFP_Analyser *element = nullptr;
    std::array<TBauteilPin, 10> pins;

    void SetUp() override
    {
        RegisterPanelTestClasses();
        RegisterRecorderClasses(ClassRegistry::Instance());
        RegisterRecorderElementClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        window = std::make_unique<TFrontplatte>();
        window->resize(900, 700);
        link = std::make_unique<FrontPanelLink>(*window);
        link->Install(root);
        an = simharness::Place<TBT_Analyser>(root, 2000, 2000);
        // The element comes from the link for this component. The cast fails the test if it is not
        // an analyser element.
        element = dynamic_cast<TFP_Analyser *>(link->EnsureElement(root, *an));
        ASSERT_NE(element, nullptr);
        element->resize(470, 310);
        window->show();
        // Each input is driven by its own pin and marked connected, so Calculate reads the values
        // Drive sets.
        for (int i = 0; i < 10; ++i) {
            an->Input(i).Driver = &pins[size_t(i)];
            an->Input(i).Connected = true;
        }
    }
    void TearDown() override { FrontPanelServices::Install(nullptr); }
    TMyAnalyser &W() { return element->Window(); }
    void Drive(uint8_t bits, bool trg = false, bool ext = false)
    {
        for (int k = 0; k < 8; ++k)
            pins[size_t(k)].Value = (bits >> k) & 1 ? 5 : 0;
        pins[8].Value = trg ? 5 : 0;
        pins[9].Value = ext ? 5 : 0;
        an->Calculate();
    }
    // A clock on D0 and a counter of its rising edges on D1..D7.
    void RunClockAndCounter(int steps)
    {
        // step is a member, so successive calls continue the sequence. For example, step 5 drives
        // (5 & 1) | (2 << 1) = 5.
        for (int i = 0; i < steps; ++i, ++step)
            Drive(uint8_t((step & 1) | ((step / 2) << 1)));
    }
    int step = 0;
    void Hotkey(int action)
    {
        // The first hotkey is reprogrammed to key 0x41 with the given action, then pressed and
        // released.
        THotkey &h = *element->HotkeyList()[0];
        h.Key = 0x41;
        h.Action = action;
        element->HotkeyDown(0x41, 0);
        element->HotkeyUp(0x41, 0);
    }
};

TEST_F(AnalyserWindow, LoopRecordsTheClockAndTheCounterAndPaintsTheTraces)
{
    // Trigger 1 loops. After 50 steps the recording is half done, and after 100 it stops with each
    // trace holding its line's samples.
    W().SetTriggerIndex(1);
    an->SimStart();
    RunClockAndCounter(50);
    EXPECT_TRUE(W().Aufnahme());
    EXPECT_EQ(W().Progress(), 50);
    RunClockAndCounter(50);
    EXPECT_FALSE(W().Aufnahme());
    for (int s = 0; s < 100; ++s) {
        EXPECT_EQ(W().Trace(0)->Samples[size_t(s)], bool(s & 1)) << s;
        EXPECT_EQ(W().Trace(1)->Samples[size_t(s)], bool((s / 2) & 1)) << s;
    }
    // The clock's trace on screen: lime at the top and the bottom row.
    QApplication::processEvents();
    const QImage img = W().Trace(0)->grab().toImage();
    const int x = img.width() / 2;
    int lime = 0;
    for (int y = 0; y < img.height(); ++y)
        lime += img.pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_GE(lime, 1);
    // Slot 3 starts at x = 3 * width / 101. One column to the right lies inside a HIGH slot of the
    // clock, so its top row is lime.
    EXPECT_EQ(img.pixelColor(W().Trace(0)->width() * 3 / 101 + 1, 0), QColor(0, 255, 0));
}

// During a run the samples are kept at once and the progress bar follows
// at the panel's refresh; the traces are drawn when the recording is full.
TEST_F(AnalyserWindow, DuringARunTheProgressBarFollowsTheSamplesAtTheRefresh)
{
    using screenpixels::Screen;
    W().SetTriggerIndex(1);
    an->SimStart();
    QWidget &bar = *W().P_Fortschritt;
    // The red bar's length on screen, and the length for a progress.
    const auto shownLength = [&bar] {
        const QImage s = Screen(bar);
        int n = 0;
        for (int x = 0; x < s.width(); ++x)
            n += s.pixelColor(x, s.height() / 2) == QColor(Qt::red);
        return n;
    };
    // The expected bar length is round(width * progress / 100) - 1 pixels.
    const auto length = [&bar](int progress) { return Num::RoundToInt(Extended(bar.width()) * progress / 100) - 1; };
    RunClockAndCounter(10);
    ASSERT_GT(length(10), 0);
    EXPECT_EQ(shownLength(), length(10));
    // While this is active, the test expects the bar to change on screen only at RefreshAll, even
    // though samples are stored at once.
    const screenpixels::ScopedDeferredPictures run;
    RunClockAndCounter(30);
    EXPECT_EQ(W().Progress(), 40);
    EXPECT_TRUE(W().Trace(1)->Samples[39]) << "every sample kept at once";
    EXPECT_EQ(shownLength(), length(10)) << "the bar waits for the refresh";
    PanelRefresh::RefreshAll();
    EXPECT_EQ(shownLength(), length(40));
    RunClockAndCounter(60);
    EXPECT_FALSE(W().Aufnahme());
    PanelRefresh::RefreshAll();
    // Once the recording is full and refreshed, the trace on screen matches what it renders
    // itself.
    EXPECT_EQ(Screen(*W().Trace(0)), screenpixels::Rendered(*W().Trace(0)));
}

TEST_F(AnalyserWindow, ChannelTriggerAndTheDividedSysClock)
{
    W().FillTriggerList();
    // Trigger index 3 + 2 selects D2 rising, and the system clock index 2 divides by four.
    W().SetTriggerIndex(3 + 2); // D2 rising
    W().CB_Systemtakt->setCurrentIndex(2); // 1/4
    an->SimStart();
    Drive(0);
    Drive(0);
    EXPECT_FALSE(W().Aufnahme());
    Drive(0x04);
    EXPECT_TRUE(W().Aufnahme());
    // The starting step and the seven that follow make 8 steps. Sampling every fourth step gives
    // progress 2.
    for (int i = 0; i < 7; ++i)
        Drive(0x04);
    EXPECT_EQ(W().Progress(), 2);
}

TEST_F(AnalyserWindow, TimeClockCountsDisplayTicks)
{
    W().ChooseClock(1);
    // The time base index 3 is 0.5 s, ten display ticks. Twenty refreshes therefore give two
    // samples.
    W().CB_TimeBase->setCurrentIndex(3); // 0.5 s
    W().SetTriggerIndex(1);
    an->SimStart();
    Drive(1);
    for (int t = 0; t < 20; ++t) {
        an->RefreshDisplay();
        Drive(1);
    }
    EXPECT_EQ(W().Progress(), 2);
}

TEST_F(AnalyserWindow, HotkeysStepTheChosenClockAndCycleTheTrigger)
{
    W().ChooseClock(0);
    // Action 1 steps the chosen clock's list: the system clock goes from index 0 to 1.
    Hotkey(1);
    EXPECT_EQ(W().CB_Systemtakt->currentIndex(), 1);
    W().SetAufnahme(true);
    Hotkey(1); // a clock index change keeps a recording
    EXPECT_TRUE(W().Aufnahme());
    Hotkey(5); // EXT ends it
    EXPECT_FALSE(W().Aufnahme());
    EXPECT_TRUE(W().RB_Ext->isChecked());
    // With the external clock chosen, action 1 changes neither list.
    Hotkey(1); // T+ with Ext chosen does nothing
    EXPECT_EQ(W().CB_Systemtakt->currentIndex(), 2);
    EXPECT_EQ(W().CB_TimeBase->currentIndex(), 0);
    W().SetTriggerIndex(10);
    // Cycling the trigger from index 10 gives 0, the manual mode, whose start button is then
    // shown.
    Hotkey(7);
    EXPECT_EQ(W().TriggerIndex(), 0);
    EXPECT_FALSE(W().SB_Start->isHidden());
    Hotkey(6);
    EXPECT_FALSE(W().TriggerPositiv());
    Hotkey(8);
    EXPECT_TRUE(W().TakeManualStart());
}

TEST_F(AnalyserWindow, StateKeysChangeTraceColoursButNotLabels)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    // State is saved under "P". Loading a section that was never written fails.
    element->SaveState(ini, QStringLiteral("P"));
    EXPECT_TRUE(element->LoadState(ini, QStringLiteral("P"), true));
    EXPECT_FALSE(element->LoadState(ini, QStringLiteral("Q"), true));
    const QString section = element->StateSection(QStringLiteral("P"));
    // The colour key changes the trace colour, but the label keeps lime. The name key shows up in
    // the trigger list, where D3 is item 6.
    ini.WriteInteger(section, QStringLiteral("ChColour3"), 0x0000FF);
    ini.WriteString(section, QStringLiteral("ChName3"), QStringLiteral("Takt"));
    ASSERT_TRUE(element->LoadState(ini, QStringLiteral("P"), false));
    EXPECT_EQ(W().Trace(3)->Colour, 0x0000FFu);
    EXPECT_EQ(W().Label(3)->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(W().TriggerCombo->itemText(6), QStringLiteral("Takt"));
}

TEST_F(AnalyserWindow, ElementRecordAndOldFiles)
{
    element->resize(333, 222);
    QByteArray bytes;
    ValueWriter w(bytes);
    element->SaveToStream(w);
    // The record ends with the element's size, which a version 41 read restores. A version 2
    // record with only the base element part gives 400 by 300.
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("4d01de00"));
    TFP_Analyser copy;
    ValueReader r(bytes);
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.size(), QSize(333, 222));
    TFP_Analyser old;
    QByteArray base;
    ValueWriter bw(base);
    old.TFP_Element::SaveToStream(bw);
    ValueReader r2(base);
    old.LoadFromStream(r2, 2);
    EXPECT_EQ(old.size(), QSize(400, 300));
}

TEST_F(AnalyserWindow, ComponentRecordCarriesTheWindowsSettings)
{
    // The 40-character label is stored cut to 30. The chosen clock and the colour also go into the
    // component's settings.
    W().Label(4)->setText(QString(40, QLatin1Char('n')));
    W().ChooseClock(2);
    W().SetChannelColour(1, 0xFF00FF);
    QByteArray bytes;
    ValueWriter w(bytes);
    an->SaveToStream(w);
    TBT_Analyser copy;
    ValueReader r(bytes);
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.Settings().names[4], QString(30, QLatin1Char('n')));
    EXPECT_TRUE(copy.Settings().extClock);
    EXPECT_FALSE(copy.Settings().sysClock);
    EXPECT_EQ(copy.Settings().colours[1], 0xFF00FFu);
    TFP_Analyser other;
    // Attaching a front element applies the stored settings to its window. Setting the number puts
    // it into the caption.
    copy.SetFrontElement(&other);
    EXPECT_TRUE(other.Window().RB_Ext->isChecked());
    EXPECT_TRUE(other.Window().windowTitle().startsWith(QStringLiteral("8-Kanal-Analyser [")));
    copy.SetNumber(3);
    EXPECT_EQ(other.Window().windowTitle(), QStringLiteral("8-Kanal-Analyser [3]"));
}

TEST_F(AnalyserWindow, CursorFollowsTheRightButtonOnly)
{
    TKanalDisplay *t = W().Trace(2);
    // A left press shows no cursor. A right press shows it at the trace's local x plus the trace's
    // offset in the window.
    QTest::mousePress(t, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_FALSE(W().CursorShown());
    QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(30, 5));
    QTest::mousePress(t, Qt::RightButton, {}, QPoint(30, 5));
    EXPECT_TRUE(W().CursorShown());
    EXPECT_EQ(W().CursorColumn(), 30 + t->x());
    // A move with the right button held moves the cursor, and releasing the button hides it.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 5), t->mapToGlobal(QPointF(70, 5)), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(t, &move);
    EXPECT_EQ(W().CursorColumn(), 70 + t->x());
    QTest::mouseRelease(t, Qt::RightButton, {}, QPoint(70, 5));
    EXPECT_FALSE(W().CursorShown());
}

TEST_F(AnalyserWindow, PrintsAPageToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("an.pdf"));
    // The factory sends printing to a PDF in the temporary folder. Action 9 prints one page, and
    // the factory is cleared so that later tests do not write this file.
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    W().SetTriggerIndex(1);
    an->SimStart();
    RunClockAndCounter(100);
    Hotkey(9);
    PrintTarget::SetFactory({});
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(AnalyserWindow, ScreenshotsInThreeLanguages)
{
    // Screenshots go to a folder next to the test binary. Language indexes 0, 1 and 2 give German,
    // English and French, and only French fills the traces.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    const char *languages[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFP_Analyser shown;
        shown.resize(470, 310);
        TBT_Analyser component;
        component.SetFrontElement(&shown);
        shown.Window().FillTriggerList();
        shown.Window().SetTriggerIndex(1);
        shown.Window().SetChannelColour(7, 0x00FFFF);
        shown.Window().SetFill(lang == 2);
        for (int s = 0; s < 100; ++s)
            shown.Window().PutSample(s, uint8_t((s & 1) | ((s / 2) << 1)));
        shown.show();
        shown.Window().RepaintChannels();
        QTest::mousePress(shown.Window().Trace(4), Qt::RightButton, {}, QPoint(120, 5));
        const QImage img = shown.grab().toImage();
        // The button up again: a button left down spoils the clicks of the
        // tests after this one.
        QTest::mouseRelease(shown.Window().Trace(4), Qt::RightButton, {}, QPoint(120, 5));
        EXPECT_TRUE(img.save(folder + QStringLiteral("/analyser-%1.png").arg(QLatin1String(languages[lang]))));
        EXPECT_EQ(shown.Window().TriggerCombo->itemText(1),
                  lang == 0 ? QStringLiteral("Schleife") : lang == 1 ? QStringLiteral("Loop") : QStringLiteral("Boucle"));
    }
    // The language index is global, so it is reset for the tests that follow.
    Sprachen::SetLanguageIndex(0);
}

} // namespace
