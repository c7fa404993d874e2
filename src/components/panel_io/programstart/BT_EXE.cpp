/*
 * Implements the program-start component. A falling edge on its one input calls Execute, which
 * passes action, file, parameters and window state to ProgramStarter::Current() once
 * OutsideTrust::Allows agrees. Records from version 5 on keep these fields separately, while older
 * ones hold one quoted command line that SplitOldCommandLine breaks up. A start that comes back
 * missing or failed goes to the run report, which SimStart resets.
 */
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/RunMessages.h"
#include "core/program/Publics.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "core/files/WinPath.h"

namespace {

// Parameters taken from an old command line are cut to this many characters.
constexpr int kMaxOldParameterLength = 255;

using Translator::T;

} // namespace

TBTEXE::TBTEXE()
{
    SetInputCount(1);
    SetOutputCount(0);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("EXE"));
    HasProperties = true;
    RecordVersion = kRecordVersion;
    HelpId = 18555;
}

void TBTEXE::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    writer.WriteString(File);
    writer.WriteString(Parameters);
    writer.WriteInteger(WindowState);
    writer.WriteString(Action);
}

void TBTEXE::SplitOldCommandLine(const QString &text, QString &file, QString &parameters)
{
    file = text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    if (last < 0)
        return;
    // Example: for "C:\a.exe" -x the closing quote is at index 9, so p = 10. The path is mid(1,
    // 8), and the parameters start at index 11, after the blank: -x.
    const qsizetype p = last + 1; // counting from 1
    if (p < 2) {
        // A lone quote at the start has no closing one: the path is the
        // rest, where a count of p - 2 would be negative.
        file = text.mid(1).trimmed();
        parameters.clear();
        return;
    }
    // The parameters are taken before file is assigned, because LoadFromStream passes the same
    // string as both text and file; the other order would read them from the already shortened
    // path.
    parameters = text.mid(p + 1, kMaxOldParameterLength);
    file = text.mid(1, p - 2);
}

void TBTEXE::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    QString file = reader.ReadString();
    // Older records carry no window state and no action, so the window starts maximized and the
    // parameters come out of the stored line.
    if (RecordVersion < 5) {
        WindowState = Maximized;
        SplitOldCommandLine(file, file, Parameters);
    } else {
        Parameters = reader.ReadString();
        WindowState = reader.ReadInteger();
        Action = RecordVersion >= 6 ? reader.ReadString() : QString();
    }
    File = Publics::FindDataFile(file);
    // After loading, the fields match the current layout, which is what SaveToStream writes.
    RecordVersion = kRecordVersion;
}

int TBTEXE::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Label);
    dialog->SetHelpContext(HelpId);
    const QString filter = T("Datei") + QStringLiteral(" (*.*)|*.*");
    dialog->AddFile(T("Datei") + QStringLiteral(" [*.*]"), File, QString(), filter, 300);
    dialog->AddFile(T("Parameter"), Parameters, QString(), filter, 300);
    // The list shows maximized, normal, minimized in this order.
    static constexpr int32_t kStateOfIndex[] = {Maximized, Normal, Minimized};
    // A state outside the three maps to -1, shown as no choice. On OK the state is replaced only
    // when one of the three rows was picked.
    int32_t index = WindowState == Maximized ? 0 : WindowState == Normal ? 1 : WindowState == Minimized ? 2 : -1;
    dialog->AddCombo(T("Fenster"), index, 80, {T("Maximiert"), T("Normal"), T("Minimiert")});
    dialog->AddEditCombo(T("Aktion"), Action, 80,
                         {QStringLiteral("OPEN"), QStringLiteral("PRINT"), QStringLiteral("EXPLORE")});
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    if (result == PropertyDialog::mrOK && index >= 0 && index < 3)
        WindowState = kStateOfIndex[index];
    return result;
}

QString TBTEXE::GetHint() const
{
    QString hint = TLogicComponent::GetHint();
    const QString name = WinPath::FilePart(File);
    if (!name.isEmpty())
        hint += QLatin1Char('\r') + name;
    return hint;
}

void TBTEXE::Calculate()
{
    const bool input = ReadInputBit(0);
    // Falling edge: HIGH in the previous step, LOW in this one.
    if (m_lastInput && !input)
        Execute();
    m_lastInput = input;
}

void TBTEXE::SimStart()
{
    m_lastInput = false;
    m_report.Reset();
}

void TBTEXE::Execute()
{
    // A window state outside 0..2, or a project that OutsideTrust does not allow, starts nothing
    // and reports nothing.
    if (WindowState < Normal || WindowState > Maximized || !OutsideTrust::Allows(*this))
        return;
    const ProgramStarter::Result result =
        ProgramStarter::Current().Start({Action, File, Parameters, WindowState});
    // UnknownVerb gives no message; only Missing and Failed do.
    if (result == ProgramStarter::Result::Missing || result == ProgramStarter::Result::Failed) {
        m_report.Once(Designator() + QStringLiteral(": ") +
                              Sprachen::Pick(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden."),
                                             QStringLiteral("The program \"%1\" could not be started."),
                                             QStringLiteral("Le programme \"%1\" n'a pas pu être lancé."))
                                  .arg(File));
    }
}

void TBTEXE::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("|E")});
}

QString TBTEXE::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Programm starten"), QStringLiteral("Execute"), QStringLiteral("Exécuter"));
}

QString TBTEXE::OutsideDescription() const
{
    QString target = File.trimmed();
    if (!target.isEmpty()) {
        // A verb other than the default one prints or browses the file
        // rather than starting it: the line says so.
        const QString verb = Action.trimmed().toUpper();
        // Example: action print with file C:\a.txt and parameters /x gives PRINT C:\a.txt /x,
        // while OPEN or an empty action leaves the file as it is. With no file the target stays
        // empty, and the parameters are not added.
        if (!verb.isEmpty() && verb != QLatin1String("OPEN"))
            target = verb + QLatin1Char(' ') + target;
        if (!Parameters.isEmpty())
            target += QLatin1Char(' ') + Parameters;
    }
    return DescribedAs(Designator(), target, Target::Program);
}

void TBTEXE::DrawSymbol(QPainter &canvas)
{
    SymbolText(canvas, 40, -10, -34, QStringLiteral("X"));
}
