#pragma once
#include "components/logic/BT_Korrekturtabelle.h"
#include "components/logic/KorrekturtabelleDialog.h"
#include <QDialog>
#include <functional>
#include <optional>

class THelpButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The editor of a correction table: the pairs in a grid on the left, the
// pair being edited on the right. It works on its own copy of the table, so
// cancel discards every change. Typing an input selects the row of the first
// pair whose input is not below it; that keeps the inputs distinct and
// ascending: "Add" is off for an input the table holds, "Change" can only
// move a pair between its neighbours.
class TKorrekturtabelleDlg : public QDialog, public KorrekturtabelleDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18410;

    explicit TKorrekturtabelleDlg(QWidget *parent = nullptr);

    // Makes the correction table open this dialog.
    static void Install();

    void SetCaption(const QString &caption) override;
    TKorrekturwerte &Points() override { return m_points; }
    void SetRuntimeEdit(bool checked, bool visible) override;
    bool RuntimeEdit() const override;
    int ShowModal() override;

    void TranslateCaptions();
    void RefreshGrid();
    void UpdateButtons();

    // Asks before the whole table goes; a question box unless replaced.
    std::function<bool(const QString &question)> Confirm;

    QTableWidget *Grid;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLineEdit *E_Edit;
    QLabel *Label2;
    QLineEdit *A_Edit;
    QPushButton *ChangeBtn;
    QPushButton *AddBtn;
    QPushButton *DeleteBtn;
    QPushButton *DeleteAllBtn;
    QLabel *Label3;
    QCheckBox *cb_RuntimeEdit;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    THelpButton *HelpBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void GridClick();
    void E_EditChange();
    void A_EditChange();
    void AddBtnClick();
    void ChangeBtnClick();
    void DeleteBtnClick();
    void DeleteAllBtnClick();

    // The grid row (1 = first pair) that is selected, 0 for none.
    int SelectedRow() const;
    void SelectRow(int row);
    Extended CellValue(int row, int column) const;
    // The pair in the edits; none when a value is not finite.
    std::optional<TKorrekturwert> EditedPair() const;

    TKorrekturwerte m_points;
    // Whether selecting a row copies its pair into the edits.
    bool m_gridClick = true;
};
