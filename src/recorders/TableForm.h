#pragma once
#include <QSize>
#include <QString>

// The table element as the program's edition builds it: release 4.0's has
// a date column after the time column, a context menu and exports; release
// 3.0's has the time column only, is created smaller in a larger font, and
// setting its channel count lays out fixed column widths.
struct TableForm {
    bool dateColumn = true;
    bool menuAndExports = true;
    QSize created{160, 192};
    QString fontName = QStringLiteral("Arial");
    int fontHeight = -11; // Windows height: Arial 8 points
    // The widths setting the channel count gives the channel columns and
    // the time column; 0: the columns keep the widths of the record.
    int channelWidth = 0;
    int timeWidth = 0;

    // The time column, and the date column where there is one.
    int FixedColumns() const { return dateColumn ? 2 : 1; }
    static TableForm OfEdition();
};
