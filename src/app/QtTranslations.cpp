/*
 * Installs Qt's own translation for a language number, keeping at most one such translator as a
 * child of the application object, where it is found again by its object name.
 */
#include "app/QtTranslations.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const char *const kObjectName = "ZentrovaQtTranslations";

} // namespace

namespace QtTranslations {

QString Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool Install(uint8_t language)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator at a time: the one of an earlier language goes.
    if (auto *old = app->findChild<QTranslator *>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    // Only 0 loads qtbase_de and only 2 loads qtbase_fr; any other number ends here with true and
    // no translator.
    if (language != 0 && language != 2)
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(kObjectName));
    const QString name = language == 0 ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_fr");
    if (!translator->load(name, Folder())) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace QtTranslations
