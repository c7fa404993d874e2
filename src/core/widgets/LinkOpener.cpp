/*
 * Opens addresses through an installable handler or, when none is installed, through the
 * desktop's. When nothing takes the address, the user gets a message with text that can be
 * selected.
 */
#include "core/widgets/LinkOpener.h"
#include "core/text/Sprachen.h"
#include <QDesktopServices>
#include <QMessageBox>

namespace LinkOpener {

namespace {

Opener &Installed()
{
    // Created on first use and empty until SetOpener installs a handler.
    static Opener opener;
    return opener;
}

} // namespace

// An empty opener makes Open fall back to QDesktopServices, since Open tests the opener for
// emptiness.
void SetOpener(Opener opener) { Installed() = std::move(opener); }

QString NotOpenedText(const QUrl &url)
{
    // A local file is shown as its path rather than as a file URL.
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toString();
    if (url.isLocalFile())
        return Sprachen::Pick(QStringLiteral("Für die Datei \"%1\" wurde kein Programm gefunden, das sie öffnet."),
                              QStringLiteral("No program was found to open the file \"%1\"."),
                              QStringLiteral("Aucun programme n'a été trouvé pour ouvrir le fichier \"%1\"."))
            .arg(shown);
    return Sprachen::Pick(QStringLiteral("Es wurde kein Browser gefunden, der die Adresse öffnet:\n%1\n\n"
                                         "Bitte öffnen Sie sie in Ihrem Browser."),
                          QStringLiteral("No browser was found to open the address:\n%1\n\n"
                                         "Please open it in your browser."),
                          QStringLiteral("Aucun navigateur n'a été trouvé pour ouvrir l'adresse :\n%1\n\n"
                                         "Veuillez l'ouvrir dans votre navigateur."))
        .arg(shown);
}

bool Open(QWidget *parent, const QUrl &url)
{
    const Opener &installed = Installed();
    if (installed ? installed(url) : QDesktopServices::openUrl(url))
        return true;
    // The box runs modally through exec, so Open returns only after the user dismisses it.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zentrova"), NotOpenedText(url), QMessageBox::Ok, parent);
    // The address can be copied from the message.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return false;
}

} // namespace LinkOpener
