// The main window's side of the front panel: the window and its link to the
// sheets, the panel commands, components' elements and the panel's part of
// a run and of the project files.
#include "app/Main.h"
#include "core/model/Iobt.h"
#include "core/program/MainState.h"
#include "core/model/Makro.h"
#include "core/sheet/Platine.h"
#include "core/project/ProjectFiles.h"
#include "core/simulation/SimulationControl.h"
#include "core/builder/StandAloneBuilder.h"
#include "core/files/WinPath.h"
#include "core/widgets/WindowPlacement.h"
#include <QFileInfo>
#include "frontpanel/PanelGlobals.h"
#include "frontpanel/widgets/FP_Designer.h"
#include "frontpanel/widgets/FP_ElementClasses.h"
#include "frontpanel/widgets/IndicatorClasses.h"
#include "frontpanel/widgets/FrontPanelLink.h"
#include "frontpanel/widgets/Frontpl.h"
#include "frontpanel/widgets/media/FP_MediaPlayer.h"
#include "components/panel_io/textinfo/ProgramInfo.h"
#include "props/WindowFrame.h"
#include <QAction>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <QMenu>
#include <QToolButton>

namespace {

// What the text information component reads of the panel: its caption and
// the page it shows.
class PanelProgramInfo final : public ProgramInfo {
public:
    explicit PanelProgramInfo(const TFrontplatte &panel) : m_panel(panel) {}
    QString PanelCaption() const override { return m_panel.windowTitle(); }
    int ActivePanelPage() const override
    {
        return m_panel.TabControl1 ? std::max(0, m_panel.TabControl1->currentIndex()) : 0;
    }

private:
    const TFrontplatte &m_panel;
};

} // namespace

void TForm1::CreateFrontPanel()
{
    static const bool registered = [] {
        RegisterFrontPanelElementClasses();
        RegisterIndicatorElementClasses();
        InstallQtMediaBackend();
        return true;
    }();
    (void)registered;
    m_frontPanel = std::make_unique<TFrontplatte>();
    m_frontPanel->ProgramFolder = ProgramFolder;
    m_panelLink = std::make_unique<FrontPanelLink>(*m_frontPanel);
    m_programInfo = std::make_unique<PanelProgramInfo>(*m_frontPanel);
    ProgramInfo::Install(m_programInfo.get());
    connect(this, &TForm1::Closed, this, [] { ProgramInfo::Install(nullptr); });
    m_panelLink->Install(*RootSheet);

    TFrontplatte &fp = *m_frontPanel;
    fp.OnStopRequest = [this] { m_simulation->PanelStopRequest(); };
    fp.OnStartRequest = [this] { m_simulation->PanelStartRequest(); };
    // The main window's Save, as its Ctrl+S would (offered while the main
    // sheet is shown).
    fp.OnSaveRequest = [this] {
        if (Act.Save->isEnabled())
            Act.Save->trigger();
    };
    fp.OnConfigureHardware = [this] { m_simulation->ConfigureHardwareBracket(); };
    fp.OnConfigureApplication = [this] { m_simulation->ConfigureApplicationBracket(); };
    if (MainState::StandAloneMode)
        fp.OnStandaloneClose = [this] { m_simulation->StandAloneClose(); };
    fp.ProjectFileName = [this] { return m_files->ProjectFileName(); };
    fp.MainDesign()->OnChanged = [] {};

    // The panel's commands of the main window reach it through its hooks.
    Hooks.ShowFrontPanel = [this] {
        // A minimised window comes back as it was before (normal or maximised).
        if (m_frontPanel->isMinimized())
            m_frontPanel->setWindowState(m_frontPanel->windowState() & ~Qt::WindowMinimized);
        m_frontPanel->show();
        m_frontPanel->raise();
        m_frontPanel->activateWindow();
    };
    Hooks.PanelProperties = [this] {
        Hooks.ShowFrontPanel();
        m_frontPanel->SetupBtnClick();
    };
    const auto editing = [this] { return !m_simulation->SimulationRunning() && !MainState::StandAloneMode; };
    // The page commands show the window in front, where the user sees
    // what they did.
    Hooks.AddPanelPage = [this, editing] {
        if (!editing())
            return;
        Hooks.ShowFrontPanel();
        m_frontPanel->NeueFrontplatte1Click();
    };
    Hooks.DeletePanelPage = [this, editing] {
        if (!editing())
            return;
        Hooks.ShowFrontPanel();
        m_frontPanel->Lschen1Click();
    };
    Hooks.CopyPanel = [this] { m_frontPanel->CopyBtnClick(); };
    Hooks.PrintPanel = [this] { m_frontPanel->PrintBtnClick(); };
    Hooks.PanelShowsMainDesign = [editing] { return editing(); };
    Hooks.PanelPageCount = [this] { return m_frontPanel->TabCount(); };
    // A macro's sheet brings its page onto the panel, the root sheet the main page.
    Hooks.SheetShown = [this](TPlatine &) { ShowPanelCurrentPage(); };
    EnableWindowCommands();
}

