#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A dBase III table of text fields: the layout of "DEVICES.DBF". Written
// and read by us; the reader checks every count and length against the
// file before it uses them.
class DbfTable {
public:
    struct Field {
        QString Name; // up to 10 characters, upper case
        int Length = 0; // 1 .. 254
    };

    std::vector<Field> Fields;
    std::vector<QStringList> Records; // one text per field, Windows-1252

    QByteArray Write() const;
    // False, with the reason in `error` (current language), for anything
    // that is not a complete table of text fields.
    bool Read(const QByteArray &bytes, QString *error = nullptr);
    int FieldIndex(const QString &name) const;
};
