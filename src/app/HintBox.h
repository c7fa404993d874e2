#pragma once
#include <QLabel>

// The small yellow box beside the mouse pointer that shows component hints
// on the sheet and pin values during a run.
class THintBox : public QLabel {
    Q_OBJECT
public:
    explicit THintBox(QWidget *parent);
    // Takes the text (a new text hides the box first and resizes it).
    void SetHintText(const QString &text);
    // The text as the box shows it: one line per carriage return.
    static QString Lines(const QString &text);
};
