#pragma once
#include "hardware/SupportedDevices.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRect;
class QPushButton;
class QTableWidget;

// The list of supported hardware from "DEVICES.DBF" in the program folder,
// with filters by connection, manufacturer, functions and program edition,
// two sort orders and a printed report.
// In the maintainer mode (the caller decides it from the program's name)
// the grid's cells can be edited and every edit is saved to the table file.
class TForm_Hardware : public QDialog {
public:
    explicit TForm_Hardware(QWidget *parent = nullptr, bool maintainer = false);

    bool Maintainer() const { return m_maintainer; }

    // Reads the table; false with the reason in `error` when it is missing
    // or damaged (the window then stays empty).
    bool OpenTable(const QString &fileName, QString *error = nullptr);
    SupportedDevices::Filter CurrentFilter() const;
    void ApplyFilter();
    void ResetFilters();
    // The report of the filtered table, A4 portrait. True when it went to
    // the device.
    bool PrintReport(QPagedPaintDevice &device) const;
    // The same on any painter: `page` is the printable area, `newPage` starts
    // the next page.
    void PaintReport(QPainter &painter, const QRect &page, const std::function<bool()> &newPage) const;
    // Opens the print set-up and prints. A printer that prints into a file
    // writes it as a save does (PrintToFile::Print): a file that may not be
    // written is refused, and that and a print that cannot start show why.
    void PrintClick();
    const std::vector<SupportedDevices::Row> &ShownRows() const { return m_shown; }

    QTableWidget *DBGrid1;
    QComboBox *SortCombo;
    QPushButton *Button1;
    QComboBox *ManuCombo;
    QComboBox *AtCombo;
    QCheckBox *cb_DI, *cb_DO, *cb_PIO, *cb_AI, *cb_AO, *cb_REL, *cb_CNT;
    QCheckBox *cb_Digital, *cb_DMM, *cb_Studio, *cb_Glimtrak;
    QPushButton *Rst_Btn;
    QPushButton *CloseBtn;

    // The last failed save's message; empty after a successful one.
    const QString &SaveError() const { return m_saveError; }

protected:
    // A cell whose text the column cuts shows the whole text as its tool tip.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // The tool tip of a grid cell: its whole text when the column cuts it,
    // else empty.
    QString CellToolTip(int row, int column) const;

private:
    // The room a cell's and a heading's frame and padding take.
    static constexpr int kCellMargin = 8;
    static constexpr int kHeadingMargin = 12;
    // Columns as wide as their heading and contents, each within its bound.
    void FitColumns();
    void FillLists();
    void CellEdited(int row, int column);
    // A warning over the window, which stays usable behind it.
    void ShowWarning(const QString &message);
    // The makers of the whole table, sorted, each once.
    QStringList Makers() const;
    bool m_maintainer;
    QString m_fileName;
    DbfTable m_table;
    QString m_saveError;
    std::vector<SupportedDevices::Row> m_rows;
    std::vector<SupportedDevices::Row> m_shown;
    bool m_filling = false;
};

// The texts of the window and its report in the current language.
namespace SupportedHardwareTexts {
QString Caption();
QStringList Legend();
// The heading of the report's list of hardware makers.
QString MakersHeading();
// The grid's column heading and its tool tip, in the current language.
QString ColumnTitle(int column);
QString ColumnHint(int column);
} // namespace SupportedHardwareTexts
