/*
 * Tests the RAM/ROM hex editor dialog. Its grid model shows a byte buffer in hexadecimal, decimal
 * or binary, checks edits and writes them back to the buffer. The dialog also handles the buffer
 * size, filling, loading and saving files, the scroll position across mode changes, and the
 * options it exchanges through THexEditorData. Each test hands in data with SetData, works through
 * the model or named child widgets, and reads the result back with Data(). A subclass answers the
 * editor's questions and records its messages, so no test waits on a message box.
 */
#include "components/logic/widgets/DLG_RAM_ROM.h"
#include "core/text/Sprachen.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The editor with its questions answered by the test.
class TestHexEditor : public THexEditor {
public:
    // Fill goes ahead only when FillAnswer is true, file names come from the fields, and each
    // warning is stored as its caption and text joined by a colon.
    bool ConfirmFill() override { return FillAnswer; }
    void ShowWarning(const QString &caption, const QString &text) override { Warnings << caption + ": " + text; }
    void ShowInformation(const QString &text) override { Informations << text; }
    QString AskOpenFileName() override { return OpenName; }
    QString AskSaveFileName() override { return SaveName; }

    bool FillAnswer = true;
    QString OpenName, SaveName;
    QStringList Warnings, Informations;
};

// The application's font at a point size for one test, put back after.
class HexEditorAppFont {
public:
    // The font is taken from the application so that only the point size changes. The old font is
    // kept for the destructor to restore.
    explicit HexEditorAppFont(int pointSize) : m_old(QApplication::font())
    {
        QFont font = m_old;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    ~HexEditorAppFont() { QApplication::setFont(m_old); }
    // Copying is deleted so the old font is restored exactly once.
    HexEditorAppFont(const HexEditorAppFont &) = delete;
    HexEditorAppFont &operator=(const HexEditorAppFont &) = delete;

private:
    QFont m_old;
};

// Reads a cell's display text through the model, as the grid shows it.
QString Cell(THexEditor &e, int row, int column)
{
    return e.GridModel()->data(e.GridModel()->index(row, column), Qt::DisplayRole).toString();
}

THexEditorData Sample()
{
    THexEditorData data;
    data.Caption = QStringLiteral("RAM 1");
    // Size entry 0 gives 32 rows of 8 bytes in hex, which is 256 bytes. Bytes 0, 9 and 255 are set
    // so that the first address, one inside and the last carry values.
    data.SizeEntry = 0;
    data.Buffer[0] = char(0x0F);
    data.Buffer[9] = char(0xA5);
    data.Buffer[255] = char(0xFF);
    return data;
}

TEST(HexEditor, GridTextsInEveryMode)
{
    TestHexEditor e;
    e.SetData(Sample());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("RAM 1"));
    // The nine columns are the address and eight bytes, so row 1 starts at address 8 and column 2
    // is address 9, which holds A5.
    EXPECT_EQ(e.GridModel()->rowCount(), 32);
    EXPECT_EQ(e.GridModel()->columnCount(), 9);
    EXPECT_EQ(Cell(e, 1, 0), QStringLiteral("$0008"));
    EXPECT_EQ(Cell(e, 1, 2), QStringLiteral("A5"));
    EXPECT_EQ(e.GridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("+0"));
    EXPECT_FALSE(e.findChild<QLabel *>(QStringLiteral("L_Bin"))->isVisibleTo(&e));

    // In decimal the address drops its $ and leading zeros, and the byte shows as 165.
    e.SetDisplayMode(THexGridModel::Dez);
    EXPECT_EQ(Cell(e, 1, 0), QStringLiteral("8"));
    EXPECT_EQ(Cell(e, 1, 2), QStringLiteral("165"));

    e.SetDisplayMode(THexGridModel::Bin);
    // In binary each row is one byte and the eight data columns are its bits, starting from bit 0.
    EXPECT_EQ(e.GridModel()->rowCount(), 256);
    EXPECT_EQ(e.GridModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("bit 0"));
    EXPECT_EQ(Cell(e, 9, 0), QStringLiteral("$0009"));
    // 0xA5: bit 0 first.
    QString bits;
    for (int c = 1; c <= 8; ++c)
        bits += Cell(e, 9, c);
    EXPECT_EQ(bits, QStringLiteral("10100101"));
    EXPECT_TRUE(e.findChild<QLabel *>(QStringLiteral("L_Bin"))->isVisibleTo(&e));
}

