/*
 * Tests the oscilloscope component TBT_Scope together with its front-panel element TFP_Scope and
 * the TOscillograph window it shows. The fixture places a scope on a board, links it to an element
 * inside a 900×700 front panel and wires inputs 0, 1 and 2 to pins a, b and trg, whose values the
 * tests set by hand. Steps advances a ManualClock and then calls Calculate, so each sample is
 * taken at a known time; the tests then read the window's sweep state, samples and display
 * picture. Further tests cover hotkeys, state-file keys, stream records, printing, screenshots in
 * three languages, the floating window and the symbol on the sheet.
 */
#include "ChartTestSupport.h"
#include "core/files/IniFile.h"
#include "core/model/BauteilPin.h"
#include "core/program/Clock.h"
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "recorders/Bt_graf.h"
#include "recorders/scope/BT_Oszillograph.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/PrintTarget.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include "support/PanelTestSupport.h"
#include "support/ScreenPixels.h"
#include "support/SimHarness.h"

namespace {

// A scope component linked to its element, its inputs driven by hand.
class ScopeWindow : public ::testing::Test {
protected:
    ManualClock clock;
    // Makes the manual clock the one the scope reads, so time only moves inside Steps.
    ScopedClock guard{clock};
    TPlatine root;
    std::unique_ptr<TFrontplatte> window;
    std::unique_ptr<FrontPanelLink> link;
    TBT_Scope *scope = nullptr;
    TFP_Scope *element = nullptr;
    TBauteilPin a, b, trg;

