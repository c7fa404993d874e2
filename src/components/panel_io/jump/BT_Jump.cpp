/*
 * Implements the sending jump point: one input with an empty name, no outputs and no panel
 * element. Its dialog edits only the label, capped at kMaxLabelLength characters. Every Calculate
 * stores the input's text for Text() to hand on.
 */
#include "components/panel_io/jump/BT_Jump.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"

TBTJump::TBTJump()
{
    SetInputCount(1);
    SetOutputCount(0);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("JMP"));
    HasProperties = true;
    HelpId = 18532;
}

int TBTJump::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(JumpCaption());
    dialog->SetHelpContext(HelpId);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Name")), Label, 80, kMaxLabelLength);
    return dialog->ShowModal();
}

void TBTJump::Calculate()
{
    m_text = ReadInputText(0);
}

void TBTJump::NameInputPins()
{
    if (InputCount > 0)
        Input(0).SetName(QString());
}

QString TBTJump::BiboName() const
{
    return JumpCaption();
}

void TBTJump::DrawPinStubs(QPainter &canvas)
{
    // Only input stubs are drawn, because the block has no outputs.
    for (const auto &pin : Inputs)
        DrawStubLine(canvas, *pin, true);
}