// The address column shows its addresses whole, up to the last of 64k, in
// every mode and after every change of mode or size, also where the desktop's
// font is larger than the one the dialog was laid out with.
TEST(HexEditor, TheAddressColumnShowsEveryAddressWhole)
{
    // A 12-point font makes the texts wider than the layout expects.
    const HexEditorAppFont larger(12);
    TestHexEditor e;
    e.SetData(Sample());
    e.show();
    e.findChild<QComboBox *>(QStringLiteral("cb_Groesse"))->setCurrentIndex(8);
    // Hex comes first and last, so the width is checked at the start and again after the grid has
    // been rebuilt for decimal and binary.
    for (const char *button : {"RB_Hex", "RB_Dez", "RB_Bin", "RB_Hex"}) {
        SCOPED_TRACE(button);
        e.findChild<QRadioButton *>(QString::fromLatin1(button))->click();
        // The last row holds the highest address, which is the widest text in the address column.
        const QModelIndex last = e.GridModel()->index(e.GridModel()->rowCount() - 1, 0);
        const QString text = last.data().toString();
        // At least five characters, as in $0008, stops an empty or cut cell from passing the width
        // check.
        ASSERT_GE(text.size(), 5) << text.toStdString();
        // The cell draws its text between margins on both sides; a text
        // wider than what is left is cut short with an ellipsis.
        const int margin = e.Grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, e.Grid()) + 1;
        const int room = e.Grid()->columnWidth(0) - 2 * margin;
        EXPECT_GE(room, e.Grid()->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
}

TEST(HexEditor, CellValidation)
{
    // Each row gives a mode, a typed text, whether Normalise accepts it, and the text it leaves
    // behind when it does; the text of a rejected entry is not checked.
    struct Row {
        int mode;
        const char *text;
        bool valid;
        const char *normal;
    } rows[] = {
        {THexGridModel::Hex, "a", true, "0A"},   {THexGridModel::Hex, "", true, "00"},
        {THexGridModel::Hex, "ff", true, "FF"},  {THexGridModel::Hex, "1G", false, ""},
        {THexGridModel::Hex, "100", false, ""},  {THexGridModel::Bin, "", true, "0"},
        {THexGridModel::Bin, "1", true, "1"},    {THexGridModel::Bin, "2", false, ""},
        {THexGridModel::Dez, "007", true, "7"},  {THexGridModel::Dez, "255", true, "255"},
        {THexGridModel::Dez, "256", false, ""},  {THexGridModel::Dez, "-1", false, ""},
        {THexGridModel::Dez, "", true, "0"},     {THexGridModel::Dez, "1000", false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        QString text = QString::fromLatin1(row.text);
        // Normalise returns whether the text is valid and rewrites it in normal form: hex as two
        // upper-case digits, decimal without leading zeros, and an empty text as zero. Values
        // above 255, such as 100 hex or 256 decimal, fail.
        EXPECT_EQ(THexGridModel::Normalise(row.mode, text), row.valid);
        if (row.valid) {
            EXPECT_EQ(text, QString::fromLatin1(row.normal));
        }
    }
}

TEST(HexEditor, EditsReachTheBufferAndInvalidOnesWarn)
{
    TestHexEditor e;
    e.SetData(Sample());
    THexGridModel &m = *e.GridModel();
    // Column 3 of row 0 is address 2, since column 1 holds +0.
    EXPECT_TRUE(m.setData(m.index(0, 3), QStringLiteral("7e"), Qt::EditRole));
    EXPECT_EQ(uint8_t(e.Data().Buffer[2]), 0x7E);
    // An invalid text returns false, leaves the byte unchanged and adds one warning in the current
    // language.
    EXPECT_FALSE(m.setData(m.index(0, 3), QStringLiteral("xx"), Qt::EditRole));
    EXPECT_EQ(uint8_t(e.Data().Buffer[2]), 0x7E);
    EXPECT_EQ(e.Warnings, QStringList({"Fehleingabe: Kein gültiger HEX-Wert"}));

    e.SetDisplayMode(THexGridModel::Bin);
    // In binary, row 2 is byte 2 and column c is bit c - 1, so writing 1 to bit 0 turns 0x7E into
    // 0x7F.
    EXPECT_TRUE(m.setData(m.index(2, 8), QStringLiteral("0"), Qt::EditRole)); // bit 7 of 0x7E stays 0
    EXPECT_TRUE(m.setData(m.index(2, 1), QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(uint8_t(e.Data().Buffer[2]), 0x7F);
    m.ToggleBit(2, 7); // a double click inverts bit 6
    // Inverting bit 6 of 0x7F clears 0x40, leaving 0x3F.
    EXPECT_EQ(uint8_t(e.Data().Buffer[2]), 0x3F);

    // Language 1 gives the warning in English; the language is set back at the end for later
    // tests.
    Sprachen::SetLanguageIndex(1);
    e.SetDisplayMode(THexGridModel::Dez);
    EXPECT_FALSE(m.setData(m.index(0, 1), QStringLiteral("300"), Qt::EditRole));
    EXPECT_EQ(e.Warnings.last(), QStringLiteral("Invalid entry: Invalid decimal value"));
    Sprachen::SetLanguageIndex(0);
}

TEST(HexEditor, ModeChangeKeepsTheFirstShownAddress)
{
    TestHexEditor e;
    // The editor is sized and shown so the grid has a viewport to scroll.
    e.resize(600, 500);
    e.show();
    e.SetData(Sample());
    e.ShowAddress(8); // row 2 of the hexadecimal grid
    EXPECT_EQ(e.FirstShownAddress(), 8);
    e.SetDisplayMode(THexGridModel::Bin);
    EXPECT_EQ(e.FirstShownAddress(), 8);
    // Address 20 lies in the hex row that starts at 16, so after the switch the first shown
    // address rounds down to 16.
    e.ShowAddress(20);
    e.SetDisplayMode(THexGridModel::Hex);
    EXPECT_EQ(e.FirstShownAddress(), 16);
}

TEST(HexEditor, SizeFillLoadSave)
{
    TestHexEditor e;
    e.SetData(Sample());
    // Index 2 of the size combo gives 1024 bytes, which is 128 rows of 8.
    e.findChild<QComboBox *>(QStringLiteral("cb_Groesse"))->setCurrentIndex(2);
    EXPECT_EQ(e.Size(), 1024);
    EXPECT_EQ(e.GridModel()->rowCount(), 128);

    e.findChild<QSpinBox *>(QStringLiteral("SE_Fill"))->setValue(0x11);
    e.FillAnswer = false;
    // With the question answered no, Fill changes nothing.
    e.Fill();
    EXPECT_EQ(uint8_t(e.Data().Buffer[0]), 0x0F);
    e.FillAnswer = true;
    e.Fill();
    EXPECT_EQ(uint8_t(e.Data().Buffer[0]), 0x11);
    EXPECT_EQ(uint8_t(e.Data().Buffer[1023]), 0x11);
    EXPECT_EQ(uint8_t(e.Data().Buffer[1024]), 0x00); // beyond the size

    QTemporaryDir dir;
    e.SaveName = dir.filePath(QStringLiteral("out.txt"));
    e.Save();
    QFile saved(e.SaveName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Each byte is saved as two hex digits plus CR LF, 4 bytes a line, so 1024 bytes make 4096.
    EXPECT_EQ(saved.size(), 1024 * 4);
    EXPECT_TRUE(saved.readAll().startsWith("11\r\n11\r\n"));

    const QString in = dir.filePath(QStringLiteral("in.txt"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines mix three space-separated values, a lower-case value and a three-digit text; the
    // message reports that four bytes were read.
    file.write("3F 00 A1\r\nab\r\nAB1\r\n");
    file.close();
    e.OpenName = in;
    e.Load();
    EXPECT_EQ(e.Informations, QStringList({"Es wurden 4 Bytes eingelesen."}));
    const THexEditorData data = e.Data();
    EXPECT_EQ(uint8_t(data.Buffer[0]), 0x3F);
    EXPECT_EQ(uint8_t(data.Buffer[2]), 0xA1);
    EXPECT_EQ(uint8_t(data.Buffer[3]), 0xAB);
    EXPECT_EQ(uint8_t(data.Buffer[4]), 0x00); // cleared up to the size
    // Loading keeps the size chosen before it.
    EXPECT_EQ(data.SizeEntry, 2);
}

TEST(HexEditor, OptionsAndRunTime)
{
    TestHexEditor e;
    THexEditorData data = Sample();
    data.AutoLoad = true;
    data.FileName = QStringLiteral("C:\\rom.txt");
    // Display mode 2 selects the decimal button. A run-time edit disables the size combo, and
    // RunTimeShown false hides the run-time option.
    data.DisplayMode = 2;
    data.DesignTime = false;
    data.RunTimeShown = false;
    e.SetData(data);
    EXPECT_TRUE(e.findChild<QCheckBox *>(QStringLiteral("CB_AutoLoad"))->isChecked());
    EXPECT_EQ(e.findChild<QLineEdit *>(QStringLiteral("E_Datei"))->text(), QStringLiteral("C:\\rom.txt"));
    EXPECT_TRUE(e.findChild<QRadioButton *>(QStringLiteral("RB_Dez"))->isChecked());
    EXPECT_FALSE(e.findChild<QComboBox *>(QStringLiteral("cb_Groesse"))->isEnabled());
    EXPECT_FALSE(e.findChild<QCheckBox *>(QStringLiteral("cb_RuntimeEdit"))->isVisibleTo(&e));

    e.findChild<QRadioButton *>(QStringLiteral("RB_Hex"))->setChecked(true);
    e.findChild<QCheckBox *>(QStringLiteral("CB_AutoLoad"))->setChecked(false);
    // Data() reads the controls back, so the hex button gives display mode 0.
    const THexEditorData out = e.Data();
    EXPECT_EQ(out.DisplayMode, 0);
    EXPECT_FALSE(out.AutoLoad);
}

} // namespace
