/*
 * A macro pin has one input and no outputs and uses the prefix "Pin". It is drawn as the base
 * symbol with its label centred in the body. The label is stored after the inherited record, and
 * every way in (dialog, stream, setter) cuts it to 5 characters.
 */
#include "core/model/Bt_pin.h"
#include "core/paint/CanvasText.h"
#include "core/paint/Colors.h"
#include "core/paint/Fonts.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include <QPainter>

TBTPin::TBTPin()
{
    SetInputCount(1);
    SetOutputCount(0);
    NameInputPins();
    FrontClassName.clear();
    SetPraefix(QStringLiteral("Pin"));
    HasProperties = true;
    HelpId = 18520;
}

QString TBTPin::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Pin (Makros)"), QStringLiteral("Macro pin"),
                          QStringLiteral("Broche macro"));
}

void TBTPin::NameInputPins()
{
    // Every input gets an empty name.
    for (auto &pin : Inputs)
        pin->SetName(QString());
}

void TBTPin::Draw(QPainter &canvas)
{
    TGrundBT::Draw(canvas);
    canvas.save();
    canvas.setFont(Fonts::WinFont(QStringLiteral("ARIAL"), 26));
    canvas.setPen(Ink(Selected ? QColor(255, 0, 0) : Colors::ToQColor(SymbolColor)));
    canvas.setBackgroundMode(Qt::TransparentMode);
    const int w = CanvasText::Width(canvas, PinLabel);
    // The label is centred across the body and drawn 24 units above the body's middle; for a body
    // from 0 to 100 and a label 30 wide it starts at x = 35.
    CanvasText::Out(canvas, Body.Left + (Body.Width() - w) / 2, (Body.Top + Body.Bottom) / 2 - 24, PinLabel);
    canvas.restore();
}

QString TBTPin::GetHint() const
{
    QString hint = TIOBauteil::GetHint();
    if (!PinLabel.isEmpty())
        hint += QLatin1Char('\r') + PinLabel;
    return hint;
}

int TBTPin::EditProperties()
{
    QString label = PinLabel;
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    dialog->AddEdit(Translator::Translate(QStringLiteral("Bezeichnung")), label, 64, kMaxPinLabelLength);
    const int result = dialog->ShowModal();
    // Passing through SetPinLabel cuts the label and fires OnLabelChanged; this runs whatever the
    // modal result.
    SetPinLabel(label);
    return result;
}

void TBTPin::SaveToStream(ValueWriter &writer) const
{
    TIOBauteil::SaveToStream(writer);
    writer.WriteString(PinLabel);
}

void TBTPin::LoadFromStream(ValueReader &reader, int version)
{
    TIOBauteil::LoadFromStream(reader, version);
    // The label is assigned directly here, so loading does not fire OnLabelChanged.
    PinLabel = reader.ReadString().left(kMaxPinLabelLength);
}

void TBTPin::SetPinLabel(const QString &label)
{
    PinLabel = label.left(kMaxPinLabelLength);
    // The callback may be unbound. When bound it fires on every call, even if the label did not
    // change.
    if (OnLabelChanged)
        OnLabelChanged(this);
}
