// The recorders' prints into a file replace the file as a save does, on
// every way a user starts them: a file that may not be written is refused
// with the read-only reason in the current language and shown as the window
// shows its messages, a replaced file keeps its mode, and root's print keeps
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
#include "support/PrintIntoFile.h"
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
    void TearDown() override { PrintTarget::SetFactory({}); }

    // A file kind of the table: the window's print started by `print`, its
    // printer set up to print into the file.
    testsupport::FileKindSave Kind(const char *name, std::function<void()> print)
    {
        return testsupport::PrintIntoFileKind(name, QStringLiteral("druck.pdf"), [this, print](const QString &path) {
            PrintTarget::SetFactory([path] {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                testsupport::ChoosePrintIntoFile(path)(*printer);
                return printer;
            });
            shown.clear();
            print();
            PrintTarget::SetFactory({});
            return shown;
        });
    }

    // Presses the element's hot key for `action` and lets it go.
    static void PressHotkey(TFP_Element &element, int action)
    {
        THotkey &h = *element.HotkeyList()[0];
        h.Key = 0x41;
        h.Action = action;
        element.HotkeyDown(0x41, 0);
        element.HotkeyUp(0x41, 0);
    }

    // Runs `open`, which shows the print preview, and prints from it with
    // its print button.
    static void PrintFromThePreview(const std::function<void()> &open)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *preview = qobject_cast<TPreviewDlg *>(w); preview && preview->isVisible())
                    preview->OK->click();
        });
        poll.start(10);
        open();
    }

    QString shown;
    TFPGrafView yt;
    TFPXYView xy;
    TFP_Scope scope;
    TFP_Analyser analyser;
    TStiftplotter plotter;
};

// The y(t) and x-y recorders print their chart at once (their hot key) or
// from the preview (the tool bar's print button, the menu's print entry).
TEST_F(RecorderPrintIntoAFile, TheChartsReplaceItAsASaveDoes)
{
    testsupport::ExpectReadOnlySavesNameTheirReason({
        Kind("y(t) recorder, hot key", [this] { yt.HotkeyRelease(5); }),
        Kind("y(t) recorder, preview",
             [this] { PrintFromThePreview([this] { yt.Controls()->SB_Print->click(); }); }),
        Kind("x-y recorder, hot key", [this] { xy.HotkeyRelease(4); }),
        Kind("x-y recorder, preview", [this] { PrintFromThePreview([this] { xy.MenuAction(2); }); }),
    });
}

// The oscilloscope, the logic analyser and the plotter print at once (their
// hot key) or from the preview (the print button, the plotter's menu).
TEST_F(RecorderPrintIntoAFile, TheScopesAndThePlotterReplaceItAsASaveDoes)
{
    testsupport::ExpectReadOnlySavesNameTheirReason({
        Kind("oscilloscope, hot key", [this] { PressHotkey(scope, 10); }),
        Kind("oscilloscope, preview",
             [this] { PrintFromThePreview([this] { scope.Window().PrintBtn->click(); }); }),
        Kind("logic analyser, hot key", [this] { PressHotkey(analyser, 9); }),
        Kind("logic analyser, preview",
             [this] { PrintFromThePreview([this] { analyser.Window().PrintBtn->click(); }); }),
        Kind("plotter, hot key", [this] { PressHotkey(plotter, 3); }),
        Kind("plotter, preview", [this] { PrintFromThePreview([this] { plotter.MenuCommand(4); }); }),
    });
}

} // namespace
