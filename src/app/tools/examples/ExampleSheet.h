#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class TBauteilPin;
class TForm1;
class TIOBauteil;
class TMakro;
class TPlatine;

// Builds one example project in the main window as a user would: places
// components from the class registry, wires pins named as the components
// name them (or by their number where a pin has no name), moves their front
// panel elements and writes the text labels. Check() then proves that every
// wire reaches the pin it was drawn to, and no other.
class ExampleSheet {
public:
    explicit ExampleSheet(TForm1 &form);

    TIOBauteil &Place(const QString &className, int x, int y);
    // A macro read from its file, placed at x, y.
    TMakro &PlaceMacro(const QString &macroFile, int x, int y);
    // A wire from an output to an input over a vertical lane at `laneX`
    // (none needed where both pins lie at one height).
    void Wire(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input, int laneX);
    // A wire back from an output to an input: right to `outLaneX`, down or
    // up to `detourY`, across to `inLaneX`, and to the input at its height.
    void WireAround(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input, int outLaneX,
                    int detourY, int inLaneX);
    // A wire through the given corners (each one turns the wire by 90 degrees).
    void WireVia(TIOBauteil &from, const QString &output, TIOBauteil &to, const QString &input,
                 const std::vector<QPoint> &corners);
    // A wire between two inputs: a macro pin and the input it feeds.
    void JoinInputs(TIOBauteil &a, const QString &inputA, TIOBauteil &b, const QString &inputB);
    // Lines of text one below the other, from x, y on.
    void Label(int x, int y, const QStringList &lines);
    // The component's front panel element at `left`, `top` of the panel.
    void Element(TIOBauteil &component, int left, int top);
    // A text of the panel's main page, centred in `bounds`.
    void PanelLabel(const QString &text, const QRect &bounds);
    // Checks the sheet: false with the reasons when a wire misses its pin
    // or joins another net, or when a stretch of wire is neither
    // horizontal nor vertical.
    bool Check(QString *error);
    // The stretches of wire on the sheet that are neither horizontal nor
    // vertical, as "x1,y1 to x2,y2".
    static QStringList SlantedWires(const TPlatine &sheet);

    // A pin by its name, or by its number when `name` is a whole number.
    static TBauteilPin *FindPin(TIOBauteil &component, const QString &name, bool output);

private:
    struct Connection {
        TBauteilPin *output;
        TBauteilPin *input;
        QString text;
        // Pins of a macro are bound through its inner sheet: such a wire
        // shows in the run, not in the drivers.
        bool throughMacro;
    };
    TBauteilPin &Pin(TIOBauteil &component, const QString &name, bool output);

    TForm1 &m_form;
    std::vector<Connection> m_connections;
    QStringList m_problems;
};
