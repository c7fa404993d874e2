/*
 * Maps input E to A by piecewise linear interpolation over a table of input/output pairs.
 * TKorrekturwerte sorts the pairs by input when adding, copying and reading. Repair drops pairs
 * with non-finite values or repeated inputs and falls back to (0, 0) and (1, 1) when fewer than
 * two pairs remain; the search and slopes in Interpolate depend on that. The component stores the
 * table after its base record, edits a copy in its own dialog and writes only finite results.
 */
#include "components/logic/BT_Korrekturtabelle.h"
#include "components/logic/KorrekturtabelleDialog.h"
#include "components/logic/PinCounts.h"
#include "core/program/MainState.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <cmath>

namespace {

// The smallest stored pair: two Floats written as one-byte integers.
constexpr qsizetype kMinPairBytes = 4;

// A strict order on the input alone, used both to sort and to test whether the list is sorted.
bool LessInput(const TKorrekturwert &a, const TKorrekturwert &b)
{
    return a.Input < b.Input;
}

} // namespace

TKorrekturwerte::TKorrekturwerte()
{
    Reset();
}

void TKorrekturwerte::AddPoint(Extended input, Extended output)
{
    m_points.push_back({input, output});
    SortByInput();
}

void TKorrekturwerte::SetPoint(int index, Extended input, Extended output)
{
    if (index < 0 || index >= Count())
        return;
    m_points[size_t(index)] = {input, output};
}

void TKorrekturwerte::SortByInput()
{
    std::stable_sort(m_points.begin(), m_points.end(), LessInput);
}

void TKorrekturwerte::DeletePoint(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_points.erase(m_points.begin() + index);
}

void TKorrekturwerte::Reset()
{
    m_points.clear();
    AddPoint(0, 0);
    AddPoint(1, 1);
}

int TKorrekturwerte::FindPoint(Extended x) const
{
    // A linear scan. Example with inputs 0, 1, 2: x 1.5 gives 2, x -1 gives 0, and x 5 gives the
    // last index, 2.
    for (int i = 0; i < Count(); ++i)
        if (m_points[size_t(i)].Input >= x)
            return i;
    return Count() - 1;
}

void TKorrekturwerte::CopyFrom(const TKorrekturwerte &other)
{
    if (&other == this)
        return;
    // One sort after copying orders the points as adding them one by one
    // would, without sorting the list once per point.
    m_points = other.m_points;
    SortByInput();
}

Extended TKorrekturwerte::Interpolate(Extended x) const
{
    const int n = Count();
    // Only a table that broke its invariant gets here with fewer than two
    // points; it then maps as well as it can instead of reading past its end.
    if (n == 0)
        return x;
    if (n == 1)
        return m_points[0].Output;
    const TKorrekturwert *u;
    const TKorrekturwert *v;
    // Beyond either end, the nearest segment is extended. Example with (0, 0), (1, 2), (3, 3): x 5
    // uses the last two points, slope 0.5, offset 1.5, result 4.
    if (x > m_points[size_t(n - 1)].Input) {
        u = &m_points[size_t(n - 2)];
        v = &m_points[size_t(n - 1)];
    } else if (x < m_points[0].Input) {
        u = &m_points[0];
        v = &m_points[1];
    } else {
        int lo = 0;
        int hi = n - 1;
        // The search keeps x within Input[lo] and Input[hi] until the two are neighbours. Example
        // with the same points and x 1: mid 1 gives hi 1, so the segment is (0, 0)-(1, 2) and the
        // result is 2.
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (x <= m_points[size_t(mid)].Input)
                hi = mid;
            else
                lo = mid;
        }
        u = &m_points[size_t(lo)];
        v = &m_points[size_t(hi)];
    }
    // Distinct inputs keep this divisor nonzero; the offset is taken from v.
    const Extended slope = (v->Output - u->Output) / (v->Input - u->Input);
    const Extended offset = v->Output - slope * v->Input;
    return slope * x + offset;
}

void TKorrekturwerte::WriteToStream(ValueWriter &writer) const
{
    writer.WriteInteger(Count());
    for (const TKorrekturwert &p : m_points) {
        writer.WriteFloat(p.Input);
        writer.WriteFloat(p.Output);
    }
}