    void SetUp() override
    {
        // Panel, recorder and element classes and the translations must exist before the element
        // is created; language 0 fixes the German captions and titles that later tests compare.
        RegisterPanelTestClasses();
        RegisterRecorderClasses(ClassRegistry::Instance());
        RegisterRecorderElementClasses();
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        window = std::make_unique<TFrontplatte>();
        window->resize(900, 700);
        link = std::make_unique<FrontPanelLink>(*window);
        // Installs the front-panel services for the board; TearDown removes them with
        // Install(nullptr), so no later test is left with this window.
        link->Install(root);
        scope = simharness::Place<TBT_Scope>(root, 2000, 2000);
        // Creates the scope's element through the link; the cast fails, and the test stops, if the
        // element is of another class.
        element = dynamic_cast<TFP_Scope *>(link->EnsureElement(root, *scope));
        ASSERT_NE(element, nullptr);
        element->resize(470, 310);
        window->show();
        Wire(0, a);
        Wire(1, b);
        Wire(2, trg);
    }
    void TearDown() override { FrontPanelServices::Install(nullptr); }
    // Sets both the driver and the connected flag; AChannelWithoutWireIsNotDrawnDuringTheSweep
    // clears both to take an input off.
    void Wire(int input, TBauteilPin &pin)
    {
        scope->Input(input).Driver = &pin;
        scope->Input(input).Connected = true;
    }
    TOscillograph &W() { return element->Window(); }
    // Each step first moves the clock by ms milliseconds and then computes once, so Steps(1, 0)
    // takes a sample without moving time.
    void Steps(int n, double ms)
    {
        for (int i = 0; i < n; ++i) {
            clock.AdvanceSeconds(ms / 1000);
            scope->Calculate();
        }
    }
    // Pixels of a colour in a column of the display.
    int CountInColumn(int x, TColor colour)
    {
        const QImage &img = W().PB_Display->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(x, y) == Colors::ToQColor(colour);
        return n;
    }
    // Uses the element's first hotkey slot: it assigns a key and the action, then presses and
    // releases that key, since some actions, such as printing, happen on release.
    void Hotkey(int action)
    {
        THotkey &h = *element->HotkeyList()[0];
        h.Key = 0x41;
        h.Action = action;
        element->HotkeyDown(0x41, 0);
        element->HotkeyUp(0x41, 0);
    }
};

TEST_F(ScopeWindow, TriggeredSweepFillsTheScreenOnceAndLeavesNoLineIntoSlot100)
{
    W().CB_TimeBase->setCurrentIndex(0); // 1 ms per division: one repaint per sweep
    W().SetTriggerIndex(2);              // channel A, rising
    W().SetThreshold(1);
    scope->SimStart();
    // With no sweep running, the write position stands at 100.
    EXPECT_EQ(W().WritePos(), 100);
    // Values below the threshold of 1 V must not start a sweep.
    for (double v : {0.0, 0.5}) {
        a.Value = v;
        Steps(1, 0.1);
        EXPECT_FALSE(W().Aufnahme()) << v;
    }
    // 2 V on A crosses the threshold upwards and starts the sweep; the indicator turns red while
    // recording.
    a.Value = 2;
    b.Value = -5;
    Steps(1, 0.1);
    EXPECT_TRUE(W().Aufnahme());
    EXPECT_EQ(W().P_Color->palette().color(QPalette::Window), QColor(255, 0, 0));
    // 100 more samples fill the sweep and end it; the write position stays at 99, and slot 100
    // still holds 0 because nothing was written there.
    Steps(100, 0.1);
    EXPECT_FALSE(W().Aufnahme());
    EXPECT_EQ(W().WritePos(), 99);
    EXPECT_FLOAT_EQ(W().Sample(0, 50), 2);
    EXPECT_FLOAT_EQ(W().Sample(1, 99), -5);
    EXPECT_FLOAT_EQ(W().Sample(0, 100), 0);

    const QImage &img = W().PB_Display->Image();
    const int H = img.height(), Wd = img.width();
    const int x = Wd / 2 + 3; // inside slot 50's segment, off the grid lines
    const TColor trace = ScopeScales::ColoursOf(ScopeScales::fsBlue).trace;
    // 10 V per division: 2 V lies a fifth of a division above the middle,
    // -5 V half a division below.
    const int rowA = H / 2 - qRound(2 * (H / 10.0) / 10), rowB = H / 2 + qRound(5 * (H / 10.0) / 10);
    auto traceNear = [&](int row) {
        for (int y = row - 1; y <= row + 1; ++y)
            if (img.pixelColor(x, y) == Colors::ToQColor(trace))
                return true;
        return false;
    };
    EXPECT_TRUE(traceNear(rowA));
    EXPECT_TRUE(traceNear(rowB));
    // Both channels are flat here, so the column must hold exactly one trace pixel per channel.
    EXPECT_EQ(CountInColumn(x, trace), 2);
    // The gap after the newest sample: nothing between slot 99 and 100.
    EXPECT_EQ(CountInColumn(Wd - 1, trace), 0);
}

TEST_F(ScopeWindow, SlowTimebaseCopiesOnlyTheNewSegmentToTheScreen)
{
    W().CB_TimeBase->setCurrentIndex(6); // 100 ms per division: 10 ms per sample
    W().SetTriggerIndex(0);
    scope->SimStart();
    // Repaints once and clears the record of updated columns, so the count below covers only the
    // samples of the sweep.
    W().RepaintDisplay();
    W().PB_Display->TakeUpdatedColumns();
    a.Value = 3;
    // The step at time 0 starts the sweep and the two 10 ms steps add its samples; the sweep must
    // hold two.
    Steps(1, 0);
    Steps(1, 10);
    Steps(1, 10);
    EXPECT_EQ(scope->Sweep().Count(), 2);
    const int columns = W().PB_Display->TakeUpdatedColumns();
    EXPECT_GT(columns, 0);
    // Fewer than a fifth of the width may be copied, so only the new segment goes to the screen.
    EXPECT_LT(columns, W().PB_Display->width() / 5);
    // Half a slot's width in, which lies inside the first segment.
    const int x = qRound(0.5 * W().PB_Display->width() / 100.0);
    EXPECT_GE(CountInColumn(x, ScopeScales::ColoursOf(ScopeScales::fsBlue).trace), 1);
}

// During a run every sample goes into the screen picture at once; the
// display shows the columns drawn since at the panel's refresh, and then
// what painting after every sample would have shown.
TEST_F(ScopeWindow, DuringARunTheDisplayTakesEverySampleAndShowsThemAtTheRefresh)
{
    using screenpixels::Rendered;
    using screenpixels::Screen;
    W().CB_TimeBase->setCurrentIndex(6); // 10 ms per sample, each drawn as it comes
    W().SetTriggerIndex(0);
    scope->SimStart();
    QWidget &display = *W().PB_Display;
    // At the start, the display on screen must equal a fresh render of it.
    ASSERT_EQ(Screen(display), Rendered(display));
    const auto valueA = [](int i) { return 8 * std::sin(i * 0.3); };
    const auto valueB = [](int i) { return i % 10 < 5 ? 3.0 : -3.0; };
    const screenpixels::ScopedDeferredPictures run;
    for (int i = 0; i < 60; ++i) {
        a.Value = valueA(i);
        b.Value = valueB(i);
        Steps(1, i == 0 ? 0 : 10);
        // Something else repaints a part of the display meanwhile.
        if (i == 20)
            display.update(QRect(0, 0, display.width() / 3, display.height()));
        // The panel refreshes at i = 16, 33 and 50, so the samples from 51 to 59 are not on screen
        // yet when the loop ends.
        if (i % 17 == 16)
            PanelRefresh::RefreshAll();
        screenpixels::Sync(display);
    }
    EXPECT_NE(Screen(display), Rendered(display)) << "the samples since the last refresh wait for the next";
    PanelRefresh::RefreshAll();
    EXPECT_EQ(Screen(display), Rendered(display));
    // The sweep began with the second step.
    for (int i = 1; i < 60; ++i) {
        EXPECT_FLOAT_EQ(W().Sample(0, i - 1), float(valueA(i))) << i;
        EXPECT_FLOAT_EQ(W().Sample(1, i - 1), float(valueB(i))) << i;
    }
}

TEST_F(ScopeWindow, AChannelWithoutWireIsNotDrawnDuringTheSweep)
{
    // Taking input 1 off before the start must keep channel 1 from being drawn while channel 0 is.
    scope->Input(1).Driver = nullptr;
    scope->Input(1).Connected = false;
    W().SetTriggerIndex(0);
    scope->SimStart();
    Steps(2, 10);
    EXPECT_TRUE(W().Shown(0));
    EXPECT_FALSE(W().Shown(1));
}

TEST_F(ScopeWindow, HotkeysWorkTheControlsAndStopAtTheEnds)
{
    W().RangeACombo->setCurrentIndex(0);
    Hotkey(1); // A+ at "1 µV" stays
    EXPECT_EQ(W().RangeACombo->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(W().RangeA(), 1e-6);
    // From entry 21, B− moves one entry down the list, which is the 20 V range.
    W().RangeBCombo->setCurrentIndex(21);
    Hotkey(4); // B- one entry down the list
    EXPECT_DOUBLE_EQ(W().RangeB(), 20);
    W().TriggerCombo->setCurrentIndex(-1);
    Hotkey(7); // TGS with nothing selected picks OFF
    EXPECT_EQ(W().TriggerIndex(), 0);
    Hotkey(7);
    EXPECT_EQ(W().TriggerIndex(), 1);
    EXPECT_FALSE(W().SB_Start->isHidden()); // MAN shows the start button
    // From entry 4 the trigger hotkey wraps back to OFF and hides the start button again.
    W().SetTriggerIndex(4);
    Hotkey(7); // after TRG back to OFF
    EXPECT_EQ(W().TriggerIndex(), 0);
    EXPECT_TRUE(W().SB_Start->isHidden());
    Hotkey(8);
    EXPECT_FALSE(W().TriggerPositiv());
    Hotkey(9);
    // The start hotkey only sets a flag, which TakeManualStart reads.
    EXPECT_TRUE(W().TakeManualStart());
    // T+ during a sweep ends it.
    W().SetAufnahme(true);
    W().CB_TimeBase->setCurrentIndex(5);
    Hotkey(5);
    // The timebase hotkey moves the index from 5 to 4 and ends the sweep that was running.
    EXPECT_EQ(W().CB_TimeBase->currentIndex(), 4);
    EXPECT_FALSE(W().Aufnahme());
    EXPECT_EQ(TFP_Scope::HotkeyNames().size(), 11);
}

TEST_F(ScopeWindow, StateKeysCheckedAndApplied)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("s.set")), false);
    W().CB_TimeBase->setCurrentIndex(7);
    W().SetThreshold(2.5);
    // Saves timebase 7 and threshold 2.5 under "P"; loading them back with the check passes.
    element->SaveState(ini, QStringLiteral("P"));
    EXPECT_TRUE(element->LoadState(ini, QStringLiteral("P"), true));
    const QString section = element->StateSection(QStringLiteral("Q"));
    const char *six[] = {"TimebaseIndex", "TriggerSignal", "TriggerPositiv", "RangeAIndex", "RangeBIndex", "ToolsVisible"};
    // Writes the six keys as 0 under the element's "Q" section, then sets RangeAIndex to 21 and
    // TriggerPositiv to false, leaving the threshold key out.
    for (const char *k : six)
        ini.WriteInteger(section, QLatin1String(k), 0);
    ini.WriteInteger(section, QStringLiteral("RangeAIndex"), 21);
    ini.WriteBool(section, QStringLiteral("TriggerPositiv"), false);
    // Without "Triggervoltage" the check fails and nothing changes.
    EXPECT_FALSE(element->LoadState(ini, QStringLiteral("Q"), true));
    EXPECT_EQ(W().CB_TimeBase->currentIndex(), 7);
    W().RangeACombo->setCurrentIndex(3);
    // With the last argument false, the keys that are there are applied: index 21 gives 10,
    // timebase index 0, a falling trigger, while the threshold keeps its current 2.5.
    EXPECT_TRUE(element->LoadState(ini, QStringLiteral("Q"), false));
    EXPECT_DOUBLE_EQ(W().RangeA(), 10);
    EXPECT_FALSE(W().TriggerPositiv());
    EXPECT_DOUBLE_EQ(W().Threshold(), 2.5); // missing key: the current value
    EXPECT_EQ(W().CB_TimeBase->currentIndex(), 0);
}

