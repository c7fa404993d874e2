/*
 * Wraps the file dialog's model and rewrites only two display texts. data() checks that the source
 * is a QFileSystemModel and maps the index back to it. In the date column it formats the
 * modification time with the locale given at construction; in the type column of a file it asks
 * TypeName for a name for the extension. Every other column, role, or case without an answer falls
 * through to the source's own data.
 */
#include "props/FileDialogTexts.h"
#include "core/text/Sprachen.h"
#include <QDateTime>
#include <QFileSystemModel>

FileDialogTexts::FileDialogTexts(const QLocale &locale, QObject *parent)
    : QIdentityProxyModel(parent), m_locale(locale)
{
}

QString FileDialogTexts::TypeName(const QString &suffix)
{
    // The table is searched in order, and the extension is compared without regard to case, so
    // "PRJ" and "prj" both match the same entry.
    static const struct {
        const char *suffix, *german, *english, *french;
    } kinds[] = {
        {"prj", "Zentrova-Projekt", "Zentrova project", "Projet Zentrova"},
        {"mak", "Zentrova-Makro", "Zentrova macro", "Macro Zentrova"},
        {"est", "Zentrova-Einstellungen", "Zentrova settings", "Réglages Zentrova"},
        {"set", "Zentrova-Elementzustände", "Zentrova element states", "États des éléments Zentrova"},
        {"bib", "Zentrova-Bibliothek", "Zentrova library", "Bibliothèque Zentrova"},
    };
    for (const auto &k : kinds)
        if (suffix.compare(QLatin1String(k.suffix), Qt::CaseInsensitive) == 0)
            return Sprachen::Pick(QString::fromUtf8(k.german), QString::fromUtf8(k.english), QString::fromUtf8(k.french));
    return QString();
}

QVariant FileDialogTexts::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && (index.column() == kDateColumn || index.column() == kTypeColumn)) {
        if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kDateColumn) {
                const QDateTime modified = files->lastModified(source);
                // An invalid time leaves Qt's own text in place.
                if (modified.isValid())
                    return m_locale.toString(modified, QLocale::ShortFormat);
            } else if (!files->isDir(source)) {
                const QString kind = TypeName(files->fileInfo(source).suffix());
                if (!kind.isEmpty())
                    return kind;
            }
        }
    }
    // An unknown extension gives an empty kind and also ends here.
    return QIdentityProxyModel::data(index, role);
}
