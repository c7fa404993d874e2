/*
 * Sends a message to a partner program each time the single input changes. Its only setting is the
 * function number: it is stored after the base record, picked in the dialog from FunctionTexts
 * (list position equals number), and shown in the hint. SimStart resets the last sent value to a
 * sentinel, so the first value of a run counts as a change.
 */
#include "components/panel_io/messages/Bt_sendmessage.h"
#include "core/text/Numbers.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Translator.h"
#include "core/stream/ValueStream.h"
#include "platform/PartnerMessages.h"
#include <QPainter>

namespace {

const QString kPartnerClass = QStringLiteral("TSirvanode");

} // namespace

TBtSendMessage::TBtSendMessage()
{
    SetInputCount(1);
    SetOutputCount(0);
    FrontClassName.clear();
    SetPraefix(QStringLiteral("SN"));
    HasProperties = true;
    HelpId = 18565;
}

void TBtSendMessage::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    // Written after the base record and read back at the same point in LoadFromStream. Changing
    // the order in only one of the two would misread the stream.
    writer.WriteRawI16(FunctionNumber);
}

void TBtSendMessage::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    FunctionNumber = reader.ReadRawI16();
}

QStringList TBtSendMessage::FunctionTexts()
{
    const QString L = Translator::Translate(QStringLiteral("Links"));
    const QString R = Translator::Translate(QStringLiteral("Rechts"));
    const QString f = QStringLiteral("Freq. ");
    const QString v = QStringLiteral("Vol. ");
    // There are 54 entries and each one's index is its function number, so the default 33 appears
    // as "33 - Power On/Off".
    const QStringList texts = {
        f + L + " +", f + L + " -", f + R + " +", f + R + " -", f + L + " +1Hz", f + L + " -1Hz", f + R + " +1Hz",
        f + R + " -1Hz", f + L + "=" + R, v + L + " +", v + L + " -", v + R + " +", v + R + " -",
        v + L + " +0,1%", v + L + " -0,1%", v + R + " +0,1%", v + R + " -0,1%", v + L + "=" + R, L + "  0dB",
        L + " -3dB", L + " -6dB", L + " -10dB", L + " -20dB", L + " -30dB", "Mute " + L, R + "  0dB", R + " -3dB",
        R + " -6dB", R + " -10dB", R + " -20dB", R + " -30dB", "Mute " + R, "dB " + L + "=" + R,
        QStringLiteral("Power On/Off"), QStringLiteral("Mod. Start"), QStringLiteral("Mod. Stop"),
        QStringLiteral("Mod. Loop"), QStringLiteral("Mod. FM"), QStringLiteral("Mod. AM"),
        QStringLiteral("Mod. Noise"), f + L, f + R, v + L, v + R, "Phase " + L + "/" + R, QStringLiteral("LFO Mode"),
        QStringLiteral("LFO Duration"), QStringLiteral("Mod. Freq. Max."), QStringLiteral("Mod. Freq. Min."),
        QStringLiteral("Mod. AM %"), "Freq. Mode " + L, "Freq. Mode " + R, "Wave " + L, "Wave " + R};
    QStringList items;
    for (int i = 0; i < texts.size(); ++i)
        items.append(QString::number(i) + QStringLiteral(" - ") + texts[i]);
    return items;
}

int TBtSendMessage::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(Label);
    dialog->SetHelpContext(HelpId);
    // The dialog edits a copy, so FunctionNumber changes only on OK.
    int32_t function = FunctionNumber;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Funktion")) + QStringLiteral(" [wparam]"), function, 160,
                     FunctionTexts());
    AddOptionRows(*dialog);
    const int result = dialog->ShowModal();
    // An index outside 0..53, such as -1 for no selection, keeps the old number.
    if (result == PropertyDialog::mrOK && function >= 0 && function < kFunctionCount)
        FunctionNumber = int16_t(function);
    return result;
}

QString TBtSendMessage::GetHint() const
{
    return TLogicComponent::GetHint() + QStringLiteral("\rMSG = ") + QString::number(FunctionNumber);
}

void TBtSendMessage::SimStart()
{
    m_last = kNothingSent;
}

void TBtSendMessage::Calculate()
{
    const Extended v = ReadInputValue(0);
    // A steady input sends one message. Because the start value is -30000, an input of exactly
    // -30000 sends nothing at first.
    if (v == m_last)
        return;
    // Only values strictly between -65535 and 65535 are sent. m_last is updated anyway, so an
    // out-of-range value is not retried while it stays the same.
    if (v > -65535.0L && v < 65535.0L)
        PartnerMessages::Send(kPartnerClass, PartnerMessages::kWmUser, FunctionNumber, Num::RoundToInt(v));
    m_last = v;
}

void TBtSendMessage::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E")});
}

QString TBtSendMessage::BiboName() const
{
    return QStringLiteral("Sirvanode 2.0\rmessage");
}

void TBtSendMessage::DrawSymbol(QPainter &canvas)
{
    const QPoint m = BodyCentre();
    const int xm = m.x();
    const int ym = m.y();
    QPen pen = canvas.pen();
    pen.setWidth(2);
    canvas.setPen(pen);
    canvas.drawRect(xm - 10, ym - 24, 10, 20);
    const QPoint cone[] = {{xm, ym - 24}, {xm + 10, ym - 34}, {xm + 10, ym + 6}, {xm, ym - 4}};
    canvas.drawPolygon(cone, 4);
}
