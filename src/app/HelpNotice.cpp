/*
 * Supplies the no-help notice and installs a help viewer that shows it only once. The viewer
 * ignores the topic and the number it is asked for. A flag, shared through the captured
 * shared_ptr, mutes every call after the first.
 */
#include "app/HelpNotice.h"
#include "core/program/Publics.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace HelpNotice {

QString Text()
{
    return Sprachen::Pick(QStringLiteral("Für dieses Programm ist keine Hilfe installiert."),
                          QStringLiteral("No help is installed for this program."),
                          QStringLiteral("Aucune aide n'est installée pour ce programme."));
}

void Install(Tell tell)
{
    // An empty Tell falls back to a message box over the active window.
    if (!tell) {
        tell = [](const QString &caption, const QString &text) {
            QMessageBox::information(QApplication::activeWindow(), caption, text);
        };
    }
    // Kept behind a shared_ptr so every copy of the stored viewer lambda sees one flag.
    auto told = std::make_shared<bool>(false);
    Publics::SetHelpViewer([tell = std::move(tell), told](const QString &, int32_t) {
        if (*told)
            return;
        *told = true;
        tell(Sprachen::Pick(QStringLiteral("Hilfe"), QStringLiteral("Help"), QStringLiteral("Aide")), Text());
    });
}

} // namespace HelpNotice
