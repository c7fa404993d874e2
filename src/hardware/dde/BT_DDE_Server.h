#pragma once
#include "components/panel_io/DescribedComponent.h"

// Publishes the text of each input as a DDE item of the program's topic
// "DDE": <level>_DDES<n>_S<i>, so other programs (and DDE clients in other
// circuits) can read and watch it.
class TBT_DDE_Server : public TDescribedComponent {
public:
    static constexpr int kMaxInputs = 16;
    static const QString &TopicName();

    TBT_DDE_Server();
    ~TBT_DDE_Server() override;

    int EditProperties() override;
    void Calculate() override;
    void NameInputPins() override;

    // Called by the sheet: the level name ("MAIN", "MAIN_MCR1") and the
    // items made from it.
    void SetLevelName(const QString &level);
    void ClearItems();
    void CreateItems();
    const QStringList &ItemNames() const { return m_items; }
    const QString &LevelName() const { return m_level; }

protected:
    void DrawSymbol(QPainter &canvas) override;
    void CheckPinCounts() override;

private:
    QString m_level = QStringLiteral("MAIN");
    QStringList m_items;
};