void TForm1::ApplyPanelOptions()
{
    TFrontplatte &fp = *m_frontPanel;
    const bool known = Options.FPGrid == 4 || Options.FPGrid == 8 || Options.FPGrid == 16 || Options.FPGrid == 32;
    // The spacing's button down; another stored size leaves every spacing
    // button up and releases snapping.
    fp.SetGrid(Options.FPGrid);
    fp.SetSnapping(known);
    fp.SetGridColor(TColor(Options.FPGridColor));
    fp.SetGridVisible(Options.FPGridVisible);
    fp.SetNormalBounds(Options.FPBounds);
    if (Options.FPMax)
        fp.setWindowState(Qt::WindowMaximized);
}

void TForm1::TakePanelOptions()
{
    if (!m_frontPanel)
        return;
    Options.FPGrid = PanelGlobals::GridSize;
    Options.FPGridVisible = PanelGlobals::GridVisible;
    Options.FPGridColor = int(PanelGlobals::GridColor);
    // Where the window is now is where the next session opens it; a
    // maximised window keeps the bounds it returns to (those it had, when
    // the window system tells none of its own).
    Options.FPMax = m_frontPanel->isMaximized();
    if (!Options.FPMax) {
        Options.FPBounds = m_frontPanel->geometry();
    } else if (const QRect normal = m_frontPanel->normalGeometry();
               normal.isValid() && normal != m_frontPanel->geometry()) {
        Options.FPBounds = normal;
    }
}

// --- Components and macros --------------------------------------------------------------

void TForm1::PanelComponentAdded(TPlatine *sheet, TIOBauteil *component)
{
    if (!sheet || !component)
        return;
    if (m_panelLink->EnsureElement(*sheet, *component))
        m_frontPanel->CheckeFrontplattenNummern();
}

void TForm1::PanelComponentRemoved(TIOBauteil *component)
{
    if (component)
        m_panelLink->ComponentRemoved(*component);
}

void TForm1::PanelMacroAdded(TMakro *macro, TPlatine *sheet)
{
    if (macro && sheet && macro->InnerSheet())
        m_panelLink->MacroRead(*macro, *sheet);
}

// --- Project files -------------------------------------------------------------------------

void TForm1::PanelBeforeWriting()
{
    m_panelLink->SyncMacroRecords(*RootSheet);
    m_files->Panel.Window = m_frontPanel->Record();
}

void TForm1::PanelAfterReading()
{
    // The window goes once, straight to where it ends up: the stored
    // bounds, the bars' width and the place beside the circuit are only
    // worked out on the way.
    const TFrontplatte::HeldBounds held(*m_frontPanel);
    m_frontPanel->ApplyRecord(m_files->Panel.Window);
    m_frontPanel->MainDesign()->RestoreZOrder();
    m_frontPanel->CheckeFrontplattenNummern();
    // The size and place stored with the project were chosen on another
    // desktop, or before the circuit grew: in the editor the panel opens
    // with its bars whole, beside the circuit rather than over it.
    if (!MainState::StandAloneMode) {
        m_frontPanel->ShowBarsWhole();
        PlacePanelClearOfSheet(PanelRoom::FitSheetBeside);
    }
}

