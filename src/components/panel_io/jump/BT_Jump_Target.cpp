/*
 * Gives the receiving end of a jump its setup, dialog and run behaviour. SimStart binds it once
 * per run to a jump on the sheet with the same label, and Calculate then copies that jump's text
 * to output 0. The dialog and the binding both get the sheet's jumps from SheetJumps.
 */
#include "components/panel_io/jump/BT_Jump_Target.h"
#include "components/panel_io/jump/BT_Jump.h"
#include "core/sheet/Platine.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"

TBTJumpTarget::TBTJumpTarget()
{
    SetInputCount(0);
    SetOutputCount(1);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("JMPT"));
    HasProperties = true;
    HelpId = 18532;
}

void TBTJumpTarget::AfterConstruction()
{
    TJumpShape::AfterConstruction();
    Label = QStringLiteral("?");
}

int TBTJumpTarget::EditProperties()
{
    QStringList labels;
    int32_t chosen = -1;
    for (const TBTJump *jump : SheetJumps()) {
        // chosen becomes the position of the first jump whose label matches, or -1 when none does;
        // later duplicates still go into the list.
        if (chosen < 0 && jump->Label == Label)
            chosen = int32_t(labels.size());
        labels.append(jump->Label);
    }
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    dialog->AddCombo(Translator::Translate(QStringLiteral("Sprung")), chosen, 100, labels);
    const int result = dialog->ShowModal();
    if (result == PropertyDialog::mrOK)
        Label = chosen >= 0 && chosen < labels.size() ? labels[chosen] : QStringLiteral("?");
    return result;
}

void TBTJumpTarget::Calculate()
{
    // If no jump matched at start, this step writes nothing.
    if (m_jump)
        WriteOutputText(0, m_jump->Text());
}

void TBTJumpTarget::SimStart()
{
    m_jump = nullptr;
    // There is no break, so the last matching jump wins. A label changed during a run takes effect
    // only at the next start.
    for (TBTJump *jump : SheetJumps())
        if (jump->Label == Label)
            m_jump = jump;
}

void TBTJumpTarget::NameOutputPins()
{
    if (OutputCount > 0)
        Output(0).SetName(QStringLiteral("$"));
}

QString TBTJumpTarget::BiboName() const
{
    return JumpCaption() + QStringLiteral(" (") + Translator::Translate(QStringLiteral("Ziel")) +
           QLatin1Char(')');
}

std::vector<TBTJump *> TBTJumpTarget::SheetJumps() const
{
    std::vector<TBTJump *> jumps;
    if (!Sheet)
        return jumps;
    // The sheet's jump list is refreshed before it is read, so jumps added since the last call are
    // included.
    Sheet->CollectJumps();
    for (TIOBauteil *c : Sheet->Jumps)
        if (auto *jump = dynamic_cast<TBTJump *>(c))
            jumps.push_back(jump);
    return jumps;
}

void TBTJumpTarget::DrawPinStubs(QPainter &canvas)
{
    for (const auto &pin : Outputs)
        DrawStubLine(canvas, *pin, false);
}
