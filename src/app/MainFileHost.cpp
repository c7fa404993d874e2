#include "app/MainFileHost.h"
#include "app/Bibo.h"
#include "app/Main.h"
#include "app/OwnMessages.h"
#include "app/PlatineView.h"
#include "components/panel_io/trust/OutsideTrust.h"
#include "core/model/Makro.h"
#include "core/files/SaveNotes.h"
#include "core/program/MainState.h"
#include "core/program/Publics.h"
#include "core/program/Release.h"
#include "core/sheet/Platine.h"
#include "core/simulation/SimulationControl.h"
#include "core/text/Sprachen.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/Frontpl.h"
#include "props/FileDialogs.h"
#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabBar>
#include <functional>
#include <unordered_map>

namespace {

// Texts in the messages use CR as line break, as the window system's boxes did.
QString Lines(const QString &text)
{
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString RunDialog(QWidget *parent, const ProjectFileHost::FileDialog &d, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, d.title, d.initialFolder);
    FileDialogs::Prepare(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = MainFileHost::QtFilters(d.filter);
    dialog.setNameFilters(filters);
    if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[d.filterIndex - 1]);
    dialog.setDefaultSuffix(d.defaultExtension);
    if (!d.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QStringList MainFileHost::QtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return filters;
}

ProjectFileHost::Answer MainFileHost::AskYesNoCancel(const QString &caption, const QString &text)
{
    switch (QMessageBox::question(&m_form, caption, Lines(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

// The one rule says how: the close of a program that ends saves what it
// keeps without a user, and a run's start (its backup) must not wait for
// one.
void MainFileHost::ShowInformation(const QString &caption, const QString &text)
{
    m_form.Messages().TellCommandBox(QMessageBox::Information, caption, Lines(text));
}

// As every save's note: it never holds a run's start (the backup a start
// saves), nor opens while the program ends.
void MainFileHost::ShowNote(const QString &, const QString &text)
{
    SaveNotes::Tell(Lines(text));
}

void MainFileHost::ShowError(const QString &caption, const QString &text)
{
    m_form.Messages().TellCommandBox(QMessageBox::Critical, caption, Lines(text));
}

QString MainFileHost::ChooseSaveFileName(const FileDialog &dialog)
{
    return RunDialog(&m_form, dialog, QFileDialog::AcceptSave);
}

QString MainFileHost::ChooseOpenFileName(const FileDialog &dialog)
{
    return RunDialog(&m_form, dialog, QFileDialog::AcceptOpen);
}

void MainFileHost::SetCaption(const QString &caption) { m_form.setWindowTitle(caption); }

void MainFileHost::SetBusyCursor(bool busy) { m_form.SetBusyCursor(busy); }

void MainFileHost::ShowRecentFiles(const QStringList &captions)
{
    for (int i = 0; i < 4 && i < captions.size(); ++i)
        m_form.Act.History[i]->setText(captions[i]);
}

void MainFileHost::MacroFolderChanged(const QString &folder)
{
    m_form.MacroFolder = folder;
    // The library panel's macros start there too; shown, they are read anew.
    if (TBiboPanel *bibo = m_form.BiboPanel) {
        if (bibo->CurrentGroup() < 0)
            bibo->ShowMacros(folder);
        else
            bibo->SetMacroFolder(folder);
    }
}

QString MainFileHost::CurrentSheetCaption() const { return m_form.TabSet->tabText(m_form.TabSet->currentIndex()); }

void MainFileHost::BeginWriting()
{
    m_form.PanelBeforeWriting();
}

void MainFileHost::ShownWindowRecord(TFrontPanelWindowRecord &record) const
{
    if (const TFrontplatte *panel = m_form.FrontPanel())
        record = panel->Record();
}

bool MainFileHost::PanelHoldsElements() const
{
    const TFrontplatte *panel = m_form.FrontPanel();
    return panel && !panel->MainDesign()->Elements().empty();
}

QByteArray MainFileHost::PanelWorkBytes() const
{
    const TFrontplatte *panel = m_form.FrontPanel();
    return panel ? panel->MainDesign()->DecorationBytes(Release::WriteVersion()) : QByteArray();
}

QByteArray MainFileHost::ZOrdersAsSaved(const QByteArray &bytes, const ZOrderReads::Noted &read) const
{
    const TFrontplatte *panel = m_form.FrontPanel();
    if (!panel)
        return bytes;
    return ZOrderReads::Renumbered(bytes, FrontPanelLink::SavedZOrders(*panel->MainDesign(), *m_form.RootSheet, read));
}

void MainFileHost::ReadAside(const QByteArray &bytes, bool standAloneContainer)
{
    FrontPanelLink::ReadWholeProject(bytes, standAloneContainer);
}

void MainFileHost::BeginReading()
{
    // Tabs of the old project's macros go with it.
    m_form.ShowSheet(0);
    m_form.PlatineScrollbox->hide();
}

void MainFileHost::EndReading()
{
    m_form.PlatineScrollbox->show();
    m_form.PlatineScrollbox->FollowSheetView();
    m_form.BindMacros(m_form.RootSheet);
    m_form.PanelAfterReading();
    // In the editor the project's front panel comes up with it, in front.
    if (!MainState::StandAloneMode && m_form.Hooks.ShowFrontPanel) {
        m_form.Hooks.ShowFrontPanel();
        m_form.RefreshPanelPage();
    }
    m_form.UpdateEditButtons();
    // A project is outside input: its programs, libraries and senders act
    // only once its folder is trusted.
    OutsideTrust::ReviewProject(*m_form.RootSheet, Publics::ProjectFolder());
}

void MainFileHost::ProjectEmptied()
{
    OutsideTrust::Reset();
    m_form.PanelProjectEmptied();
    m_form.PlatineScrollbox->FollowSheetView();
    m_form.Act.Save->setEnabled(m_form.CurrentSheet == m_form.RootSheet);
    m_form.UpdateEditButtons();
}
