#pragma once
#include <QDialog>
#include <cstdint>

// A dialog whose title bar's help button shows one help topic.
class THelpDialog : public QDialog {
public:
    THelpDialog(int32_t helpId, QWidget *parent = nullptr);
    int32_t HelpId() const { return m_helpId; }

protected:
    bool event(QEvent *event) override;

private:
    int32_t m_helpId;
};
