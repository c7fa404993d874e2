#include "help/widgets/HelpViewer.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include "help/HelpFiles.h"
#include "help/widgets/HelpWindow.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace HelpViewer {
namespace {

struct ViewerState {
    QPointer<THelpWindow> window;
    Tell tell;
    bool told = false;
};

ViewerState &State()
{
    static ViewerState state;
    return state;
}

void TellOnce(const QString &text)
{
    ViewerState &s = State();
    if (s.told)
        return;
    s.told = true;
    const QString caption = Sprachen::Pick("Hilfe", "Help", "Aide");
    if (s.tell)
        s.tell(caption, text);
    else
        QMessageBox::information(QApplication::activeWindow(), caption, text);
}

} // namespace

QString MissingText(const QString &collection)
{
    return Sprachen::Pick("Die Hilfe wurde nicht gefunden. Gesucht wurde: %1",
                          "The help was not found. It was looked for at: %1",
                          "L'aide est introuvable. Elle a été cherchée ici : %1")
        .arg(QDir::toNativeSeparators(collection));
}

QString DamagedText(const QString &collection)
{
    return Sprachen::Pick("Die Hilfe kann nicht gelesen werden, die Datei ist beschädigt: %1",
                          "The help cannot be read; the file is damaged: %1",
                          "L'aide ne peut pas être lue, le fichier est endommagé : %1")
        .arg(QDir::toNativeSeparators(collection));
}

void Show(const QString &helpBase, int helpNumber)
{
    if (MainState::StandAloneMode)
        return;
    ViewerState &s = State();
    const int language = Sprachen::LanguageIndex();
    const QString collection = HelpFiles::Collection(helpBase, language);
    if (s.window && s.window->Collection() != collection)
        Close(); // the program's language changed
    if (!s.window) {
        if (!QFileInfo(collection).isFile()) {
            TellOnce(MissingText(collection));
            return;
        }
        auto window = std::make_unique<THelpWindow>(collection, language);
        if (!window->Open()) {
            TellOnce(DamagedText(collection));
            return;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        s.window = window.release();
        // The help goes with the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, s.window, [] { Close(); });
    }
    s.window->ShowTopic(helpNumber);
    // Asked from a modal dialog, the help must take the user's input while
    // the dialog waits: it is modal itself until closed. Asked from the
    // program's windows, it stays beside them.
    QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = !modal ? Qt::NonModal
                                      : modal == s.window ? s.window->windowModality()
                                                          : Qt::ApplicationModal;
    if (wanted != s.window->windowModality()) {
        s.window->hide();
        s.window->setWindowModality(wanted);
    }
    s.window->show();
    s.window->raise();
    s.window->activateWindow();
}

void Install(Tell tell)
{
    State().tell = std::move(tell);
    State().told = false;
    Publics::SetHelpViewer([](const QString &helpBase, int32_t context) { Show(helpBase, context); });
}

THelpWindow *Window()
{
    return State().window.data();
}

void Close()
{
    delete State().window.data();
}

} // namespace HelpViewer
