/*
 * Declares the slide projector element and the dialog that edits its tray. The projector
 * implements the projector face, so other code picks a picture by index. It keeps the tray as a
 * list of file names, the loaded image and a flag telling whether a picture is shown. The dialog
 * edits its own copy of that list with a table, a preview label, and buttons that add, delete and
 * move rows. RunDialog and ChoosePicture are replaceable callables, so the modal dialog and its
 * file picker can run without a user.
 */
#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FP_Element.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The slide projector: one picture of its tray, chosen by number.
class TProjektor : public TFP_Element, public ProjectorFace {
    Q_OBJECT
public:
    explicit TProjektor(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TProjektor"); }

    QStringList Pictures;
    bool PictureShown() const { return m_shown; }
    const QImage &Picture() const { return m_picture; }

    // ProjectorFace
    void SetPictureIndex(int index) override;
    int PictureIndex() const override { return m_index; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // Every picture of the tray.
    QStringList NamedFiles() const override;

    // A static callable shared by every projector: it gets the tray dialog and gives back the
    // dialog's result as an int.
    static std::function<int(class TProjektor_Dlg &)> RunDialog;

protected:
    void Paint(QPainter &p) override;

private:
    void ShowPicture();
    // The position in Pictures of the chosen picture, which PictureIndex returns.
    int m_index = 0;
    bool m_shown = false;
    // The loaded image of the chosen picture; m_shown tells whether it holds one.
    QImage m_picture;
};

// The slide tray dialog: the list of pictures with a preview.
class TProjektor_Dlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 18085;

    explicit TProjektor_Dlg(QWidget *parent = nullptr);

    QStringList Pictures;
    QTableWidget *Grid = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *AddBtn = nullptr, *DelBtn = nullptr, *UpBtn = nullptr, *DownBtn = nullptr;
    QLineEdit *HintEdit = nullptr;
    QCheckBox *cb_Editierbar = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox1 = nullptr, *GB_Hint = nullptr;
    // The picture open dialog; tests answer it.
    std::function<QString()> ChoosePicture;

    void FillGrid();
    void Preview(int row);
    void AddBtnClick();
    void DelBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void SelectRow(int row);
    int CurrentRow() const;

protected:
    void showEvent(QShowEvent *event) override;
};
