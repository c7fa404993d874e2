#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FP_Element.h"

class QLineEdit;
class QToolButton;

// The edit field with an accept button that the numeric and the text input
// share: RETURN, the button and leaving the field accept; typing shows the
// editing look (white field, black text) until then.
class TEditInputElement : public TFP_Element {
    Q_OBJECT
public:
    QLineEdit *Edit() const { return m_edit; }
    QToolButton *AcceptButton() const { return m_button; }
    TColor TextColor = 0xFFFF00;
    void SetHintergrundFarbe(TColor colour) override;
    // The field's colours back from the editing look.
    void ApplyColors();
    virtual void AcceptInput() = 0;
    void SetOnSetWert(ElementEvent e) { m_onSetWert = std::move(e); }

protected:
    TEditInputElement(QWidget *owner, int width, const QString &hint, const QStringList &actions);
    void FireSetWert() const
    {
        if (m_onSetWert)
            m_onSetWert();
    }
    // Any key but RETURN in the field, before the field gets it.
    virtual void KeyBeforeTyping() {}
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    ElementEvent m_onSetWert;
};

// The numeric input: a typed number, taken over on accept.
class TNumEingabe : public TEditInputElement, public NumInputFace {
    Q_OBJECT
public:
    explicit TNumEingabe(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TNumEingabe"); }

    double Vorgabe = 0;
    // " " + the number text.
    static QString NumberText(double value);

    // NumInputFace
    void SetOnSetWert(ElementEvent e) override { TEditInputElement::SetOnSetWert(std::move(e)); }
    void AcceptInput() override;
    double Value() const override { return m_value; }
    QString FieldText() const override;
    bool ClearOnNextKey() const { return m_clearOnKey; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

protected:
    void KeyBeforeTyping() override;
    void HotkeyAction(int action, bool down) override;

private:
    void Show(double value);
    double m_value = 0;
    bool m_clearOnKey = true;
};

// The text input: a typed text, taken over on accept; the field keeps it.
class TFP_Str_Edit : public TEditInputElement, public TextInputFace {
    Q_OBJECT
public:
    explicit TFP_Str_Edit(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TFP_Str_Edit"); }

    QString DefaultText;

    // TextInputFace
    void SetOnSetWert(ElementEvent e) override { TEditInputElement::SetOnSetWert(std::move(e)); }
    void AcceptInput() override;
    QString CurrentText() const override { return m_text; }

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;

protected:
    void HotkeyAction(int action, bool down) override;

private:
    QString m_text;
};
