#pragma once
#include "frontpanel/faces/InputFaces.h"
#include "frontpanel/widgets/FP_Element.h"
#include <functional>

class QComboBox;
class QListWidget;

// The selection list: a drop-down list of user-given texts.
class TAuswahlliste : public TFP_Element, public SelectionListFace {
    Q_OBJECT
public:
    explicit TAuswahlliste(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TAuswahlliste"); }

    static constexpr int kMaxEntries = 65535;

    TColor ZeichenFarbe() const { return m_textColor; }
    void SetZeichenFarbe(TColor colour);
    int Vorgabe = 0;
    QComboBox *List() const { return m_list; }
    QStringList Entries() const;
    void SetEntries(const QStringList &entries);
    // Selects `index` in the list (nothing outside it).
    void SelectIndex(int index);

    // SelectionListFace
    void SetOnItemsChanged(ElementEvent e) override { m_onItemsChanged = std::move(e); }
    int CurrentIndex() const override { return m_current; }
    QString ListText() const override;
    int EntryCount() const override;
    void SetDropDownCount(int count) override;

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override;
    bool GetBisteVSkalierbar() const override { return false; }
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SetHintergrundFarbe(TColor colour) override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;

private:
    void ApplyColors();
    // The height follows the list's.
    void FitHeight();
    TColor m_textColor = 0x00FF00;
    QComboBox *m_list;
    int m_current = 0;
    ElementEvent m_onItemsChanged;
};

// The settings list: the ".EST" files of the project folder; a click loads
// one into the front panel.
class TSetliste : public TFP_Element, public SettingsListFace {
    Q_OBJECT
public:
    explicit TSetliste(QWidget *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TSetliste"); }

    int StartIndex = 0;
    QListWidget *List() const { return m_list; }
    TColor FontColor() const;
    void SetFontColor(TColor colour);

    // The front panel window's settings loader, installed by the window.
    static std::function<bool(const QString &fileName)> SettingsLoader;

    // SettingsListFace
    void FillList() override;
    int SelectedIndex() const override;
    QString SelectedText() const override;
    // Loads the selected entry's settings file (nothing without a selection).
    void LoadSelected();

    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;
    int EditProperties() override;
    void SetStartState() override;
    void SaveState(IniFile &ini, const QString &prefix) override;
    bool LoadState(IniFile &ini, const QString &prefix, bool checkOnly) override;
    void SetHintergrundFarbe(TColor colour) override;

protected:
    void Paint(QPainter &p) override;
    void HotkeyAction(int action, bool down) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyColors();
    void Select(int index);
    QListWidget *m_list;
    TColor m_fontColor = 0x00FF00;
    bool m_clickAttached = true;
};
