/*
 * Implements the table recorder, whose inputs are the channels followed by the |Add and /RST
 * controls, while the table face on the front panel holds the rows. Calculate watches the two
 * control inputs on each step. A falling edge of |Add, or the face's own add-row request set up in
 * SimStart, calls AddRow, which formats each channel with the face's column format and stamps the
 * row with the local time and date. The channel count lives in the face when there is one, and is
 * otherwise read back from the input count.
 */
#include "recorders/BT_Tabelle.h"
#include "recorders/TableText.h"
#include "core/model/PropertyDialog.h"
#include "core/text/Format.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "frontpanel/ElementFace.h"
#include "recorders/RecorderFaces.h"
#include "recorders/RecorderSigns.h"
#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <algorithm>

TBTTabelle::TBTTabelle()
{
    // Three inputs: one channel plus the two control inputs.
    SetInputCount(3);
    SetOutputCount(0);
    FrontClassName = QStringLiteral("TTabelle");
    SetPraefix(QStringLiteral("TAB"));
    HelpId = 18060;
    // Its dialog chooses the channel count.
    HasProperties = true;
}

QString TBTTabelle::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Tabelle"), QStringLiteral("Table"), QStringLiteral("Table"));
}

int TBTTabelle::Channels() const
{
    if (auto *f = ElementFaces::Of<TableFace>(FrontElement))
        return f->Kanal();
    // Without a face the count follows the inputs less the two controls, never below one; for
    // example, five inputs give three channels.
    return std::max(1, InputCount - 2);
}

void TBTTabelle::NameInputPins()
{
    const int n = InputCount;
    // For five inputs the names are E1, E2 and E3, then |Add and /RST on the last two.
    for (int i = 0; i < n - 2; ++i)
        Input(i).SetName(QStringLiteral("E") + QString::number(i + 1));
    if (n >= 2) {
        Input(n - 2).SetName(QStringLiteral("|Add"));
        Input(n - 1).SetName(QStringLiteral("/RST"));
    }
}

int TBTTabelle::EditProperties()
{
    auto dialog = PropertyDialog::Create();
    dialog->SetCaption(BiboName());
    dialog->SetHelpContext(HelpId);
    QStringList items;
    for (int i = 1; i <= 16; ++i)
        items.append(QString::number(i));
    // The combo works with a zero-based index into 1..16; for example, four channels select index
    // 3.
    int32_t index = std::clamp(Channels(), 1, 16) - 1;
    dialog->AddCombo(Translator::Translate(QStringLiteral("Kanäle")), index, 64, items);
    const int result = dialog->ShowModal();
    // The index comes back clamped to 0..15 and becomes the channel count again; four channels
    // make six inputs.
    SetChannels(std::clamp(int(index), 0, 15) + 1);
    return result;
}

void TBTTabelle::SetChannels(int channels)
{
    if (auto *f = ElementFaces::Of<TableFace>(FrontElement))
        f->SetKanal(channels);
    SetInputCount(channels + 2);
}

void TBTTabelle::Calculate()
{
    const int n = InputCount;
    if (n < 3)
        return;
    const bool add = ReadInputBit(n - 2);
    const bool rst = ReadInputBit(n - 1);
    // LOW on /RST clears the table on every step it stays low, and an |Add edge is not acted on
    // meanwhile.
    if (!rst) {
        if (auto *f = ElementFaces::Of<TableFace>(FrontElement))
            f->ClearRows();
    } else if (m_lastAdd && !add) {
        AddRow();
    }
    m_lastAdd = add;
}

void TBTTabelle::SimStart()
{
    if (auto *f = ElementFaces::Of<TableFace>(FrontElement)) {
        f->ClearRows();
        f->SetAddRowHook([this] { AddRow(); });
    }
    m_lastAdd = false;
}

void TBTTabelle::AddRow()
{
    auto *f = ElementFaces::Of<TableFace>(FrontElement);
    // No row is added once one more would reach kMaxRows.
    if (!f || f->RowCount() + 1 >= kMaxRows)
        return;
    // Takes no more columns than there are channel inputs, so a face with more columns than inputs
    // never reads a control pin as a channel.
    const int channels = std::min(f->Kanal(), InputCount - 2);
    QStringList cells;
    for (int c = 0; c < channels; ++c) {
        const TFormat &format = f->ChannelFormat(c);
        // Text-kind formats show the input's text, the others its number.
        if (format.Flags & formats::fkUnformatted)
            cells.append(format.FormatText(ReadInputText(c)));
        else
            cells.append(format.FormatValue(double(ReadInputValue(c))));
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The time of day in the system's format with seconds, the short date.
    const QLocale locale;
    f->AddRow(cells, locale.toString(now.time(), TableText::TimeFormat(locale)),
              locale.toString(now.date(), TableText::DateFormat(locale)));
}

void TBTTabelle::Draw(QPainter &canvas)
{
    TBTFront::Draw(canvas);
    const int cx = (Body.Left + Body.Right) / 2, cy = (Body.Top + Body.Bottom) / 2 - 14;
    const int halfW = (Body.Right - Body.Left) / 2 - 20, halfH = (Body.Bottom - Body.Top) / 2 - 40;
    // A body too small for the 20 and 40 pixel margins draws only the base.
    if (halfW <= 0 || halfH <= 0)
        return;
    // The table sign sits 14 pixels above the centre, with a filled header band, grey rules every
    // 10 pixels below it and one column divider; the black outline is drawn again last so the grey
    // lines do not cover it.
    const QRect r(cx - halfW, cy - halfH, 2 * halfW, 2 * halfH);
    const QColor pen = RecorderSigns::SignPen(*this);
    canvas.save();
    canvas.setPen(QPen(pen, 2));
    canvas.setBrush(Qt::white);
    canvas.drawRect(r);
    canvas.fillRect(QRect(r.left(), r.top(), r.width(), 10), pen);
    canvas.setPen(QPen(Ink(QColor(192, 192, 192)), 1));
    for (int y = r.top() + 20; y < r.bottom(); y += 10)
        canvas.drawLine(r.left(), y, r.right(), y);
    canvas.drawLine(cx - 9, r.top() + 10, cx - 9, r.bottom());
    canvas.setPen(QPen(Qt::black, 2));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(r);
    canvas.restore();
}
