#pragma once
#include <QIdentityProxyModel>
#include <QLocale>

// The file dialog's model seen through the program's language: the
// modification dates are written as the chosen language writes them, not as
// the system's locale does, so a German or French dialog shows no English
// month names; and the program's own files (projects, macros, settings,
// element states, libraries) are named by their kind instead of "unknown".
class FileDialogTexts : public QIdentityProxyModel {
    Q_OBJECT
public:
    FileDialogTexts(const QLocale &locale, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;
    // The kind of one of the program's files by its extension (without the
    // dot, any case), in the current language; empty for any other file.
    static QString TypeName(const QString &suffix);

private:
    QLocale m_locale;
};