TEST_F(ScopeWindow, ElementRecordHoldsOnlyTheSize)
{
    element->resize(321, 190);
    QByteArray bytes;
    ValueWriter w(bytes);
    element->SaveToStream(w);
    // The element's record must end with these four fixed bytes, which come from its size.
    EXPECT_EQ(bytes.right(4).toHex(), QByteArray("4101be00"));
    TFP_Scope copy;
    ValueReader r(bytes);
    // Reading at version 41 restores the size and must use every byte of the record.
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.size(), QSize(321, 190));
    EXPECT_EQ(r.Remaining(), 0);
}

TEST_F(ScopeWindow, ComponentRecordTakesTheWindowsSettings)
{
    W().CB_TimeBase->setCurrentIndex(3);
    W().SetFarbStil(ScopeScales::fsGreen);
    W().SetTriggerIndex(3);
    W().Print().PrintLines = {QStringLiteral("eins"), QStringLiteral("zwei")};
    QByteArray bytes;
    ValueWriter w(bytes);
    // The component's record carries the window's timebase, colour style, trigger and print lines,
    // so a copy holds them with no window attached.
    scope->SaveToStream(w);
    TBT_Scope copy;
    ValueReader r(bytes);
    copy.LoadFromStream(r, 41);
    EXPECT_EQ(copy.Settings().timebaseIndex, 3);
    EXPECT_EQ(copy.Settings().farbStil, 1);
    EXPECT_EQ(copy.Settings().triggerIndex, 3);
    EXPECT_EQ(copy.Settings().print.PrintLines.size(), 2);
    // Linked to a new element, the window shows them.
    TFP_Scope other;
    // Linking the copy to a new element passes the stored settings into its window; the title gets
    // the component's number once SetNumber is called.
    copy.SetFrontElement(&other);
    EXPECT_EQ(other.Window().CB_TimeBase->currentIndex(), 3);
    EXPECT_EQ(other.Window().FarbStil(), 1);
    EXPECT_TRUE(other.Window().windowTitle().startsWith(QStringLiteral("2-Kanal-Scope [")));
    copy.SetNumber(7);
    EXPECT_EQ(other.Window().windowTitle(), QStringLiteral("2-Kanal-Scope [7]"));
}

