#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/timers/SwitchTimer.h"
#include "frontpanel/widgets/FP_Element.h"
#include <functional>

// The weekly and daily timer elements: a sorted list of switching times and
// the output state worked out from the wall clock. They are twins; the
// daily timer ignores the weekday.
class TSwitchTimerElement : public TFP_Element, public SwitchTimerFace {
    Q_OBJECT
public:

    TColor TextColor = Colors::clBlack;
    const TSchaltZeitList &Entries() const { return m_timer.Entries(); }
    // Replaces the entries and resynchronises.
    void SetEntries(TSchaltZeitList entries);
    const TSwitchTimer &Timer() const { return m_timer; }
    bool Weekly() const { return m_timer.Weekly(); }

    // SwitchTimerFace
    void Resync() override;
    void CheckTime() override;
    void InvalidateDisplay() override;
    bool OutputState() const override { return m_timer.OutputState(); }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

    int32_t Tag = 0;

    // Shows the dialog modally; tests replace it to drive the dialog.
    static std::function<int(class TWochenUhr_Dlg &)> RunDialog;

protected:
    TSwitchTimerElement(QWidget *owner, bool weekly);
    void Paint(QPainter &p) override;

private:
    TSwitchTimer m_timer;
};

class TWochenSchaltuhr : public TSwitchTimerElement {
    Q_OBJECT
public:
    explicit TWochenSchaltuhr(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TWochenSchaltuhr"); }
};

class TTagesSchaltuhr : public TSwitchTimerElement {
    Q_OBJECT
public:
    explicit TTagesSchaltuhr(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TTagesSchaltuhr"); }
};
