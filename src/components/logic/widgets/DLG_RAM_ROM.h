#pragma once
#include "components/logic/MemoryEditor.h"
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class THelpButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

// The grid of the memory editor over the editor's buffer: hexadecimal and
// decimal show 8 bytes a row, binary one byte a row with its bits, bit 0
// first. Column 0 holds the address.
class THexGridModel : public QAbstractTableModel {
public:
    enum Mode { Hex = 0, Bin = 1, Dez = 2 };

    THexGridModel(QByteArray &buffer, QObject *parent = nullptr);

    void Reset(int mode, int size);
    int Mode() const { return m_mode; }
    // The address shown in a row.
    int RowAddress(int row) const { return m_mode == Bin ? row : row * 8; }
    int RowOf(int address) const { return m_mode == Bin ? address : address / 8; }

    // Checks and normalises a cell text ("a" becomes "0A", "" becomes "00",
    // "007" becomes "7"); false when the text is no valid value of the mode.
    static bool Normalise(int mode, QString &text);

    // Validates and stores a cell; false, storing nothing, when invalid.
    bool StoreCell(int row, int column, QString text);
    // Binary mode: inverts the bit of a cell.
    void ToggleBit(int row, int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Told when a cell text was refused; the editor warns.
    std::function<void(int mode, const QModelIndex &index)> OnInvalid;

private:
    QByteArray &m_buffer;
    int m_mode = Hex;
    int m_size = 256;
};

// The memory editor of RAM and ROM: size, contents in hexadecimal, binary
// or decimal, fill, load and save of memory files, the auto-load file.
class THexEditor : public QDialog {
    Q_OBJECT
public:
    explicit THexEditor(QWidget *parent = nullptr);
    ~THexEditor() override;

    void SetData(const THexEditorData &data);
    // The user's state: size, contents, file, mode, run-time flag.
    THexEditorData Data() const;

    int DisplayMode() const { return m_model->Mode(); }
    void SetDisplayMode(int mode);
    int Size() const { return m_size; }
    // The address of the top row shown.
    int FirstShownAddress() const;
    void ShowAddress(int address);
    QTableView *Grid() const { return m_grid; }
    THexGridModel *GridModel() const { return m_model; }

    void Fill();
    void Load();
    void Save();

    void done(int result) override;

protected:
    // The dialogs the editor asks; tests answer them.
    virtual bool ConfirmFill();
    virtual void ShowWarning(const QString &caption, const QString &text);
    virtual void ShowInformation(const QString &text);
    virtual QString AskOpenFileName();
    virtual QString AskSaveFileName();

private:
    void BuildControls();
    void SizeChanged(int entry);
    void CellRefused(int mode, const QModelIndex &index);
    void CellDoubleClicked(const QModelIndex &index);
    void SetEditTriggers();
    void FitAddressColumn();
    static QString FileFilter();

    THexEditorData m_data;
    int m_size = 256;
    bool m_closing = false;
    THexGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QComboBox *m_size_list = nullptr;
    QRadioButton *m_hex = nullptr;
    QRadioButton *m_bin = nullptr;
    QRadioButton *m_dez = nullptr;
    QSpinBox *m_fill = nullptr;
    QLabel *m_binHint = nullptr;
    QCheckBox *m_autoLoad = nullptr;
    QLineEdit *m_file = nullptr;
    QCheckBox *m_runtime = nullptr;
    THelpButton *m_help = nullptr;
};

// Installs the editor and a message box for failed auto-loads as the
// memory editor of RAM and ROM.
void InstallHexEditor();
