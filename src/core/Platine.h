#pragma once
#include <QObject>

class TBauteil;

// One circuit sheet: the main circuit or a macro's inner circuit.
class TPlatine : public QObject {
    Q_OBJECT
public:
    explicit TPlatine(QObject *parent = nullptr);
    ~TPlatine() override;

    // Asks the host to redraw one object (the main window's redraw message).
    void RedrawObject(TBauteil *object);

signals:
    void RedrawObjectRequested(TBauteil *object);
};