TEST_F(ScopeWindow, PrintsAPageToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("scope->pdf"));
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    W().SetTriggerIndex(0);
    scope->SimStart();
    a.Value = 4;
    Steps(30, 50);
    // The print hotkey prints on release; the factory is removed right after, so no later printing
    // writes to this folder.
    Hotkey(10); // PRT prints on release
    PrintTarget::SetFactory({});
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
    // Besides having one page, the PDF must be more than 1000 bytes long.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(ScopeWindow, ScreenshotsInThreeLanguages)
{
    // The screenshots go to a folder beside the test binary, created if it is missing.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    W().SetTriggerIndex(2);
    W().CB_TimeBase->setCurrentIndex(0);
    W().RangeBCombo->setCurrentIndex(20);
    scope->SimStart();
    for (int i = 0; i < 140; ++i) {
        a.Value = 25 * std::sin(i * 0.13);
        b.Value = (i / 12) % 2 ? 6 : -4;
        Steps(1, 0.1);
    }
    const char *languages[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        TFP_Scope shown;
        shown.resize(470, 310);
        TBT_Scope component;
        component.SetFrontElement(&shown);
        // Each language gets a fresh element and component that take over the running window's
        // settings and then every sample of both channels, so the three pictures differ only in
        // their texts and in the recording state.
        shown.Window().ApplySettings(W().Settings());
        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < ScopeScales::kSlots; ++s)
                shown.Window().PutSample(s, c, false, W().Sample(c, s));
        shown.Window().PutSample(99, 0, false, W().Sample(0, 99));
        // Only the English picture shows the scope while recording.
        shown.Window().SetAufnahme(lang == 1);
        shown.show();
        shown.Window().RepaintDisplay();
        QImage img = shown.grab().toImage();
        EXPECT_TRUE(img.save(folder + QStringLiteral("/scope-%1.png").arg(QLatin1String(languages[lang]))));
        // The hint begins with "Os" in French and with "2-" in German and English.
        EXPECT_EQ(shown.Hint.left(2), lang == 2 ? QStringLiteral("Os") : QStringLiteral("2-"));
    }
    Sprachen::SetLanguageIndex(0);
}

} // namespace

