// A full repaint of a large sheet: 10 000 objects (components and wires,
// pin stubs besides) fitted into a 1920 x 1080 picture, with plain test
// components, the standard symbol and the real AND gate; the same sheet seen
// at the editor's opening zoom; and the full wire clean-up of that sheet.
#include "components/logic/LogicGates.h"
#include "core/model/GrundBT.h"
#include "core/sheet/Platine.h"
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kComponents = 4000;
constexpr int kWires = 6000;

// The lightest component symbol: a body and its pin lines, so the figure
// shows the sheet's own cost.
class TPlainGate : public TIOBauteil {
public:
    TPlainGate()
    {
        SetInputCount(1);
        SetOutputCount(1);
        SetPraefix(QStringLiteral("G"));
    }
    QString ClassName() const override { return QStringLiteral("TPlainGate"); }
    void Draw(QPainter &canvas) override
    {
        static const QPen pen(Qt::black, 3);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(Body.Left, Body.Top, Body.Width(), Body.Height());
        for (const auto &pin : Inputs)
            canvas.drawLine(pin->X, pin->Y, pin->X + 40, pin->Y);
        for (const auto &pin : Outputs)
            canvas.drawLine(pin->X - 40, pin->Y, pin->X, pin->Y);
    }
};

class TBenchAnd : public TGrundBT {
public:
    TBenchAnd()
    {
        SetInputCount(2);
        SetOutputCount(1);
        SetPraefix(QStringLiteral("AND"));
    }
    QString ClassName() const override { return QStringLiteral("TBenchAnd"); }
};

// Components in rows, each output wired to the next component's input,
// and vertical wires between the rows with junction dots.
template <class Component>
void Populate(TPlatine &sheet)
{
    constexpr int kColumns = 70;
    constexpr int kCellW = 280;
    constexpr int kCellH = 300;
    int wires = 0;
    for (int i = 0; i < kComponents; ++i) {
        const int col = i % kColumns;
        const int row = i / kColumns;
        auto c = MakeBauteil<Component>();
        c->MoveBy(200 + col * kCellW - c->X, 200 + row * kCellH - c->Y);
        TIOBauteil *placed = static_cast<TIOBauteil *>(sheet.AppendObject(std::move(c)));
        sheet.CreatePinStubs(placed);
        placed->SetNumber(i + 1);
        const TBauteilPin &out = placed->Output(0);
        if (wires < kWires) {
            sheet.AddSegment({out.X, out.Y}, {out.X + kCellW - placed->Body.Width() - 80, out.Y});
            ++wires;
        }
    }
    for (int i = 0; wires < kWires; ++i, ++wires) {
        const int col = i % kColumns;
        const int row = (i / kColumns) % 60;
        const int x = 200 + col * kCellW + 170;
        TSegment *s = sheet.AddSegment({x, 260 + row * kCellH}, {x, 260 + (row + 1) * kCellH});
        s->DotAtEnd1 = (i % 3) == 0;
    }
}

// Full repaints of the sheet's view into a 1920 x 1080 picture: the whole
// sheet fitted in, or at a fixed zoom from the top-left corner.
template <class Component>
void PaintSheet(benchmark::State &state, bool wholeSheet)
{
    TPlatine sheet;
    Populate<Component>(sheet);
    sheet.GridVisible = true;
    sheet.ParentSize = QSize(1920, 1080);
    if (wholeSheet) {
        sheet.SetZoom(1);
        sheet.FitObjects(false);
    } else {
        sheet.SetZoom(TPlatine::kInitialZoom);
        sheet.SetView(0, 0);
    }
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        sheet.Paint(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = double(sheet.ObjectCount());
    state.counters["zoom"] = sheet.Zoom();
}

template <class Component>
void BM_PaintSheet(benchmark::State &state)
{
    PaintSheet<Component>(state, true);
}

// At the zoom the editor opens with: a few hundred symbols with all their
// texts (pin names, designators, signs).
template <class Component>
void BM_PaintSheetAtEditingZoom(benchmark::State &state)
{
    PaintSheet<Component>(state, false);
}

// The full wire clean-up that follows every deletion, on the same sheet.
void BM_CleanAll(benchmark::State &state)
{
    TPlatine sheet;
    Populate<TPlainGate>(sheet);
    for (auto _ : state)
        sheet.CleanAll();
    state.counters["objects"] = double(sheet.ObjectCount());
}

BENCHMARK_TEMPLATE(BM_PaintSheet, TPlainGate)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PaintSheet, TBenchAnd)->Unit(benchmark::kMillisecond);
// The real AND gate: the standard box plus its sign text.
BENCHMARK_TEMPLATE(BM_PaintSheet, TBTAnd)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PaintSheetAtEditingZoom, TBenchAnd)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PaintSheetAtEditingZoom, TBTAnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanAll)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
