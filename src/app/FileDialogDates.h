#pragma once
#include <QIdentityProxyModel>
#include <QLocale>

// The file dialog's model seen through the program's language: the
// modification dates are written as the chosen language writes them, not as
// the system's locale does, so a German or French dialog shows no English
// month names.
class FileDialogDates : public QIdentityProxyModel {
    Q_OBJECT
public:
    FileDialogDates(const QLocale &locale, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

    static constexpr int kDateColumn = 3;

private:
    QLocale m_locale;
};