namespace {

TEST_F(ScopeWindow, FloatsOutOfItsElementKeepsSweepingAndDocksWhenClosed)
{
    // Undocking makes the window a top-level window of its own that stays visible.
    element->Undock();
    EXPECT_FALSE(element->Docked());
    EXPECT_TRUE(W().isWindow());
    EXPECT_TRUE(W().isVisible());
    element->resize(400, 250); // the host's size no longer sizes the window
    // Resizing the host must no longer resize the floating window.
    EXPECT_NE(W().size(), QSize(398, 248));
    W().SetTriggerIndex(0);
    scope->SimStart();
    Steps(3, 10);
    // The sweep goes on while the window floats.
    EXPECT_TRUE(W().Aufnahme());
    // Closing the floating window docks it back inside its element rather than hiding it.
    W().close();
    EXPECT_TRUE(element->Docked());
    EXPECT_EQ(W().parentWidget(), element);
    EXPECT_TRUE(element->rect().contains(W().geometry()));
    // A floating window goes with its element.
    QPointer<TOscillograph> floating;
    {
        // A floating window is destroyed with its element: the guarded pointer turns null once e
        // goes out of scope.
        TFP_Scope e;
        e.Undock();
        floating = &e.Window();
        ASSERT_FALSE(floating.isNull());
    }
    EXPECT_TRUE(floating.isNull());
}

TEST_F(ScopeWindow, PrintButtonShowsThePreviewAndPrintsFromIt)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    PrintTarget::SetFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    W().SetTriggerIndex(0);
    scope->SimStart();
    a.Value = 4;
    Steps(120, 0.1);
    bool shown = false;
    // The print button opens the preview and returns only after it closes, so this queued action
    // finds the visible preview, sets its zoom and confirms.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<TPreviewDlg *>(w); dlg && dlg->isVisible()) {
                shown = true;
                dlg->ZoomScroller->setValue(100); // zoom 1.0
                dlg->OK->click();
            }
    });
    W().PrintBtnClick();
    PrintTarget::SetFactory({});
    EXPECT_TRUE(shown);
    EXPECT_EQ(charttest::PdfPages(pdf), 1);
    // The zoom chosen in the preview ends up as the window's print scale.
    EXPECT_DOUBLE_EQ(W().Settings().print.PrintScale, 1.0);
}

} // namespace

namespace {

TEST_F(ScopeWindow, SheetSymbolShowsALiveCopyOfTheScreen)
{
    // A point 14 pixels above the middle of the body, where the screen square is drawn; it is
    // moved to the centre of the 200×200 sheet, since paint translates by (100, 100) − c.
    const QPoint c((scope->Body.Left + scope->Body.Right) / 2, (scope->Body.Top + scope->Body.Bottom) / 2 - 14);
    QImage sheet(200, 200, QImage::Format_RGB32);
    auto paint = [&](auto draw) {
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.translate(QPoint(100, 100) - c);
        draw(p);
    };
    paint([&](QPainter &p) { scope->Draw(p); });
    // Before any run, the static symbol shows its grey square 30 pixels up and left of that point.
    EXPECT_EQ(sheet.pixelColor(100 - 30, 100 - 30), QColor(0x80, 0x80, 0x80)); // the grey square
    W().SetTriggerIndex(0);
    scope->SimStart();
    // 50 V lies above the top of the screen, so the trace shows in the square's top row.
    a.Value = 50; // above the top of a 10 V per division screen
    Steps(120, 0.1);
    paint([&](QPainter &p) { scope->DrawLiveState(p); });
    // The screen's navy inside the square, the trace at its top row.
    EXPECT_EQ(sheet.pixelColor(100 - 20, 100 + 20), QColor(0, 0, 0x80));
    // Counts aqua trace pixels in a box around the square; more than 50 means the live copy of the
    // screen was drawn.
    int aqua = 0;
    for (int x = 64; x < 136; ++x)
        for (int y = 60; y < 140; ++y)
            aqua += sheet.pixelColor(x, y) == QColor(0, 255, 255);
    EXPECT_GT(aqua, 50);
}

} // namespace
