#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class TPlatine;
class QWidget;

// Keeps a project opened at start fitted to the view while the window still
// finds its final size (a window manager maximises or places it after it is
// shown): every resize of the view fits the sheet's objects again, until the
// user first touches the view with the mouse, wheel or keyboard.
class OpeningFit : public QObject {
    Q_OBJECT
public:
    // `fitted` runs after each fit (the front panel finds its place anew).
    OpeningFit(QWidget *viewport, TPlatine *sheet, std::function<void()> fitted = {});
    bool Active() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fit();

    QPointer<QWidget> m_viewport;
    QPointer<TPlatine> m_sheet;
    std::function<void()> m_fitted;
    bool m_active = true;
};
