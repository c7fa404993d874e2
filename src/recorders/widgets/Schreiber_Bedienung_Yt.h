#pragma once
#include "core/program/Release.h"
#include <QFrame>
#include <vector>

class QComboBox;
class QLabel;
class QToolButton;

// The tool bar of the y(t) recorder: speed buttons whose tag names the
// action, the status and cursor labels and the time-base list.
class TYT_Control : public QFrame {
    Q_OBJECT
public:
    explicit TYT_Control(QWidget *parent);
    void TranslateHints();
    // The edition's short form: no playback, paging, zoom reset or
    // time-base list.
    bool ShortForm() const { return m_form.shortControls; }

    QWidget *P_Speedbar;
    QToolButton *SB_Start, *SB_Stop, *SB_Print, *SB_Load, *SB_Save, *SB_Clipboard, *SB_ZoomPlus, *SB_ZoomMinus,
        *SB_ZoomAll, *sb_ZoomReset, *sb_PageMinus, *sb_PagePlus, *SB_YRange, *SB_Play;
    QLabel *StatusLabel, *xPosLabel, *yPosLabel;
    QComboBox *TB_Combo;
    const std::vector<QToolButton *> &Buttons() const { return m_buttons; }
    QToolButton *ButtonWithTag(int tag) const;
    static int Tag(const QToolButton *b);

signals:
    void ButtonClicked(int tag);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QToolButton *Add(const char *name, int tag, int x, int y, const QString &germanHint);
    void ArrangeShortForm();
    std::vector<QToolButton *> m_buttons;
    const YtRecorderForm m_form = Release::Behaviour().ytRecorder;
};
