#pragma once
// The shared print preview driven as a user who prints into a PDF file: the
// preview's "&Setup...", the set-up answered with the file, then "Drucken"
// (or OK, which keeps the choice for the window without printing).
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

} // namespace testsupport
