/*
 * A proxy over the file dialog's model that rewrites only the display text of the date column,
 * using the stored locale. Every other role and column, and any source that is not a
 * QFileSystemModel, passes through unchanged.
 */
#include "app/FileDialogDates.h"
#include <QDateTime>
#include <QFileSystemModel>

FileDialogDates::FileDialogDates(const QLocale &locale, QObject *parent)
    : QIdentityProxyModel(parent), m_locale(locale)
{
}

QVariant FileDialogDates::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
        if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
            const QDateTime modified = files->lastModified(mapToSource(index));
            // A file without a valid modification time keeps the source's own text.
            if (modified.isValid())
                return m_locale.toString(modified, QLocale::ShortFormat);
        }
    }
    return QIdentityProxyModel::data(index, role);
}
