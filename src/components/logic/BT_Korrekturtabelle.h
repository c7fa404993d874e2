#pragma once
#include "components/logic/LogicComponent.h"
#include <vector>

class ValueReader;
class ValueWriter;

// One pair of the correction table.
struct TKorrekturwert {
    Extended Input = 0;
    Extended Output = 0;

    bool operator==(const TKorrekturwert &) const = default;
};

// The pairs of a correction table. Its users keep it at two or more points,
// sorted by ascending input, with distinct inputs: interpolation needs two
// distinct inputs around every x. A new list holds (0, 0) and (1, 1).
class TKorrekturwerte {
public:
    TKorrekturwerte();

    int Count() const { return int(m_points.size()); }
    const TKorrekturwert &Point(int index) const { return m_points[size_t(index)]; }
    const std::vector<TKorrekturwert> &Points() const { return m_points; }

    // Appends the pair, then sorts by input.
    void AddPoint(Extended input, Extended output);
    // Replaces a pair in place, without sorting; an index outside the list
    // is ignored.
    void SetPoint(int index, Extended input, Extended output);
    // Ascending by input; equal inputs keep their order.
    void SortByInput();
    // An index outside the list is ignored.
    void DeletePoint(int index);
    // Back to (0, 0) and (1, 1).
    void Reset();
    // The first point whose input is not below x; the last when there is none.
    int FindPoint(Extended x) const;
    void CopyFrom(const TKorrekturwerte &other);
    // Linear between the two points around x, beyond the ends along the first
    // or last two points.
    Extended Interpolate(Extended x) const;

    // Integer count, then Float input and Float output per point.
    void WriteToStream(ValueWriter &writer) const;
    // Reads a stored table back sorted and repaired (see Repair). A count
    // that the remaining bytes cannot hold is a read error.
    void ReadFromStream(ValueReader &reader);

    // Restores the invariant after reading a damaged table, as the dialog
    // would have kept it: pairs with a non-finite value are dropped, of
    // pairs with equal inputs the first stays, and a table left with fewer
    // than two pairs starts again from the default pairs. True when
    // anything changed.
    bool Repair();

private:
    std::vector<TKorrekturwert> m_points;
};

// Maps "E" to "A" through its table of pairs. The table is edited in the
// dialog of its own (KorrekturtabelleDialog), not in the generic one.
class TBTKorrekturtabelle : public TLogicComponent {
public:
    TBTKorrekturtabelle();
    QString ClassName() const override { return QStringLiteral("TBTKorrekturtabelle"); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    // A result outside the extended range (or from a non-finite input) is
    // not written: "A" keeps its previous value.
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    void NameOutputPins() override;
    QString BiboName() const override;

    TKorrekturwerte &Points() { return m_points; }
    const TKorrekturwerte &Points() const { return m_points; }

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    TKorrekturwerte m_points;
};
