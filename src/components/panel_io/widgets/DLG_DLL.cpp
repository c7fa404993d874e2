/*
 * Builds the user-library dialog with fixed geometry and texts in three languages. It holds a file
 * box, import and configure buttons, a read-only list of found exports, and OK, Cancel and help
 * buttons. The dialog keeps no library of its own: it asks TUserDllDialogModel for the path, the
 * caption, the lines and whether configuring is possible. Each showing and each accepted file
 * choice run Rebind, which has the model bind again and refreshes every view. Install registers a
 * factory that builds the dialog for a model, centres it and runs it modally.
 */
#include "components/panel_io/widgets/DLG_DLL.h"
#include "props/HelpButton.h"
#include "components/panel_io/userdll/UserDllDialog.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include "props/FileDialogs.h"
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Picks one of three UTF-8 literals for the current language.
QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

} // namespace

TDLLDlg::TDLLDlg(TUserDllDialogModel &model, QWidget *parent) : QDialog(parent), m_model(model)
{
    setWindowTitle(Pick("DLL-Import", "DLL import", "Import DLL"));
    // Every child is placed by absolute geometry inside this fixed size, so a new widget needs its
    // own setGeometry.
    setFixedSize(369, 246);

    GroupBox2 = new QGroupBox(Pick("DLL-Datei", "DLL file", "Fichier DLL"), this);
    GroupBox2->setGeometry(8, 4, 353, 49);
    Label1 = new QLabel(GroupBox2);
    Label1->setGeometry(8, 20, 337, 21);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Button1 = new QPushButton(Pick("&DLL importieren...", "&Import DLL...", "&Importer DLL..."), this);
    Button1->setGeometry(8, 60, 120, 25);
    DlgBtn = new QPushButton(Pick("&Einstellungen...", "&Configure...", "&Configurer..."), this);
    DlgBtn->setGeometry(136, 60, 120, 25);
    // Stays disabled until Rebind learns that the model can configure.
    DlgBtn->setEnabled(false);

    GroupBox1 = new QGroupBox(Pick("Importierte Funktionen", "Imported functions", "Fonctions importées"), this);
    GroupBox1->setGeometry(8, 92, 353, 113);
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setGeometry(8, 18, 337, 87);
    Memo1->setReadOnly(true);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setGeometry(198, 213, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Pick("&Abbrechen", "&Cancel", "&Annuler"), this);
    CancelBtn->setGeometry(286, 213, 75, 25);
    HelpBtn = THelpButton::Add(*OKBtn, kHelpContext);

    // exec returns 1 for OK and 2 for Cancel; any other way of closing gives QDialog's rejected
    // result, 0.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(DlgBtn, &QPushButton::clicked, this, [this] { m_model.Configure(); });

    // The filter is written with '|' separators and turned into Qt's ";;" form. Tests can replace
    // this chooser with their own answer.
    ChooseFile = [this](const QString &startFolder) {
        return FileDialogs::OpenFileName(this, QString(), startFolder,
                                            QStringLiteral("Shared libraries (*.so)|All files (*)").replace(
                                                QLatin1Char('|'), QStringLiteral(";;")));
    };
}

void TDLLDlg::Install()
{
    TUserDllDialogModel::Install([](TUserDllDialogModel &model) {
        TDLLDlg dialog(model);
        // The dialog has no parent, so it is centred on its screen's available area by hand.
        if (const QScreen *screen = dialog.screen())
            dialog.move(screen->availableGeometry().center() - dialog.rect().center());
        return dialog.exec();
    });
}

void TDLLDlg::showEvent(QShowEvent *event)
{
    // The base handler runs first; Rebind then makes each showing reflect the model's current
    // path.
    QDialog::showEvent(event);
    Rebind();
}

void TDLLDlg::Button1Click()
{
    // The start folder is derived from the local form of the stored path, but it is used only when
    // a path is stored; otherwise the chooser gets an empty start.
    const QString start = QFileInfo(WinPath::ToLocal(m_model.Path())).absolutePath();
    const QString chosen = ChooseFile ? ChooseFile(m_model.Path().isEmpty() ? QString() : start) : QString();
    // A cancelled chooser returns empty, and a name that does not exist is ignored; in both cases
    // the model is left unchanged.
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    m_model.ChooseFile(chosen);
    Rebind();
}

void TDLLDlg::Rebind()
{
    Memo1->clear();
    // The list is cleared before Bind, so no stale lines remain if binding finds nothing.
    m_model.Bind();
    Label1->setText(m_model.PathCaption());
    Memo1->setPlainText(m_model.Lines().join(QLatin1Char('\n')));
    DlgBtn->setEnabled(m_model.CanConfigure());
    // After refilling, the cursor goes back to the start so the list shows from its top.
    QTextCursor start = Memo1->textCursor();
    start.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(start);
}
