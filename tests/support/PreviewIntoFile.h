#pragma once
// The shared print preview driven as a user who prints into a PDF file: the
// preview's "&Setup...", the set-up answered with the file, then "Drucken"
// (or OK, which keeps the choice for the window without printing).
#include "core/text/Hotkey.h"
#include "frontpanel/widgets/FP_Element.h"
#include "recorders/widgets/DLG_Schreiber_Druckvorschau.h"
#include "support/PrintIntoFile.h"
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

namespace testsupport {

enum class LeaveThePreview { Print, Ok };

// Runs `open`, which shows the print preview, and chooses the PDF file at
// `path` in its set-up, then leaves it as `leave` says.
inline void PrintFromThePreviewInto(const QString &path, const std::function<void()> &open,
                                    LeaveThePreview leave = LeaveThePreview::Print)
{
    QTimer poll;
    auto step = std::make_shared<int>(0);
    QObject::connect(&poll, &QTimer::timeout, [&poll, step, path, leave] {
        auto *preview = qobject_cast<TPreviewDlg *>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible())
            return;
        if (*step == 0) {
            *step = 1;
            AnswerNextPrintSetup(preview, path);
            preview->BitBtn1->click();
            *step = 2;
        } else if (*step == 2) {
            *step = 3;
            poll.stop();
            (leave == LeaveThePreview::Print ? preview->OK : preview->BitBtn2)->click();
        }
    });
    poll.start(10);
    open();
}

// Presses the element's first hot key, set to `action` (the window's print
// without a dialog, for instance), and lets it go.
inline void PressHotkey(TFP_Element &element, int action)
{
    THotkey &h = *element.HotkeyList()[0];
    h.Key = 0x41;
    h.Action = action;
    element.HotkeyDown(0x41, 0);
    element.HotkeyUp(0x41, 0);
}

} // namespace testsupport
