/*
 * Holds one bound variable per kind of PropertyDialog row, and AddAll adds a row for each to a
 * dialog, so a test can check what the rows show and write back. The Row enum gives each row's
 * index, matching the order of the calls in AddAll.
 */
#pragma once
#include "core/model/PropertyDialog.h"
#include <QImage>

// One variable for every row kind (except hotkey and format), with values
// that no careless round trip through text survives, and the rows that bind
// them, in the order of `Row`.
struct BoundProperties {
    QString text = QStringLiteral("Pumpe 1");
    // Two thirds in long double has no short decimal form, so text printed with too few digits
    // does not read back as the same value.
    Extended number = 2.0L / 3.0L;
    QStringList lines = {QStringLiteral("eins"), QStringLiteral("zwei")};
    bool check = false;
    int32_t combo = 1;
    int32_t image = 0;
    QString editCombo = QStringLiteral("mV");
    int32_t spin = 4;
    QString lower = QStringLiteral("0");
    QString upper = QStringLiteral("5");
    QString file = QStringLiteral("C:\\daten\\x.txt");
    QString saveFile = QStringLiteral("aus.csv");
    double dateTime = 45000.5; // some day, 12:00:00
    TColor color = Colors::clRed;
    TPropFont font;

    // Range is a single row binding both lower and upper, so FontName is 14, FontStyle 15 and
    // Count 16, the number of Add calls in AddAll.
    enum Row { Caption, Text, Number, Memo, Check, Combo, Image, EditCombo, Spin, Range, File, SaveFile, Time,
               Color, FontName, FontStyle, Count };

    // The calls must stay in the enum's order: adding, removing or moving one shifts every later
    // Row index and breaks the tests that use them.
    void AddAll(PropertyDialog &dlg)
    {
        dlg.AddCaption(QStringLiteral("Allgemein"));
        dlg.AddEdit(QStringLiteral("Name"), text, 120, 0);
        dlg.AddFloatEdit(QStringLiteral("Wert"), number, 80);
        dlg.AddMemo(QStringLiteral("Zeilen"), lines, 40, 130);
        dlg.AddCheck(QStringLiteral("Aktiv"), check);
        dlg.AddCombo(QStringLiteral("Art"), combo, 90, {"a", "b", "c"});
        dlg.AddImageCombo(QStringLiteral("Bild"), image, {QImage(30, 30, QImage::Format_RGB32)}, 80, {"x"});
        dlg.AddEditCombo(QStringLiteral("Einheit"), editCombo, 70, {"V", "mV"});
        dlg.AddSpin(QStringLiteral("Stellen"), spin, 50, 12, 1);
        dlg.AddRange(QStringLiteral("Bereich"), lower, upper);
        dlg.AddFile(QStringLiteral("Datei"), file, "txt", "Text|*.txt", 150);
        dlg.AddSaveFile(QStringLiteral("Ziel"), saveFile, "csv", "CSV|*.csv", 150);
        dlg.AddDayTime(QStringLiteral("Zeit"), dateTime);
        dlg.AddColor(QStringLiteral("Farbe"), color);
        // The font-name and font-style rows both bind the same font, each showing a different part
        // of it.
        dlg.AddFontName(QStringLiteral("Schrift"), font);
        dlg.AddFontStyle(QStringLiteral("Stil"), font);
    }
};
