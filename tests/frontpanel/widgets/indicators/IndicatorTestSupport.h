#pragma once
// Shared pieces of the indicator element tests: the bytes of an element's
// own record, records of older versions, and a spy on repainted regions.
#include "core/stream/ValueStream.h"
#include "core/text/Hotkey.h"
#include "frontpanel/ElementRecord.h"
#include "frontpanel/widgets/FP_Element.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace indicatortest {

using testsupport::Bytes;

inline QByteArray Record(const TFP_Element &e)
{
    QByteArray out;
    ValueWriter w(out);
    e.SaveToStream(w);
    return out;
}

// The bytes after the element base record.
inline QByteArray OwnBytes(const TFP_Element &e)
{
    const QByteArray all = Record(e);
    std::vector<std::unique_ptr<THotkey>> keys;
    std::vector<THotkey *> list;
    for (size_t i = 0; i < e.HotkeyList().size(); ++i) {
        keys.push_back(std::make_unique<THotkey>());
        list.push_back(keys.back().get());
    }
    ValueReader r(all);
    TElementBaseRecord base;
    base.LoadFromStream(r, 41, list);
    return all.mid(r.Position());
}

// The base record of release 3: ZOrder 0, not transparent, page 0, the
// size, no hint, not editable at run time.
inline QByteArray Version3Base(int w, int h)
{
    return Bytes({0x02, 0x00, 0x08, 0x03, 0xF0, 0xD8, w & 0xFF, w >> 8, h & 0xFF, h >> 8, 0x06, 0x00, 0x08});
}

// Reads `own` after the version-3 base record.
inline void ReadOld(TFP_Element &e, const QByteArray &own, int version, int w = 20, int h = 20)
{
    const QByteArray base = version >= 3 ? Version3Base(w, h) : Bytes({0x02, 0x00, 0x08});
    const QByteArray all = base + own;
    ValueReader r(all);
    e.LoadFromStream(r, version);
    if (!r.AtEnd())
        throw StreamError(QStringLiteral("record not read to its end"));
}

// Reads `own` after the current base record of `model` into `e`.
inline void ReadCurrent(TFP_Element &e, const TFP_Element &model, const QByteArray &own)
{
    const QByteArray all = Record(model);
    const QByteArray bytes = all.left(all.size() - OwnBytes(model).size()) + own;
    ValueReader r(bytes);
    e.LoadFromStream(r, 41);
    if (!r.AtEnd())
        throw StreamError(QStringLiteral("record not read to its end"));
}

// Reads the element's own record back into a fresh element of its class.
template <class T>
std::unique_ptr<T> RoundTrip(const T &e)
{
    auto copy = std::make_unique<T>();
    const QByteArray bytes = Record(e);
    ValueReader r(bytes);
    copy->LoadFromStream(r, 41);
    EXPECT_TRUE(r.AtEnd());
    return copy;
}

// The regions a widget repaints.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    ~PaintSpy() override { m_w->removeEventFilter(this); }
    QRegion Painted;
    int Paints = 0;
    void Reset()
    {
        QApplication::processEvents();
        Painted = QRegion();
        Paints = 0;
    }
    void Flush() { QApplication::processEvents(); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(e)->region();
            ++Paints;
        }
        return false;
    }

private:
    QWidget *m_w;
};

inline QImage Grab(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor At(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y);
}

} // namespace indicatortest