QList<QRect> TForm1::CircuitOnDesktop() const
{
    const QWidget &view = *PlatineScrollbox->viewport();
    const QPoint origin = view.mapToGlobal(QPoint(0, 0));
    QList<QRect> circuit;
    for (const auto &object : CurrentSheet->Objects())
        if (const QRect r = CurrentSheet->DeviceBounds(*object).intersected(view.rect()); !r.isEmpty())
            circuit.append(r.translated(origin));
    return circuit;
}

void TForm1::PlacePanelClearOfSheet(PanelRoom room)
{
    TFrontplatte &fp = *m_frontPanel;
    if (MainState::StandAloneMode || !isVisible() || isMinimized() || fp.windowState() != Qt::WindowNoState ||
        (fp.windowFlags() & Qt::FramelessWindowHint))
        return;
    const QWidget &view = *PlatineScrollbox->viewport();
    const QRect shown(view.mapToGlobal(QPoint(0, 0)), view.size());
    QList<QRect> circuit = CircuitOnDesktop();
    // The rest of the main window: menus, tool bars, library, status line.
    const QRect frame = WindowFrame::Of(*this);
    QList<QRect> bars;
    bars << QRect(QPoint(frame.left(), frame.top()), QPoint(frame.right(), shown.top() - 1))
         << QRect(QPoint(frame.left(), shown.bottom() + 1), QPoint(frame.right(), frame.bottom()))
         << QRect(QPoint(frame.left(), shown.top()), QPoint(shown.left() - 1, shown.bottom()))
         << QRect(QPoint(shown.right() + 1, shown.top()), QPoint(frame.right(), shown.bottom()));
    QRect placed = WindowPlacement::LeastHiding(fp, fp.WindowBounds(), circuit, bars);
    if (room == PanelRoom::FitSheetBeside && WindowPlacement::Hides(fp, placed, circuit)) {
        // No place on the screen is free of the circuit just fitted to the
        // whole view: it is fitted again beside the panel, which then lies
        // inside the view along one of its edges, or, where the view is too
        // small for both (a window not maximised), reaches out across that
        // edge over as little of the window's bars as it can.
        QRect circuitBounds;
        for (const QRect &r : circuit)
            circuitBounds |= r;
        const double zoom = CurrentSheet->Zoom();
        const QPoint scrolled(CurrentSheet->ViewX, CurrentSheet->ViewY);
        bool roomFound = false;
        const QList<WindowFit::Room> rooms =
            WindowPlacement::RoomsBeside(fp, placed, shown, circuitBounds, TPlatine::kFitMargin) +
            WindowPlacement::RoomsReachingOut(fp, placed, shown, circuitBounds, bars, TPlatine::kFitMargin);
        for (const WindowFit::Room &beside : rooms) {
            CurrentSheet->FitObjectsInto(beside.content.translated(-shown.topLeft()));
            // Where the sheet could not scroll far enough, the next side.
            if (!WindowPlacement::Hides(fp, beside.client, CircuitOnDesktop())) {
                placed = beside.client;
                roomFound = true;
                break;
            }
        }
        if (!roomFound) {
            CurrentSheet->SetZoom(zoom);
            CurrentSheet->SetView(scrolled.x(), scrolled.y());
            emit CurrentSheet->OnChange();
            CurrentSheet->Repaint();
        }
    }
    fp.MoveTo(placed.topLeft());
}

