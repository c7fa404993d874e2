#pragma once
#include "core/model/PropertyDialog.h"
#include <QDialog>

class QPushButton;
class THelpButton;
class TPropScrollbox;

// The generic property dialog: one page of rows above a button panel. It
// shows the rows a caller added through the PropertyDialog interface and
// empties itself when it closes, so one dialog can serve caller after caller.
class TDefault_Dlg : public QDialog, public PropertyDialog {
    Q_OBJECT
public:
    static constexpr int kButtonPanelHeight = 47;
    static constexpr int kMaxHeight = 400;
    static constexpr int kMinWidth = 200;
    static constexpr int kScrollBarAllowance = 18;

    explicit TDefault_Dlg(QWidget *parent = nullptr);
    ~TDefault_Dlg() override;

    TPropScrollbox *Page;
    QWidget *ButtonPanel;
    QPushButton *PinBtn;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    // Left in the button panel, beside the pin button when that shows.
    THelpButton *HelpBtn;

    void FitToRows();
    // Whether the dialog shows its help button (help number set, editor
    // mode).
    bool HelpButtonShown() const;

    // Runs between the dialog coming up and the user's first input; tests
    // use it to play the user.
    std::function<void(TDefault_Dlg &)> OnShown;

protected:
    int Execute(std::vector<TPropRow> &rows) override;
    void RowStateChanged(int row) override;
    void PinPortsChanged() override;

private:
    void FormCreate();
    void FormShow(const QString &title);
    void FormActivate();
    void OKBtnClick();
    void FormClose();
    void PinBtnClick();
    void LayoutButtons();
    int HelpButtonLeft() const;
    int HelpButtonWidth() const;
    // The least width of the button panel that holds the help button
    // beside OK and Cancel (0 while it is hidden).
    int ButtonRowWidth() const;
    void Refit();

    const std::vector<TPropRow> *m_shownRows = nullptr;
};

// Makes the widget dialog the one every PropertyDialog::Create() returns.
// The application calls it once at start.
void InstallWidgetPropertyDialog();
