#pragma once
#include "components/logic/LogicComponent.h"
#include "components/panel_io/RunMessages.h"
#include "components/panel_io/programstart/ProgramStarter.h"
#include "components/panel_io/trust/OutsideTrust.h"

// Starts a program, or opens, prints or explores a file, on a falling edge
// of "|E". Only in a trusted project; a program that cannot be found is
// reported once per run.
class TBTEXE : public TLogicComponent, public TOutsideActor {
public:
    static constexpr int kRecordVersion = 6;
    enum WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

    TBTEXE();
    QString ClassName() const override { return QStringLiteral("TBTEXE"); }
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    QString GetHint() const override;
    void Calculate() override;
    void SimStart() override;
    void NameInputPins() override;
    QString BiboName() const override;
    QString OutsideDescription() const override;

    // The older record held a whole command line: quote, path, quote, blank,
    // parameters. Splits it into `file` and `parameters` (the latter only
    // when the text holds a quote).
    static void SplitOldCommandLine(const QString &text, QString &file, QString &parameters);

    QString File;
    QString Parameters;
    QString Action;
    int32_t WindowState = Normal;

protected:
    void DrawSymbol(QPainter &canvas) override;

private:
    void Execute();

    bool m_lastInput = false;
    TRunReport m_report;
};