void TForm1::PanelProjectEmptied()
{
    m_frontPanel->MainDesign()->DeleteDecorations();
    // A new project leaves the window where it is, not at the place the
    // project before it (or none) had stored.
    TFrontPanelWindowRecord &window = m_files->Panel.Window;
    const QRect bounds = m_frontPanel->ShownBounds();
    window.Left = bounds.left();
    window.Top = bounds.top();
    window.Width = bounds.width();
    window.Height = bounds.height();
    m_frontPanel->ApplyRecord(window);
    m_frontPanel->ShowDesign(m_frontPanel->MainDesign());
}

// --- The panel's part of a run --------------------------------------------------------------

bool TForm1::PanelRemembersSettings() const { return m_frontPanel->Record().AutoSave; }

void TForm1::PreparePanelPage() { m_frontPanel->ShowDesign(m_frontPanel->MainDesign()); }

void TForm1::SetPanelRunMode(bool running)
{
    m_frontPanel->SetRunMode(running);
}

void TForm1::ShowFrontPanel()
{
    // A shown panel comes up over the editor; the keyboard stays where it is.
    if (m_frontPanel->isVisible()) {
        m_frontPanel->raise();
        return;
    }
    // In the editor the window that started the run keeps the keyboard
    // (its Esc stops the run); the panel takes it when clicked.
    const bool keep = !MainState::StandAloneMode && isActiveWindow();
    // It comes up beside the circuit, as an opened project's does; the
    // user's view of the sheet stays as it is.
    PlacePanelClearOfSheet(PanelRoom::KeepSheet);
    m_frontPanel->setAttribute(Qt::WA_ShowWithoutActivating, keep);
    m_frontPanel->show();
    m_frontPanel->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (keep)
        activateWindow();
}

void TForm1::BringPanelToFront()
{
    if (m_frontPanel->isVisible())
        m_frontPanel->raise();
}

void TForm1::ShowPanelCurrentPage()
{
    auto *macro = dynamic_cast<TMakro *>(CurrentSheet ? CurrentSheet->OwnerMacro : nullptr);
    m_frontPanel->ShowDesign(macro && macro->PanelPart ? macro->PanelPart : m_frontPanel->MainDesign());
}

void TForm1::RefreshPanelPage() { m_frontPanel->ShownDesign()->RefreshTransparent(); }

void TForm1::LoadElementStates(const QString &file) { m_frontPanel->LoadDefaultSettings(file); }

bool TForm1::SaveElementStates(const QString &file, QString *error)
{
    return m_frontPanel->SaveDefaultSettings(file, error);
}

void TForm1::SetElementsToStartState() { m_frontPanel->MainDesign()->SetStartState(); }

// --- Stand-alone builder ---------------------------------------------------------------------

QStringList TForm1::PanelNamedFiles() const
{
    QStringList files;
    const std::function<void(const TDesign &)> walk = [&](const TDesign &design) {
        for (const TFP_Element *element : design.Elements()) {
            files += element->NamedFiles();
            if (const auto *page = dynamic_cast<const TDesign *>(element))
                walk(*page);
        }
    };
    if (m_frontPanel && m_frontPanel->MainDesign())
        walk(*m_frontPanel->MainDesign());
    return files;
}

void TForm1::BuildPanelFiles(TStandAloneBuilder &builder, const QString &folder)
{
    TFrontplatte &fp = *m_frontPanel;
    const TFrontPanelWindowRecord options = fp.Record();
    if (options.AutoSave) {
        // The program starts with the element values of this moment.
        const QString stateFile =
            TSimulationControl::ElementStateFileName(WinPath::Join(folder, QStringLiteral("comp.mod")), folder);
        const bool running = fp.Running();
        fp.SetRunMode(true);
        QString note;
        fp.SaveDefaultSettings(stateFile, nullptr, &note);
        fp.SetRunMode(running);
        builder.AddNote(note);
    }
    for (const QString &named : {options.HelpFile, options.IconFile}) {
        if (named.isEmpty())
            continue;
        const QString source = WinPath::ToLocal(named);
        if (QFileInfo(source).isFile())
            builder.CopyFileLogged(source, WinPath::Join(folder, QFileInfo(source).fileName()));
    }
}
