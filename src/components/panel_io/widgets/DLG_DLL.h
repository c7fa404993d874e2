#pragma once
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class THelpButton;
class TUserDllDialogModel;

// The user library's dialog: the library file, the exports found in it and
// the library's own settings.
class TDLLDlg : public QDialog {
public:
    static constexpr int kHelpContext = 18515;

    TDLLDlg(TUserDllDialogModel &model, QWidget *parent = nullptr);

    // Installs the dialog as the one the component opens.
    static void Install();

    // The file chooser; tests answer it themselves.
    std::function<QString(const QString &startFolder)> ChooseFile;

    QGroupBox *GroupBox2;
    QLabel *Label1;
    QPushButton *Button1;
    QPushButton *DlgBtn;
    QGroupBox *GroupBox1;
    QPlainTextEdit *Memo1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    THelpButton *HelpBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    // Binds the model's path again and shows what was found.
    void Rebind();

    TUserDllDialogModel &m_model;
};
