// The recorders' prints into a file replace the file as a save does, on
// every way a user starts them: the file chosen in the preview's print
// set-up, then printed from the preview or, once the set-up chose it, by the
// window's hot key. A file that may not be written is refused with the
// read-only reason in the current language and shown as the window shows
// its messages, a replaced file keeps its mode, and root's print keeps
// another user's owner and group.
#include "core/text/Hotkey.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/widgets/FP_Element.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "recorders/widgets/FP_Analyser.h"
#include "recorders/widgets/FP_Oszillograph.h"
#include "recorders/widgets/FP_Stiftplotter.h"
#include "recorders/widgets/FP_XY_Schreiber.h"
#include "recorders/widgets/FP_Yt_Schreiber.h"
#include "recorders/widgets/Logikanalyser.h"
#include "recorders/widgets/Oszillograph.h"
#include "recorders/widgets/PrintTarget.h"
#include "recorders/widgets/Schreiber_Bedienung_Yt.h"
#include "recorders/widgets/Schreiber_Graf.h"
#include "support/PreviewIntoFile.h"
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class RecorderPrintIntoAFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
        for (const auto &show : {&yt.ShowError, &xy.Graf()->ShowError, &scope.Window().ShowError,
                                 &analyser.Window().ShowError, &plotter.ShowError})
            *show = [this](const QString &message) { shown = message; };
    }
    // A file kind of the table: `print` prints into the file at its path as
    // the user does.
    testsupport::FileKindSave Kind(const char *name, std::function<void(const QString &path)> print)
    {
        return testsupport::PrintIntoFileKind(name, QStringLiteral("druck.pdf"), [this, print](const QString &path) {
            shown.clear();
            print(path);
            return shown;
        });
    }

    // The preview opened by `open`: the file chosen in its set-up, then
    // "Drucken".
    static std::function<void(const QString &)> FromThePreview(std::function<void()> open)
    {
        return [open](const QString &path) { testsupport::PrintFromThePreviewInto(path, open); };
    }
    // The file chosen in the set-up of the preview opened by `open` and
    // kept with OK, then the hot key.
    static std::function<void(const QString &)> ByTheHotKey(std::function<void()> open, std::function<void()> hotKey)
    {
        return [open, hotKey](const QString &path) {
            testsupport::PrintFromThePreviewInto(path, open, testsupport::LeaveThePreview::Ok);
            hotKey();
        };
    }

    testsupport::ScopedNoPrinters noPrinters;
    QString shown;
    TFPGrafView yt;
    TFPXYView xy;
    TFP_Scope scope;
    TFP_Analyser analyser;
    TStiftplotter plotter;
};

// The y(t) and x-y recorders print their chart from the preview (the tool
// bar's print button, the menu's print entry) or at once (their hot key).
TEST_F(RecorderPrintIntoAFile, TheChartsReplaceItAsASaveDoes)
{
    const auto ytPreview = [this] { yt.Controls()->SB_Print->click(); };
    const auto xyPreview = [this] { xy.MenuAction(2); };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        Kind("y(t) recorder, preview", FromThePreview(ytPreview)),
        Kind("y(t) recorder, hot key", ByTheHotKey(ytPreview, [this] { yt.HotkeyRelease(5); })),
        Kind("x-y recorder, preview", FromThePreview(xyPreview)),
        Kind("x-y recorder, hot key", ByTheHotKey(xyPreview, [this] { xy.HotkeyRelease(4); })),
    });
}

// The oscilloscope, the logic analyser and the plotter print from the
// preview (the print button, the plotter's menu) or at once (their hot key).
TEST_F(RecorderPrintIntoAFile, TheScopesAndThePlotterReplaceItAsASaveDoes)
{
    const auto scopePreview = [this] { scope.Window().PrintBtn->click(); };
    const auto analyserPreview = [this] { analyser.Window().PrintBtn->click(); };
    const auto plotterPreview = [this] { plotter.MenuCommand(4); };
    testsupport::ExpectReadOnlySavesNameTheirReason({
        Kind("oscilloscope, preview", FromThePreview(scopePreview)),
        Kind("oscilloscope, hot key", ByTheHotKey(scopePreview, [this] { testsupport::PressHotkey(scope, 10); })),
        Kind("logic analyser, preview", FromThePreview(analyserPreview)),
        Kind("logic analyser, hot key", ByTheHotKey(analyserPreview, [this] { testsupport::PressHotkey(analyser, 9); })),
        Kind("plotter, preview", FromThePreview(plotterPreview)),
        Kind("plotter, hot key", ByTheHotKey(plotterPreview, [this] { testsupport::PressHotkey(plotter, 3); })),
    });
}

} // namespace