void TKorrekturwerte::ReadFromStream(ValueReader &reader)
{
    const int32_t count = reader.ReadInteger();
    // A zero or negative count reads no pairs, and Repair below then restores the default table.
    if (count > 0 && count > reader.Remaining() / kMinPairBytes) {
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Lesefehler: ungültige Anzahl von Korrekturwerten %1").arg(count),
            QStringLiteral("Read error: invalid number of correction values %1").arg(count),
            QStringLiteral("Erreur de lecture : nombre de valeurs de correction invalide %1").arg(count)));
    }
    std::vector<TKorrekturwert> read;
    read.reserve(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        const Extended input = reader.ReadFloat();
        const Extended output = reader.ReadFloat();
        read.push_back({input, output});
    }
    m_points = std::move(read);
    SortByInput();
    Repair();
}

bool TKorrekturwerte::Repair()
{
    const size_t before = m_points.size();
    // Non-finite pairs are removed first, so that NaN inputs take no part in the sort.
    std::erase_if(m_points, [](const TKorrekturwert &p) { return !std::isfinite(p.Input) || !std::isfinite(p.Output); });
    if (!std::is_sorted(m_points.begin(), m_points.end(), LessInput))
        SortByInput();
    const auto sameInput = [](const TKorrekturwert &a, const TKorrekturwert &b) { return a.Input == b.Input; };
    // The sort is stable, so among equal inputs the pair kept is the one that came first: (1, 5),
    // (1, 7) keeps (1, 5).
    m_points.erase(std::unique(m_points.begin(), m_points.end(), sameInput), m_points.end());
    if (m_points.size() < 2) {
        Reset();
        return true;
    }
    return m_points.size() != before;
}

TBTKorrekturtabelle::TBTKorrekturtabelle()
{
    SetInputCount(1);
    SetOutputCount(1);
    FrontClassName.clear();
    // Chosen once by the language of the moment; not stored.
    SetPraefix(Sprachen::Pick(QStringLiteral("KT"), QStringLiteral("CT"), QStringLiteral("TC")));
    HasProperties = true;
    HelpId = 18410;
}

void TBTKorrekturtabelle::SaveToStream(ValueWriter &writer) const
{
    TLogicComponent::SaveToStream(writer);
    m_points.WriteToStream(writer);
}

void TBTKorrekturtabelle::LoadFromStream(ValueReader &reader, int version)
{
    TLogicComponent::LoadFromStream(reader, version);
    ClampPinCounts(*this, 1, 1, 1, 1);
    m_points.ReadFromStream(reader);
}

int TBTKorrekturtabelle::EditProperties()
{
    auto dialog = KorrekturtabelleDialog::Create();
    if (!dialog)
        return KorrekturtabelleDialog::mrCancel;
    dialog->SetCaption(GetLabel());
    // The dialog works on a copy; the table changes only on OK.
    dialog->Points().CopyFrom(m_points);
    const bool runTimeShown = OptionRowsShown();
    dialog->SetRuntimeEdit(RunTimeAdjustable, runTimeShown);
    const int result = dialog->ShowModal();
    if (result == KorrekturtabelleDialog::mrOK) {
        // The run-time flag is taken over only when its row was shown.
        if (runTimeShown)
            RunTimeAdjustable = dialog->RuntimeEdit();
        m_points.CopyFrom(dialog->Points());
        // Repaired in case the dialog's table breaks the invariant.
        m_points.Repair();
    }
    return result;
}

void TBTKorrekturtabelle::Calculate()
{
    const Extended a = m_points.Interpolate(ReadInputValue(0));
    if (std::isfinite(a))
        WriteOutputValue(0, a);
}

void TBTKorrekturtabelle::SimStart()
{
    WriteOutputValue(0, 0.0L);
}

void TBTKorrekturtabelle::NameInputPins()
{
    NamePins(Inputs, {QStringLiteral("E")});
}

void TBTKorrekturtabelle::NameOutputPins()
{
    NamePins(Outputs, {QStringLiteral("A")});
}

QString TBTKorrekturtabelle::BiboName() const
{
    return Sprachen::Pick(QStringLiteral("Korrekturtabelle"), QStringLiteral("Correction table"),
                          QStringLiteral("Table de\rcorrection"));
}

void TBTKorrekturtabelle::DrawSymbol(QPainter &canvas)
{
    // The text is chosen by the language at each drawing, unlike the prefix, which is fixed in the
    // constructor.
    SymbolText(canvas, 40, -32, -34, Sprachen::Pick(QStringLiteral("KT"), QStringLiteral("CT"), QStringLiteral("TC")));
}
